#include "CommandSupport.hpp"

#include "CommandLine.hpp"
#include "Folders.hpp"
#include "JsonReport.hpp"
#include "ProblemText.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/SettingsUnusable.hpp>

#include <QCoreApplication>

namespace verandel::CommandLine {
namespace {

// A settings file that cannot be used, as the run's failure: one line a
// problem, each escaped on its own so that the lines stay lines.
[[noreturn]] void failWith(const SettingsUnusable& unusable)
{
    QStringList lines;
    for (const QString& problem : ProblemText::settingsProblems(unusable))
        lines << TerminalText::escaped(problem);
    lines << (unusable.file() == SettingsUnusable::File::keepList
                  ? QCoreApplication::translate("CommandLine", "修正保留列表后再运行。没有做任何改动。")
                  : QCoreApplication::translate("CommandLine", "修正分类文件后再运行。没有做任何改动。"));
    throw Failure{lines.join(QLatin1Char('\n'))};
}

} // namespace

Organizer organizer()
{
    return Organizer(Folders::journal());
}

// The person's keep list; a run that cannot read it all does nothing.
KeepList keepList()
{
    try {
        return KeepListFile::usable();
    } catch (const SettingsUnusable& unusable) {
        failWith(unusable);
    }
}

// The person's own categories; a run that cannot read them all does nothing.
CustomCategories customCategories()
{
    try {
        return CategoriesFile::usable();
    } catch (const SettingsUnusable& unusable) {
        failWith(unusable);
    }
}

void requireConsent(const Options& options)
{
    if (!options.yes && !hasTerminal())
        throw UsageError{QCoreApplication::translate("CommandLine", "没有终端可以确认：请加上 --yes。没有做任何改动。")};
}

// The outcome of a move or an undo, as JSON or on the terminal; `lists` are
// the document's members written as they stream (an apply's plan).
int report(const Output& out, const OrganizationResult& result, Wording::Outcome outcome, QJsonObject json, bool asJson,
           std::vector<JsonStream::Member> lists)
{
    const QString message = Wording::outcomeText(result, outcome);
    if (asJson) {
        JsonReport::addOutcome(json, result, message);
        lists.push_back(JsonReport::outcomeIssues(result));
        JsonStream::document(stdout, json, lists);
    } else {
        TerminalReport::outcome(out, result, message);
    }
    return result.issues.empty() ? done : needsAttention;
}

// The same for work that Ctrl+C may have stopped part way.
int report(const Output& out, const ControlledResult& controlled, Wording::Outcome outcome, QJsonObject json,
           bool asJson, std::vector<JsonStream::Member> lists)
{
    if (!controlled.stopped)
        return report(out, controlled.result, outcome, std::move(json), asJson, std::move(lists));
    const OrganizationResult& result = controlled.result;
    const QString message = Wording::stoppedText(result, outcome);
    if (asJson) {
        JsonReport::addOutcome(json, result, message);
        json.insert(QStringLiteral("stopped"), true);
        lists.push_back(JsonReport::outcomeIssues(result));
        JsonStream::document(stdout, json, lists);
    } else {
        TerminalReport::outcome(out, result, message);
    }
    return stopped;
}

} // namespace verandel::CommandLine
