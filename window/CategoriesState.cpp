/*
 * Holds the window's copy of the categories and the file's problems, and makes the changes of the
 * file itself. The members are set only in reload(), so after a successful write they show what
 * the file now says, not what the caller asked for. The write methods return the reason for a
 * failure as text, and an empty text for success; the actions in CategoriesActions.cpp hand that
 * text to scanAgainThen(), which scans only when it is empty.
 */
#include "CategoriesState.hpp"

#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "SettingsLine.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/SettingsLine.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <string>
#include <vector>

namespace verandel {
namespace {

std::vector<std::string> stdStrings(const QStringList& texts)
{
    std::vector<std::string> strings;
    strings.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        strings.push_back(text.toStdString());
    return strings;
}

QStringList texts(const std::vector<std::string>& strings)
{
    QStringList result;
    for (const std::string& string : strings)
        result << QString::fromStdString(string);
    return result;
}

// Why the name and the patterns cannot go into the file, in words; empty when they can.
QString refusal(const QString& name, const QStringList& patterns)
{
    const std::string bytes = name.toStdString();
    // The name is checked before the patterns, and the first fault ends the check: with several
    // wrong, the person reads of one at a time.
    if (const auto code = categoryNameRefusal(bytes)) {
        Problem problem{*code};
        problem.detail = bytes;
        return ProblemText::shown(problem, {});
    }
    if (patterns.isEmpty())
        return QCoreApplication::translate("CategoriesState", "请至少写一个模式，例如 *.pdf。");
    for (const QString& pattern : patterns) {
        if (const auto problem = categoryPatternRefusal(pattern.toStdString()))
            return ProblemText::shown(*problem, {});
    }
    return {};
}

QString noSuchCategory(const QString& name)
{
    return QCoreApplication::translate("CategoriesState", "没有名为“%1”的分类。").arg(name);
}

} // namespace

CategoriesState::CategoriesState(WorkRunner* runner, PreviewState* preview, QObject* parent)
    : QObject(parent)
    , runner_(runner)
    , preview_(preview)
{
    // Filled before anyone can read the properties; the changed() this may emit has no listener
    // yet.
    reload();
}

QString CategoriesState::fileText() const
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(CategoriesFile::location().c_str()));
}

void CategoriesState::reload()
{
    CategoriesFile::Loaded loaded = CategoriesFile::load();
    QVariantList problems;
    for (const Problem& problem : loaded.problems) {
        problems.append(QVariantMap{{QStringLiteral("line"), problem.line},
                                    {QStringLiteral("text"), ProblemText::categoriesProblem(problem)},
                                    {QStringLiteral("content"), settingsLine(problem.path, problem.line)}});
    }
    // The problem maps are compared whole, words and content included, so another fault at the
    // same line number counts as a change. A file read again with no difference emits nothing.
    if (loaded.categories == categories_ && problems == problems_)
        return;
    // Both members are replaced before the signal, so a listener never sees new categories beside
    // old problems.
    categories_ = std::move(loaded.categories);
    problems_ = std::move(problems);
    emit changed();
}

QVariantList CategoriesState::categories() const
{
    QVariantList result;
    for (const CustomCategory& category : categories_.categories) {
        result.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(category.name)},
                                  {QStringLiteral("patterns"), texts(category.patterns)}});
    }
    return result;
}

QStringList CategoriesState::names() const
{
    QStringList result;
    for (const CustomCategory& category : categories_.categories)
        result << QString::fromStdString(category.name);
    return result;
}

QStringList CategoriesState::patternsOf(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList patterns;
    for (const QString& line : text.split(lineBreak)) {
        // Trimmed as the file trims a line, so "name\ " keeps its space.
        const QString pattern = QString::fromStdString(std::string(withoutBlanksAtEnds(line.toStdString())));
        // Keeps the first of equal patterns, in the order typed: the lines "*.pdf", "", "*.doc",
        // "*.pdf" give "*.pdf", "*.doc". Case counts, so "*.PDF" would stay as well.
        if (!pattern.isEmpty() && !patterns.contains(pattern))
            patterns << pattern;
    }
    return patterns;
}

// The pointer leads into categories_ and holds only until a reload() replaces them; null when no
// name has exactly these bytes.
const CustomCategory* CategoriesState::find(const QString& name) const
{
    const std::string bytes = name.toStdString();
    const auto& all = categories_.categories;
    const auto found = std::find_if(all.begin(), all.end(), [&](const CustomCategory& category) { return category.name == bytes; });
    return found == all.end() ? nullptr : &*found;
}

QString CategoriesState::writeAddition(const QString& name, const QStringList& patterns)
{
    if (const QString refused = refusal(name, patterns); !refused.isEmpty())
        return refused;
    try {
        CategoriesFile::add(name.toStdString(), stdStrings(patterns));
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

QString CategoriesState::writePatterns(const QString& name, const QStringList& patterns)
{
    // The patterns to take off are worked out against the file as it is now, which may have been
    // changed outside the window.
    reload();
    const CustomCategory* category = find(name);
    if (category == nullptr)
        return noSuchCategory(name);
    if (const QString refused = refusal(name, patterns); !refused.isEmpty())
        return refused;
    const QStringList before = texts(category->patterns);
    // What the category has and the new list lacks: from "*.pdf", "*.doc" to "*.pdf", "*.txt",
    // only "*.doc" goes.
    QStringList gone;
    for (const QString& pattern : before) {
        if (!patterns.contains(pattern))
            gone << pattern;
    }
    try {
        // The new patterns go in first: the category never stands without one.
        CategoriesFile::add(name.toStdString(), stdStrings(patterns));
        // An empty list must not reach remove(): there it means the whole category, as
        // writeRemoval() uses it.
        if (!gone.isEmpty())
            CategoriesFile::remove(name.toStdString(), stdStrings(gone));
    } catch (const std::exception& error) {
        // The addition may already be in the file when the removal fails, so the window must read
        // again even on this path.
        reload();
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

QString CategoriesState::writeRemoval(const QString& name)
{
    try {
        // The empty list takes the category off whole; a false result is told as an unknown name.
        if (!CategoriesFile::remove(name.toStdString(), {}))
            return noSuchCategory(name);
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

QString CategoriesState::writeLineRemoval(int line)
{
    try {
        if (!CategoriesFile::removeLine(line))
            return QCoreApplication::translate("CategoriesState", "分类文件没有第 %1 行。").arg(line);
    } catch (const std::exception& error) {
        return ProblemText::shown(error);
    }
    reload();
    return {};
}

} // namespace verandel
