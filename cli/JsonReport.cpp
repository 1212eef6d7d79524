#include "JsonReport.hpp"

#include "CommandText.hpp"
#include "ProblemText.hpp"
#include "Wording.hpp"

#include <verandel/Duration.hpp>

#include <QFile>
#include <QJsonArray>

namespace verandel::CommandLine::JsonReport {

namespace {

// Bumped when a field of the documents changes meaning or goes away.
constexpr int jsonVersion = 1;

QJsonObject item(const OrganizationItem& item)
{
    return {
        {QStringLiteral("name"), QString::fromStdString(item.name)},
        {QStringLiteral("group"), QString::fromStdString(item.group)},
        {QStringLiteral("bytes"), static_cast<double>(item.bytes)},
        {QStringLiteral("modified"), item.modified},
        {QStringLiteral("isDirectory"), item.isDirectory},
        {QStringLiteral("conflict"), item.conflict},
    };
}

void addProblem(QJsonObject& json, const Problem& problem, std::string_view message, const QString& reason)
{
    json.insert(QStringLiteral("code"), QString::fromLatin1(problemCodeName(problem.code)));
    json.insert(QStringLiteral("reason"), reason.isNull() ? CommandText::problem(problem, message) : reason);
    if (problem.step != ProblemStep::none)
        json.insert(QStringLiteral("step"), QString::fromLatin1(problemStepName(problem.step)));
    if (problem.errorNumber != 0)
        json.insert(QStringLiteral("errno"), ProblemText::errorName(problem.errorNumber));
    if (!problem.field.empty())
        json.insert(QStringLiteral("field"), QString::fromStdString(problem.field));
    if (!problem.detail.empty())
        json.insert(QStringLiteral("detail"), QString::fromStdString(problem.detail));
    if (problem.line != 0)
        json.insert(QStringLiteral("line"), problem.line);
}

void addProblem(QJsonObject& json, const Problem& problem, std::string_view message)
{
    addProblem(json, problem, message, QString());
}

QJsonArray issues(const std::vector<OrganizationIssue>& issues)
{
    QJsonArray array;
    for (const auto& issue : issues) {
        QJsonObject entry{{QStringLiteral("name"), QString::fromStdString(issue.name)}};
        addProblem(entry, issue.problem, issue.reason);
        array.append(entry);
    }
    return array;
}

} // namespace

QJsonObject problem(const Problem& problem, const QString& reason)
{
    QJsonObject json;
    if (!problem.path.empty())
        json.insert(QStringLiteral("path"), QFile::decodeName(problem.path.c_str()));
    addProblem(json, problem, {}, reason);
    return json;
}

QJsonObject document(Command command)
{
    return {{QStringLiteral("version"), jsonVersion}, {QStringLiteral("command"), asText(commandSpec(command).name)}};
}

void addFigures(QJsonObject& json, const OrganizationPreview& preview, FolderRule rule, bool includeFolders,
                std::optional<std::chrono::seconds> settledFor)
{
    const auto figures = Wording::figures(preview);
    json.insert(QStringLiteral("folder"), QFile::decodeName(preview.root.c_str()));
    json.insert(QStringLiteral("rule"), Wording::ruleKey(rule));
    json.insert(QStringLiteral("includeFolders"), includeFolders);
    if (settledFor)
        json.insert(QStringLiteral("olderThan"), QString::fromStdString(durationText(*settledFor)));
    json.insert(QStringLiteral("movable"), static_cast<double>(figures.movable));
    json.insert(QStringLiteral("groups"), static_cast<double>(figures.groups));
    json.insert(QStringLiteral("skipped"), static_cast<double>(figures.skipped));
    // Nothing in such a folder can move; the reason goes with it.
    json.insert(QStringLiteral("unsafeFileSystem"), preview.unsafeFileSystem);
    if (preview.unsafeFileSystem)
        json.insert(QStringLiteral("warning"), Wording::unsafeFileSystemText());
    QJsonArray skipped;
    for (const auto& line : CommandText::skippedLines(preview, settledFor)) {
        skipped.append(QJsonObject{{QStringLiteral("name"), line.name},
                                   {QStringLiteral("code"), line.code},
                                   {QStringLiteral("reason"), line.reason}});
    }
    json.insert(QStringLiteral("skippedEntries"), skipped);
}

void addItems(QJsonObject& json, const OrganizationPreview& preview, const Placement& placement,
              const std::set<std::string>* ticked)
{
    QJsonArray items;
    for (const auto& entry : preview.items) {
        QJsonObject object = item(entry);
        // What placed the entry: the person's category and its pattern, the
        // kind table or the month.
        const std::optional<CustomMatch> match = placement.rule == FolderRule::kind && placement.categories != nullptr
                                                     ? placement.categories->match(entry.name, entry.isDirectory)
                                                     : std::nullopt;
        if (match && match->category == entry.group) {
            object.insert(QStringLiteral("source"), QStringLiteral("custom"));
            object.insert(QStringLiteral("pattern"), QString::fromStdString(match->pattern));
        } else {
            object.insert(QStringLiteral("source"), placement.rule == FolderRule::kind ? QStringLiteral("kind")
                                                                                      : QStringLiteral("month"));
        }
        if (ticked)
            object.insert(QStringLiteral("selected"), ticked->contains(entry.name));
        items.append(object);
    }
    json.insert(QStringLiteral("items"), items);
}

void addOutcome(QJsonObject& json, const OrganizationResult& result, const QString& message)
{
    json.insert(QStringLiteral("moved"), static_cast<double>(result.moved));
    json.insert(QStringLiteral("issues"), issues(result.issues));
    json.insert(QStringLiteral("message"), message);
}

QJsonObject batch(const MoveBatch& batch)
{
    return {
        {QStringLiteral("id"), QString::fromStdString(batch.id.text())},
        {QStringLiteral("createdAt"), batch.createdAt},
        {QStringLiteral("folder"), QFile::decodeName(batch.root.c_str())},
        {QStringLiteral("count"), static_cast<double>(batch.count())},
        {QStringLiteral("moved"), batch.moved ? QJsonValue(static_cast<double>(*batch.moved)) : QJsonValue()},
        {QStringLiteral("isRestored"), batch.isRestored},
        {QStringLiteral("status"), Wording::batchStatusText(batch)},
    };
}

QJsonObject batch(const MoveBatch& batch, const BatchProgress& progress)
{
    QJsonObject json = JsonReport::batch(batch);
    json.insert(QStringLiteral("back"), static_cast<double>(progress.back));
    json.insert(QStringLiteral("inCategoryFolder"), static_cast<double>(progress.inCategoryFolder));
    json.insert(QStringLiteral("missing"), static_cast<double>(progress.missing));
    json.insert(QStringLiteral("isClosed"), progress.closed);
    json.insert(QStringLiteral("status"), Wording::batchStatusText(batch, progress));
    return json;
}

void addUnreadable(QJsonObject& json, const std::vector<UnreadableJournalFile>& files)
{
    QJsonArray array;
    for (const auto& file : files) {
        QJsonObject entry{{QStringLiteral("file"), QFile::decodeName(file.file.c_str())}};
        addProblem(entry, file.problem, file.reason);
        array.append(entry);
    }
    json.insert(QStringLiteral("unreadable"), array);
}

} // namespace verandel::CommandLine::JsonReport
