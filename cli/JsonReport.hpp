#pragma once

// The --json documents: one object per run, with a version that is bumped
// when a field changes meaning or goes away. The small members are built as a
// QJsonObject; the lists that grow with a folder or a journal (the plan's
// items and skipped entries, the issues, the batches) are members that a
// JsonStream writes as they are read.

#include "CommandTable.hpp"
#include "JsonStream.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>

#include <QJsonObject>
#include <QString>

#include <chrono>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace verandel::CommandLine::JsonReport {

// The document's start: {"version": 1, "command": …}, the command's name
// as the command table has it.
QJsonObject document(Command command);

// A problem as data: its stable code and the reason in words (`reason`, or the
// problem's own wording when none is given), with what else the code needs:
// the path, the failed step and the errno's name for a system error, the
// field and detail of a batch file, the line of a settings file.
QJsonObject problem(const Problem& problem, const QString& reason = QString());

// The folder, the rule and the three figures of a plan; with `settledFor`,
// the --older-than the scan was given ("olderThan": "2d").
void addFigures(QJsonObject& json, const OrganizationPreview& preview, FolderRule rule, bool includeFolders,
                std::optional<std::chrono::seconds> settledFor);

// What a scan placed its entries by: its rule and the person's categories.
struct Placement {
    FolderRule rule;
    const CustomCategories* categories = nullptr;
    // The conflicts compared by content ("sameContent"), absent where not compared.
    const std::map<std::string, bool, std::less<>>* sameContent = nullptr;
};
// The plan's lists: its items, each with what placed it ("source": "custom"
// with its "pattern", "kind" or "month") and, with `ticked`, whether it is to
// move ("selected"); and the entries the skipped figure counts
// ("skippedEntries": {name, code, reason}), from `skippedOf` when given: the
// plan whose figures were added, once conflicts that move were taken out.
std::vector<JsonStream::Member> planLists(const OrganizationPreview& preview, const Placement& placement,
                                          std::optional<std::chrono::seconds> settledFor,
                                          const std::set<std::string>* ticked = nullptr,
                                          const OrganizationPreview* skippedOf = nullptr);

// How a move or an undo went: the count and the banner's message; its issues
// are the member outcomeIssues() writes.
void addOutcome(QJsonObject& json, const OrganizationResult& result, const QString& message);
JsonStream::Member outcomeIssues(const OrganizationResult& result);

QJsonObject batch(const MoveBatch& batch);
// The same with what became of it: "back", "inCategoryFolder", "missing",
// "isClosed", and the status that says so.
QJsonObject batch(const MoveBatch& batch, const BatchProgress& progress);

// Every batch of the history with what became of it: "batches".
JsonStream::Member batches(const HistorySummary& summary);
// The entries of one batch and where each is now: "items".
// An entry of `renamed` has its new name as "movedAs".
JsonStream::Member whereabouts(const std::vector<ItemWhereabouts>& entries,
                               const std::map<std::string, std::string, std::less<>>* renamed = nullptr);

// The journal files that cannot be read: "unreadable": [{"file", "reason"}].
void addUnreadable(QJsonObject& json, const std::vector<UnreadableJournalFile>& files);

} // namespace verandel::CommandLine::JsonReport
