// "verandel categories": the person's own categories shown, checked, added to
// and taken from.

#include "Commands.hpp"

#include "CommandLine.hpp"
#include "Formatting.hpp"
#include "JsonReport.hpp"
#include "ProblemText.hpp"
#include "TerminalText.hpp"

#include <verandel/CategoriesFile.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

namespace verandel::CommandLine {

namespace {

// Makes a name or pattern fit for the terminal; the JSON branches go through strings() or
// QString::fromStdString instead, so that programs get the value itself and not its escaped form.
QString text(const std::string& value)
{
    return TerminalText::escaped(QString::fromStdString(value));
}

// The path as messages for a person show it, shortened with a tilde. documentFor() gives the
// unshortened path, since a program reading the JSON would not expand the tilde.
QString shownFile()
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(CategoriesFile::location().c_str()));
}

// Order and duplicates are kept, and an empty list gives an empty array, so a reader of the JSON
// finds the key whether or not there was anything to report.
QJsonArray strings(const std::vector<std::string>& values)
{
    QJsonArray array;
    for (const std::string& value : values)
        array.append(QString::fromStdString(value));
    return array;
}

// The part that the JSON of all four actions shares; each action then inserts its own keys. The
// action's name is read back from the table, so a run whose action was left at its default still
// reports "list".
QJsonObject documentFor(const Options& options)
{
    QJsonObject json = JsonReport::document(Command::categories);
    json.insert(QStringLiteral("file"), QFile::decodeName(CategoriesFile::location().c_str()));
    json.insert(QStringLiteral("action"), asText(categoriesActionSpec(options.categoriesAction).name));
    return json;
}

// Each problem of the file on standard error, one a line; or as records.
void tellProblems(const CategoriesFile::Loaded& loaded, QJsonObject* json)
{
    // The pointer chooses the channel: with a document the problems go into it and nothing is
    // written to standard error. The key is inserted even when there are no problems, so its
    // absence never has to be told apart from an empty array.
    if (json != nullptr) {
        QJsonArray problems;
        for (const Problem& problem : loaded.problems)
            problems.append(JsonReport::problem(problem, ProblemText::categoriesProblem(problem)));
        json->insert(QStringLiteral("problems"), problems);
        return;
    }
    for (const Problem& problem : loaded.problems)
        Output::complaint(TerminalText::escaped(ProblemText::categoriesProblem(problem)));
}

int list(const Options& options, const Output& out)
{
    // The file is loaded once, and the categories, the problems and the exit status are all taken
    // from that one result, so they cannot disagree if the file changes meanwhile.
    const CategoriesFile::Loaded loaded = CategoriesFile::load();
    if (options.json) {
        QJsonObject json = documentFor(options);
        QJsonArray categories;
        for (const CustomCategory& category : loaded.categories.categories)
            categories.append(QJsonObject{{QStringLiteral("name"), QString::fromStdString(category.name)},
                                          {QStringLiteral("patterns"), strings(category.patterns)}});
        json.insert(QStringLiteral("categories"), categories);
        tellProblems(loaded, &json);
        Output::json(json);
        // The categories that were read are printed even when the file is not usable; the status
        // is what tells a script so.
        return loaded.usable() ? done : failed;
    }
    if (loaded.categories.empty()) {
        out.line(QCoreApplication::translate("CommandLine", "分类文件 %1 里没有分类。").arg(shownFile()));
    } else {
        out.line(QCoreApplication::translate("CommandLine", "分类文件 %1（按文件类型整理时使用）：").arg(shownFile()),
                 Output::Tone::heading);
        for (const CustomCategory& category : loaded.categories.categories) {
            out.line(QStringLiteral("  [") + text(category.name) + QLatin1Char(']'));
            for (const std::string& pattern : category.patterns)
                out.line(QStringLiteral("    ") + text(pattern));
        }
    }
    // Told after the listing, and on standard error, so that output piped elsewhere holds the
    // categories alone.
    tellProblems(loaded, nullptr);
    return loaded.usable() ? done : failed;
}

int check(const Options& options, const Output& out)
{
    const CategoriesFile::Loaded loaded = CategoriesFile::load();
    if (options.json) {
        QJsonObject json = documentFor(options);
        tellProblems(loaded, &json);
        Output::json(json);
    } else if (loaded.usable()) {
        out.line(QCoreApplication::translate("CommandLine", "分类文件 %1 可以使用。").arg(shownFile()));
    } else {
        // On the terminal, problems are listed only for a file that is not usable; the JSON branch
        // lists whatever problems were found in either case.
        tellProblems(loaded, nullptr);
    }
    return loaded.usable() ? done : failed;
}

// Why the name or a pattern cannot go into the file: a usage error, and
// nothing is written.
void refuseWhatCannotBeAdded(const Options& options)
{
    // Needs options.category to be set, which the table asks of "add" by counting two operands.
    // The name is judged before the patterns, so when both are bad the message is about the name.
    if (const auto refusal = categoryNameRefusal(*options.category)) {
        // The refusal says only what kind of problem it is; the name is attached as the detail so
        // that the problem carries what was typed.
        Problem problem{*refusal};
        problem.detail = *options.category;
        throw UsageError{ProblemText::shown(problem, {})};
    }
    // The first refused pattern ends the run. With two good patterns and a bad third one, none of
    // the three is added, because add() does not write until this loop has passed them all.
    for (const std::string& pattern : options.patterns) {
        if (const auto refusal = categoryPatternRefusal(pattern))
            throw UsageError{QCoreApplication::translate("CommandLine", "%1 不能加入分类：%2")
                                 .arg(text(pattern), ProblemText::shown(*refusal, {}))};
    }
}

int add(const Options& options, const Output& out)
{
    // Must come before CategoriesFile::add(), which is the step that changes the file.
    refuseWhatCannotBeAdded(options);
    const std::string& name = *options.category;
    // What comes back are the patterns that were really added; the others are worked out below by
    // comparing with what was asked for.
    const std::vector<std::string> added = CategoriesFile::add(name, options.patterns);
    std::vector<std::string> already;
    for (const std::string& pattern : options.patterns) {
        // The second search keeps a repeated pattern from being listed twice. Asked for *.pdf,
        // *.txt and *.pdf with only *.txt added, `already` ends as the single entry *.pdf.
        if (std::find(added.begin(), added.end(), pattern) == added.end()
            && std::find(already.begin(), already.end(), pattern) == already.end())
            already.push_back(pattern);
    }
    if (options.json) {
        QJsonObject json = documentFor(options);
        json.insert(QStringLiteral("category"), QString::fromStdString(name));
        json.insert(QStringLiteral("added"), strings(added));
        json.insert(QStringLiteral("alreadyThere"), strings(already));
        Output::json(json);
        // A pattern that was there before is not a failure: the file holds what was asked for, so
        // the status is success even when nothing was added.
        return done;
    }
    for (const std::string& pattern : added)
        out.line(QCoreApplication::translate("CommandLine", "已加入分类「%1」：%2").arg(text(name), text(pattern)));
    for (const std::string& pattern : already)
        out.line(QCoreApplication::translate("CommandLine", "分类「%1」里已有：%2").arg(text(name), text(pattern)));
    return done;
}

int remove(const Options& options, const Output& out)
{
    const std::string& name = *options.category;
    std::vector<std::string> removed;
    std::vector<std::string> notFound;
    // No patterns means the whole category is to go. The category's own name then stands in
    // `removed` or `notFound`, which lets the JSON and the status below work alike for both forms.
    if (options.patterns.empty()) {
        (CategoriesFile::remove(name, {}) ? removed : notFound).push_back(name);
    } else {
        // One call for each pattern, so that each gets its own outcome. The calls are separate: if
        // a later one throws, the earlier ones have already been carried out.
        for (const std::string& pattern : options.patterns)
            (CategoriesFile::remove(name, {pattern}) ? removed : notFound).push_back(pattern);
    }
    // In JSON, what was not found appears in the document and in the status, with no complaint on
    // standard error.
    if (options.json) {
        QJsonObject json = documentFor(options);
        json.insert(QStringLiteral("category"), QString::fromStdString(name));
        json.insert(QStringLiteral("removed"), strings(removed));
        json.insert(QStringLiteral("notFound"), strings(notFound));
        Output::json(json);
    } else if (options.patterns.empty()) {
        if (!removed.empty())
            out.line(QCoreApplication::translate("CommandLine", "已移除分类「%1」。").arg(text(name)));
        else
            Output::complaint(QCoreApplication::translate("CommandLine", "没有分类「%1」。").arg(text(name)));
    } else {
        for (const std::string& pattern : removed)
            out.line(QCoreApplication::translate("CommandLine", "已从分类「%1」移除：%2").arg(text(name), text(pattern)));
        for (const std::string& pattern : notFound)
            Output::complaint(QCoreApplication::translate("CommandLine", "分类「%1」里没有 %2。").arg(text(name), text(pattern)));
    }
    // One miss is enough for failure, even though the rest were removed: of two patterns with one
    // missing, the other is gone and the status is 1.
    return notFound.empty() ? done : failed;
}

} // namespace

int categories(const Options& options, const Output& out)
{
    // There is no default case, so a compiler can warn when a new action is added to the
    // enumeration and not handled here.
    switch (options.categoriesAction) {
    case CategoriesAction::list: return list(options, out);
    case CategoriesAction::check: return check(options, out);
    case CategoriesAction::add: return add(options, out);
    case CategoriesAction::remove: return remove(options, out);
    }
    return failed;
}

} // namespace verandel::CommandLine
