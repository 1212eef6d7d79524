// "verandel keep": the keep list shown, added to and taken from.

#include "Commands.hpp"

#include "CommandLine.hpp"
#include "Formatting.hpp"
#include "JsonReport.hpp"
#include "ProblemText.hpp"
#include "Wording.hpp"
#include "TerminalText.hpp"

#include <verandel/KeepListFile.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

namespace verandel::CommandLine {

namespace {

// A pattern as written, backslashes and all; escaped only when it holds a
// character that would act on the terminal.
QString patternText(const std::string& pattern)
{
    // Decoded as UTF-8 for display only: bytes that are not valid UTF-8 come out as replacement
    // characters here, while the keep list is given the original std::string.
    const QString text = QString::fromStdString(pattern);
    const QString escaped = TerminalText::escaped(text);
    // Undoing only the doubled backslashes tells whether the escaping changed anything else. `a\b`
    // escapes to `a\\b`, folds back to `a\b`, equals the text and is shown as written. With a
    // control character in it the two differ, so the fully escaped form is returned, its
    // backslashes still doubled. The replace works on a copy because `escaped` itself may be the
    // result.
    return QString(escaped).replace(QStringLiteral("\\\\"), QStringLiteral("\\")) == text ? text : escaped;
}

// Prints what was loaded together with the problems found while loading, as one JSON document or
// as lines, and only then turns the outcome into an exit status. A list that is not usable is
// therefore still shown before the command fails.
int list(const Options& options, const Output& out)
{
    const std::filesystem::path file = KeepListFile::location();
    const KeepListFile::Loaded loaded = KeepListFile::load(file);
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::keep);
        json.insert(QStringLiteral("file"), QFile::decodeName(file.c_str()));
        QJsonArray patterns;
        for (const std::string& pattern : loaded.list.patterns)
            patterns.append(QString::fromStdString(pattern));
        json.insert(QStringLiteral("patterns"), patterns);
        QJsonArray problems;
        for (const Problem& problem : loaded.problems)
            problems.append(JsonReport::problem(problem, ProblemText::keepListProblem(problem)));
        json.insert(QStringLiteral("problems"), problems);
        Output::json(json);
    } else {
        const QString shown = Formatting::abbreviatingWithTilde(QFile::decodeName(file.c_str()));
        if (loaded.list.patterns.empty())
            out.line(QCoreApplication::translate("CommandLine", "保留列表 %1 是空的。").arg(shown));
        else
            out.line(QCoreApplication::translate("CommandLine", "保留列表 %1：").arg(shown), Output::Tone::heading);
        for (const std::string& pattern : loaded.list.patterns)
            out.line(QStringLiteral("  ") + patternText(pattern));
        // Problem text is escaped for the terminal here; the JSON branch passes the same text on
        // unescaped.
        for (const Problem& problem : loaded.problems)
            Output::complaint(TerminalText::escaped(ProblemText::keepListProblem(problem)));
    }
    // The status rests on usable(), not on whether `problems` is empty.
    return loaded.usable() ? done : failed;
}

} // namespace

// Adding and removing share one loop, and an action that is neither list nor add is handled as a
// removal. The two differ in their status: adding a pattern already kept still ends in `done`,
// removing one that is not there ends in `failed`.
int keep(const Options& options, const Output& out)
{
    if (options.keepAction == KeepAction::list)
        return list(options, out);
    const bool adding = options.keepAction == KeepAction::add;
    // Any line can be taken off, a faulty one included.
    for (const std::string& pattern : adding ? options.patterns : std::vector<std::string>{}) {
        // All patterns are checked before the first is added. Given one acceptable pattern and one
        // refused, the exception leaves the list as it was, where checking inside the loop below
        // would already have added the first.
        if (const auto refusal = KeepListFile::refusal(pattern))
            throw UsageError{QCoreApplication::translate("CommandLine", "%1 不能加入保留列表：%2")
                                 .arg(patternText(pattern), ProblemText::shown(*refusal, {}))};
    }
    int status = done;
    // What changed, and what was as asked already: added and already kept, or
    // removed and not found.
    QJsonArray changed;
    QJsonArray unchanged;
    for (const std::string& pattern : options.patterns) {
        const QString shown = patternText(pattern);
        if (adding) {
            if (KeepListFile::add(pattern)) {
                changed.append(QString::fromStdString(pattern));
                if (!options.json)
                    out.line(QCoreApplication::translate("CommandLine", "已加入保留列表：%1").arg(shown));
            } else {
                unchanged.append(QString::fromStdString(pattern));
                if (!options.json)
                    out.line(QCoreApplication::translate("CommandLine", "已在保留列表中：%1").arg(shown));
            }
        } else if (KeepListFile::remove(pattern)) {
            changed.append(QString::fromStdString(pattern));
            if (!options.json)
                out.line(QCoreApplication::translate("CommandLine", "已从保留列表移除：%1").arg(shown));
        } else {
            unchanged.append(QString::fromStdString(pattern));
            Output::complaint(Wording::notOnKeepList(shown));
            // The loop goes on after a miss: of two patterns with one not found, the other is
            // still removed, and the command fails as a whole. The complaint above is made with
            // --json too, unlike the confirmations, which would otherwise mix with the document.
            status = failed;
        }
    }
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::keep);
        json.insert(QStringLiteral("file"), QFile::decodeName(KeepListFile::location().c_str()));
        json.insert(QStringLiteral("action"), asText(keepActionSpec(options.keepAction).name));
        // Both arrays are inserted even when empty, under names that follow the action: added and
        // alreadyKept, or removed and notFound.
        json.insert(adding ? QStringLiteral("added") : QStringLiteral("removed"), changed);
        json.insert(adding ? QStringLiteral("alreadyKept") : QStringLiteral("notFound"), unchanged);
        Output::json(json);
    }
    return status;
}

} // namespace verandel::CommandLine
