/*
 * Turns plans, results, batches and problems into the data the commands print with --json. Small
 * parts are built at once as a QJsonObject, while each growing list is returned as a
 * JsonStream::Member: a name and a lambda that writes the entries one by one when it is called.
 * Those lambdas refer to the caller's data instead of copying the lists, so that data must stay
 * alive and unchanged until they have run. Problems of all sources go through addProblem, which
 * gives them the same fields.
 */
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

// One item of the plan, its keys in QJsonObject's order: what placed it, the
// person's category and its pattern, the kind table or the month; with
// `ticked`, whether it is to move.
void writeItem(JsonStream& out, const OrganizationItem& item, const Placement& placement,
               const std::set<std::string>* ticked)
{
    // The person's categories are asked only under the kind rule and only when there are some;
    // under another rule a matching pattern had no part in placing the item.
    const std::optional<CustomMatch> match = placement.rule == FolderRule::kind && placement.categories != nullptr
                                                 ? placement.categories->match(item.name, item.isDirectory)
                                                 : std::nullopt;
    // A match alone is not enough: it must name the very group the item was placed in. If a
    // pattern gives "Work" but the item's group is "Images", the source is written as "kind" and
    // no pattern is shown.
    const bool custom = match && match->category == item.group;
    // The stream writes keys in the order of these calls and sorts nothing, so a new key has to be
    // put at its alphabetical place by hand.
    out.beginObject();
    out.key("bytes");
    out.number(static_cast<double>(item.bytes));
    out.key("conflict");
    out.boolean(item.conflict);
    out.key("group");
    out.utf8(item.group);
    out.key("isDirectory");
    out.boolean(item.isDirectory);
    out.key("modified");
    out.number(item.modified);
    out.key("name");
    out.utf8(item.name);
    // `match` holds a value whenever `custom` is true, so reading it here needs no further check.
    if (custom) {
        out.key("pattern");
        out.utf8(match->pattern);
    }
    // Three outcomes are told apart: true and false for a conflict that was compared, and no key
    // at all where the map is absent or does not have the name.
    if (placement.sameContent != nullptr) {
        if (const auto compared = placement.sameContent->find(item.name); compared != placement.sameContent->end()) {
            out.key("sameContent");
            out.boolean(compared->second);
        }
    }
    // Without a set of ticked names the key is left out, which differs from false: nothing was
    // chosen, rather than this item being left behind.
    if (ticked) {
        out.key("selected");
        out.boolean(ticked->contains(item.name));
    }
    out.key("source");
    out.string(custom ? u"custom" : placement.rule == FolderRule::kind ? u"kind" : u"month");
    out.endObject();
}

// Adds the fields of `problem` to an object that may already hold others, such as a name or a
// file. The code and the reason are always written; the rest appear only when they carry
// something, so a reader has to treat each of them as optional.
void addProblem(QJsonObject& json, const Problem& problem, std::string_view message, const QString& reason)
{
    json.insert(QStringLiteral("code"), QString::fromLatin1(problemCodeName(problem.code)));
    // Tested with isNull, not isEmpty: only a null QString asks for the wording made from
    // `problem` and `message`. An empty but non-null reason is written as it is, and `message`
    // goes unused whenever a reason is given.
    json.insert(QStringLiteral("reason"), reason.isNull() ? CommandText::problem(problem, message) : reason);
    if (problem.step != ProblemStep::none)
        json.insert(QStringLiteral("step"), QString::fromLatin1(problemStepName(problem.step)));
    // Zero means that no system error is attached, so there is no name to write.
    if (problem.errorNumber != 0)
        json.insert(QStringLiteral("errno"), ProblemText::errorName(problem.errorNumber));
    if (!problem.field.empty())
        json.insert(QStringLiteral("field"), QString::fromStdString(problem.field));
    if (!problem.detail.empty())
        json.insert(QStringLiteral("detail"), QString::fromStdString(problem.detail));
    // Zero stands for no line here, so it is left out rather than written as a position.
    if (problem.line != 0)
        json.insert(QStringLiteral("line"), problem.line);
}

void addProblem(QJsonObject& json, const Problem& problem, std::string_view message)
{
    // The null QString selects the wording made from the problem and its message.
    addProblem(json, problem, message, QString());
}

} // namespace

QJsonObject problem(const Problem& problem, const QString& reason)
{
    QJsonObject json;
    // The path is turned from the file system's bytes into text by QFile::decodeName, as are the
    // folders and journal files below.
    if (!problem.path.empty())
        json.insert(QStringLiteral("path"), QFile::decodeName(problem.path.c_str()));
    // There is no message to pass on here, so without a `reason` the wording rests on the problem
    // alone.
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
    // The three counts are worked out together from the same preview, so they belong to one state
    // of the plan.
    const auto figures = Wording::figures(preview);
    json.insert(QStringLiteral("folder"), QFile::decodeName(preview.root.c_str()));
    json.insert(QStringLiteral("rule"), Wording::ruleKey(rule));
    json.insert(QStringLiteral("includeFolders"), includeFolders);
    // The key is present only when an age was given; the duration is written as text, not as a
    // number of seconds.
    if (settledFor)
        json.insert(QStringLiteral("olderThan"), QString::fromStdString(durationText(*settledFor)));
    json.insert(QStringLiteral("movable"), static_cast<double>(figures.movable));
    json.insert(QStringLiteral("groups"), static_cast<double>(figures.groups));
    json.insert(QStringLiteral("skipped"), static_cast<double>(figures.skipped));
    // Nothing in such a folder can move; the reason goes with it.
    json.insert(QStringLiteral("unsafeFileSystem"), preview.unsafeFileSystem);
    // The flag above is written either way, the warning only when it is true.
    if (preview.unsafeFileSystem)
        json.insert(QStringLiteral("warning"), Wording::unsafeFileSystemText());
}

// Nothing is written here: both members run later. `preview` and `skippedOf` are held by
// reference. `placement` is copied, but the categories and the comparison map it points to are
// not, and neither is the set behind `ticked`. All of these must outlive the returned members.
std::vector<JsonStream::Member> planLists(const OrganizationPreview& preview, const Placement& placement,
                                          std::optional<std::chrono::seconds> settledFor,
                                          const std::set<std::string>* ticked, const OrganizationPreview* skippedOf)
{
    JsonStream::Member items{QStringLiteral("items"), [&preview, placement, ticked](JsonStream& out) {
                                 out.beginArray();
                                 for (const OrganizationItem& item : preview.items)
                                     writeItem(out, item, placement, ticked);
                                 out.endArray();
                             }};
    // This names one of the caller's two plans, not a copy, so the lambda below may go on using it
    // after this function has returned. The items still come from `preview` even when the skipped
    // entries come from `skippedOf`.
    const OrganizationPreview& skippedFrom = skippedOf != nullptr ? *skippedOf : preview;
    JsonStream::Member skipped{QStringLiteral("skippedEntries"), [&skippedFrom, settledFor](JsonStream& out) {
                                   out.beginArray();
                                   // The callback captures by reference, which holds because it
                                   // uses `out` only while the lines are being gone through.
                                   CommandText::forEachSkippedLine(skippedFrom, settledFor, [&](const Wording::SkippedLine& line) {
                                       out.beginObject();
                                       out.key("code");
                                       out.string(line.code);
                                       out.key("name");
                                       out.string(line.name);
                                       out.key("reason");
                                       out.string(line.reason);
                                       out.endObject();
                                   });
                                   out.endArray();
                               }};
    return {std::move(items), std::move(skipped)};
}

void addOutcome(QJsonObject& json, const OrganizationResult& result, const QString& message)
{
    // Counts are cast to double, the type of a JSON number; whole values up to 2^53 stay exact.
    json.insert(QStringLiteral("moved"), static_cast<double>(result.moved));
    json.insert(QStringLiteral("message"), message);
}

JsonStream::Member outcomeIssues(const OrganizationResult& result)
{
    // `result` is held by reference and must live until the list is written. Each issue becomes a
    // small object of its own, so only one is in memory at a time.
    return {QStringLiteral("issues"), [&result](JsonStream& out) {
                out.beginArray();
                for (const OrganizationIssue& issue : result.issues) {
                    QJsonObject entry{{QStringLiteral("name"), QString::fromStdString(issue.name)}};
                    addProblem(entry, issue.problem, issue.reason);
                    out.object(entry);
                }
                out.endArray();
            }};
}

QJsonObject batch(const MoveBatch& batch)
{
    // "moved" is always present: a batch without a recorded count gets null, which is not the same
    // as a count of 0.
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
    // The qualified name is needed because the parameter `batch` hides the functions of that name.
    QJsonObject json = JsonReport::batch(batch);
    json.insert(QStringLiteral("back"), static_cast<double>(progress.back));
    json.insert(QStringLiteral("inCategoryFolder"), static_cast<double>(progress.inCategoryFolder));
    json.insert(QStringLiteral("missing"), static_cast<double>(progress.missing));
    json.insert(QStringLiteral("isClosed"), progress.closed);
    // Replaces the status the shorter form has already put in, since inserting an existing key
    // overwrites its value. The new text also takes the progress into account.
    json.insert(QStringLiteral("status"), Wording::batchStatusText(batch, progress));
    // Only where it is so: the members every other batch has stay as they were.
    if (diskNotConnected(batch, progress))
        json.insert(QStringLiteral("diskNotConnected"), true);
    return json;
}

namespace {

// The same members as batch(MoveBatch, BatchProgress) writes.
QJsonObject batch(const BatchSummary& batch)
{
    // A summary carries its progress and its count as fields, so no entry is needed here. A member
    // added to the other form has to be added here too, or the list of batches and a single batch
    // would differ.
    const BatchProgress& progress = batch.progress;
    QJsonObject json{
        {QStringLiteral("id"), QString::fromStdString(batch.id.text())},
        {QStringLiteral("createdAt"), batch.createdAt},
        {QStringLiteral("folder"), QFile::decodeName(batch.root.c_str())},
        {QStringLiteral("count"), static_cast<double>(batch.count)},
        {QStringLiteral("moved"), batch.moved ? QJsonValue(static_cast<double>(*batch.moved)) : QJsonValue()},
        {QStringLiteral("isRestored"), batch.isRestored},
        {QStringLiteral("back"), static_cast<double>(progress.back)},
        {QStringLiteral("inCategoryFolder"), static_cast<double>(progress.inCategoryFolder)},
        {QStringLiteral("missing"), static_cast<double>(progress.missing)},
        {QStringLiteral("isClosed"), progress.closed},
        {QStringLiteral("status"), Wording::batchStatusText(batch)},
    };
    if (diskNotConnected(batch))
        json.insert(QStringLiteral("diskNotConnected"), true);
    return json;
}

} // namespace

JsonStream::Member batches(const HistorySummary& summary)
{
    return {QStringLiteral("batches"), [&summary](JsonStream& out) {
                out.beginArray();
                // The type of `each` picks the BatchSummary overload above. One object is built
                // and written per batch, so a long history is never held as JSON as a whole.
                for (const BatchSummary& each : summary.batches)
                    out.object(batch(each));
                out.endArray();
            }};
}

JsonStream::Member whereabouts(const std::vector<ItemWhereabouts>& entries,
                               const std::map<std::string, std::string, std::less<>>* renamed)
{
    // The vector is held by reference and the map by pointer; both must outlive the member. As in
    // writeItem, the keys are written in alphabetical order by hand.
    return {QStringLiteral("items"), [&entries, renamed](JsonStream& out) {
                out.beginArray();
                for (const ItemWhereabouts& entry : entries) {
                    out.beginObject();
                    out.key("bytes");
                    out.number(static_cast<double>(entry.item.bytes));
                    out.key("group");
                    out.utf8(entry.item.group);
                    out.key("isDirectory");
                    out.boolean(entry.item.isDirectory);
                    if (renamed != nullptr) {
                        // Looked up by the entry's original name, which "name" below still gives.
                        // An entry "a.txt" kept as "a 2.txt" has "movedAs": "a 2.txt" and "name":
                        // "a.txt"; one that is not in the map has no "movedAs".
                        if (const auto found = renamed->find(entry.item.name); found != renamed->end()) {
                            out.key("movedAs");
                            out.utf8(found->second);
                        }
                    }
                    out.key("name");
                    out.utf8(entry.item.name);
                    // The place is given twice: a code for programs and a text for people.
                    out.key("place");
                    out.string(Wording::itemPlaceCode(entry.place));
                    out.key("placeText");
                    out.string(Wording::itemPlaceText(entry.place));
                    out.endObject();
                }
                out.endArray();
            }};
}

void addUnreadable(QJsonObject& json, const std::vector<UnreadableJournalFile>& files)
{
    QJsonArray array;
    for (const auto& file : files) {
        QJsonObject entry{{QStringLiteral("file"), QFile::decodeName(file.file.c_str())}};
        addProblem(entry, file.problem, file.reason);
        array.append(entry);
    }
    // Inserted even when no file failed, so the key is always there, with an empty array in that
    // case.
    json.insert(QStringLiteral("unreadable"), array);
}

} // namespace verandel::CommandLine::JsonReport
