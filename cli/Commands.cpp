#include "Commands.hpp"

#include "CommandLine.hpp"
#include "CommandText.hpp"
#include "Folders.hpp"
#include "Interrupt.hpp"
#include "JsonReport.hpp"
#include "JsonStream.hpp"
#include "ProblemText.hpp"
#include "RunNotification.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/CategoriesFile.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/HistoryLookup.hpp>
#include <verandel/LockWait.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/Settled.hpp>
#include <verandel/platform/Desktop.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace verandel::CommandLine {

namespace {

Organizer organizer()
{
    return Organizer(Folders::journal());
}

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

// The plan of the folder, placed by the person's categories (`categories`
// gets them) before the kind table. One whose file system cannot move without
// the risk of replacing is said at once, before any plan is shown.
OrganizationPreview scanned(const Organizer& engine, const Options& options, CustomCategories& categories)
{
    const auto folder = namedFolder(options);
    const KeepList keep = keepList();
    categories = customCategories();
    OrganizationPreview plan =
        options.olderThan
            ? previewSettled(engine, folder, options.rule, options.includeFolders, keep, categories, *options.olderThan)
            : engine.preview(folder, options.rule, options.includeFolders, keep, categories);
    if (plan.unsafeFileSystem)
        Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1").arg(Wording::unsafeFileSystemText()));
    return plan;
}

void requireConsent(const Options& options)
{
    if (!options.yes && !hasTerminal())
        throw UsageError{QCoreApplication::translate("CommandLine", "没有终端可以确认：请加上 --yes。没有做任何改动。")};
}

// The outcome of a move or an undo, as JSON or on the terminal; `lists` are
// the document's members written as they stream (an apply's plan).
int report(const Output& out, const OrganizationResult& result, Wording::Outcome outcome, QJsonObject json, bool asJson,
           std::vector<JsonStream::Member> lists = {})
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
           bool asJson, std::vector<JsonStream::Member> lists = {})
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

// The names an apply moves: every movable item, narrowed by --only and --except.
// Whether an --only or --except value takes `name`: the name itself, or a
// shell glob pattern as the keep list's that matches it.
bool takes(const std::string& value, const std::string& name)
{
    return value == name || KeepList{{value}}.matches(name);
}

bool takesAny(const std::vector<std::string>& values, const std::string& name)
{
    return std::any_of(values.begin(), values.end(), [&](const std::string& value) { return takes(value, name); });
}

bool takesAnyOf(const std::string& value, const std::vector<OrganizationItem>& items)
{
    return std::any_of(items.begin(), items.end(), [&](const OrganizationItem& item) { return takes(value, item.name); });
}

std::set<std::string> tickedNames(const Options& options, const OrganizationPreview& plan)
{
    for (const auto& name : options.only) {
        if (takesAnyOf(name, plan.items))
            continue;
        // A skipped entry is named with why it stays.
        for (const SkippedEntry& entry : plan.skippedEntries) {
            if (entry.name == name)
                throw UsageError{QCoreApplication::translate("CommandLine", "%1 不会被移动：%2。没有做任何改动。")
                                     .arg(TerminalText::escaped(name), CommandText::skipReason(entry.reason, options.olderThan))};
        }
        throw UsageError{QCoreApplication::translate("CommandLine", "没有名为 %1 的项目。没有做任何改动。").arg(TerminalText::escaped(name))};
    }
    // A mistyped --except must not pass unnoticed, yet a scheduled run goes on.
    for (const auto& name : options.except) {
        if (!takesAnyOf(name, plan.items))
            Output::complaint(QCoreApplication::translate("CommandLine", "警告：没有名为 %1 的项目，--except 对它不起作用。")
                              .arg(TerminalText::escaped(name)));
    }
    std::set<std::string> ticked;
    for (const auto& item : plan.items) {
        if (!item.conflict && (options.only.empty() || takesAny(options.only, item.name))
            && !takesAny(options.except, item.name))
            ticked.insert(item.name);
    }
    return ticked;
}

} // namespace

const MoveBatch& batchStartingWith(const std::string& start, const std::vector<MoveBatch>& batches)
{
    const QString prefix = QString::fromStdString(start).toUpper();
    std::vector<Uuid> ids;
    for (const auto& batch : batches) {
        if (QString::fromStdString(batch.id.text()).startsWith(prefix)
            && std::find(ids.begin(), ids.end(), batch.id) == ids.end())
            ids.push_back(batch.id);
    }
    if (ids.empty())
        throw UsageError{QCoreApplication::translate("CommandLine", "没有编号以 %1 开头的整理记录。").arg(TerminalText::escaped(start))};
    if (ids.size() > 1) {
        QStringList lines;
        for (const auto& id : ids)
            lines << QStringLiteral("  ") + QString::fromStdString(id.text());
        throw UsageError{QCoreApplication::translate("CommandLine", "编号开头 %1 对应多批整理：\n").arg(TerminalText::escaped(start))
                         + lines.join(QLatin1Char('\n'))};
    }
    return *findBatch(batches, ids.front());
}

namespace {

// The batch an undo is about: the newest that still has something to put
// back, or the one whose id starts with the given text.
MoveBatch chosenBatch(const Options& options, const Organizer& engine)
{
    if (!options.last) {
        // A journal file that cannot be read hides only itself: every other
        // batch can still be undone.
        return batchStartingWith(*options.batch, engine.readableHistory().batches);
    }
    if (std::optional<MoveBatch> batch = newestBatchToUndo(engine))
        return std::move(*batch);
    QString message = QCoreApplication::translate("CommandLine", "没有尚未撤销的整理记录。");
    // Batches whose rest is gone are no longer undone; the person is told what to do about them.
    const TrackedHistory tracked = trackedHistory(engine);
    const auto unfinished = std::count_if(tracked.progress.begin(), tracked.progress.end(),
                                          [](const BatchProgress& progress) { return progress.cannotFinish(); });
    if (unfinished > 0)
        message += QLatin1Char('\n') + CommandText::unfinishedBatchesHint(static_cast<int>(unfinished));
    // Nothing was mistyped: a failure of its own, without the usage hint.
    throw Failure{message};
}

} // namespace

std::filesystem::path namedFolder(const Options& options)
{
    const QUrl url = options.folder ? Folders::fromArgument(*options.folder, QDir::currentPath())
                                    : QUrl::fromLocalFile(platform::desktopFolder());
    if (const auto refusal = Folders::refusal(url))
        throw UsageError{TerminalText::escaped(*refusal)};
    return Folders::localPath(url);
}

int preview(const Options& options, const Output& out)
{
    CustomCategories categories;
    const OrganizationPreview plan = scanned(organizer(), options, categories);
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::preview);
        JsonReport::addFigures(json, plan, options.rule, options.includeFolders, options.olderThan);
        JsonStream::document(stdout, json, JsonReport::planLists(plan, {options.rule, &categories}, options.olderThan));
    } else {
        TerminalReport::plan(out, plan, options.rule, options.olderThan);
    }
    return done;
}

namespace {

// A notification asked for with --notify that did not reach the desktop is
// said on standard error, unless the run is to be quiet.
void tellUndelivered(const Options& options, RunNotification::Delivery delivery)
{
    if (options.quiet)
        return;
    if (const auto why = RunNotification::undelivered(delivery))
        Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1").arg(*why));
}

// Whole seconds, rounded up: a wait of a moment is still one.
int wholeSeconds(std::chrono::milliseconds span)
{
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(span).count();
    return seconds > INT_MAX ? INT_MAX : int(seconds);
}

// With --wait-for-lock, a run that meets another's lock waits for it, and
// says so on standard error unless it is to be quiet.
LockWait lockWait(const Options& options)
{
    constexpr auto longest = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds::max());
    LockWait wait{std::chrono::milliseconds(std::min(*options.lockWait, longest))};
    if (options.quiet)
        return wait;
    wait.began = [] { Output::complaint(QCoreApplication::translate("CommandLine", "等待另一个 Verandel 写完整理记录…")); };
    wait.ended = [](std::chrono::milliseconds waited) {
        Output::complaint(QCoreApplication::translate("CommandLine", "已等待 %n 秒。", nullptr, wholeSeconds(waited)));
    };
    return wait;
}

// The moves of the ticked entries, with the keep list as it is now: what went
// on it while the plan was shown stays; with --older-than, so does what was
// modified since the scan.
// Ctrl+C stops them between two entries.
ControlledResult moved(const Organizer& engine, const OrganizationPreview& plan, const std::set<std::string>& ticked,
                       const Options& options)
{
    const KeepList keep = keepList();
    WorkControl control;
    const StopOnInterrupt interrupt(control);
    return applyWithControl(engine, plan, ticked, keep, options.olderThan,
                            options.lockWait ? lockWait(options) : LockWait{}, control);
}

// The apply itself; `notifyAfter` tells its outcome on the desktop as well.
int applyPlan(const Options& options, const Output& out, bool notifyAfter)
{
    if (!options.dryRun)
        requireConsent(options);
    const Organizer engine = organizer();
    // Waited for before the scan, so that the plan is made from what the other
    // run left rather than from what it was about to move; the move waits again
    // should yet another take the lock in between.
    if (options.lockWait && !options.dryRun)
        waitForJournal(engine, lockWait(options));
    CustomCategories categories;
    const OrganizationPreview plan = scanned(engine, options, categories);
    // Where nothing can move, nothing is ticked and the run stops before it
    // writes anything.
    const std::set<std::string> ticked = plan.unsafeFileSystem ? std::set<std::string>{} : tickedNames(options, plan);

    // The document's plan is written from `plan` once the run is over.
    QJsonObject json = JsonReport::document(Command::apply);
    std::vector<JsonStream::Member> lists;
    if (options.json) {
        JsonReport::addFigures(json, plan, options.rule, options.includeFolders, options.olderThan);
        lists = JsonReport::planLists(plan, {options.rule, &categories}, options.olderThan, &ticked);
    } else if (!options.quiet) {
        TerminalReport::plan(out, plan, options.rule, options.olderThan, &ticked);
        out.line({});
    }
    if (options.dryRun) {
        if (options.json) {
            json.insert(QStringLiteral("dryRun"), true);
            JsonStream::document(stdout, json, lists);
        } else if (options.quiet) {
            // Quiet, a dry run's outcome is the plan's figures, and nothing else.
            TerminalReport::figures(out, plan);
        } else {
            out.line(QCoreApplication::translate("CommandLine", "试运行（--dry-run）：没有移动任何项目。"));
        }
        return done;
    }

    if (plan.unsafeFileSystem)
        throw Failure{QCoreApplication::translate("CommandLine", "%1没有做任何改动。").arg(Wording::unsafeFileSystemText())};
    if (ticked.empty()) {
        if (options.json)
            return report(out, OrganizationResult{}, Wording::Outcome::moved, json, true, lists);
        out.line(QCoreApplication::translate("CommandLine", "没有选中可移动的项目。"));
        return done;
    }
    if (!options.yes && !confirmed(Wording::moveQuestion(static_cast<int>(ticked.size())), CommandText::moveDetail(plan.root)))
        throw Failure{QCoreApplication::translate("CommandLine", "已取消，没有移动任何项目。")};
    const ControlledResult controlled = moved(engine, plan, ticked, options);
    const OrganizationResult& result = controlled.result;
    const int status = report(out, controlled, Wording::Outcome::moved, json, options.json, lists);
    if (!notifyAfter)
        return status;
    const RunNotification::Told told = RunNotification::afterApply(engine, plan.root, result);
    tellUndelivered(options, told.delivery);
    // Undone from the notification while the run waited: the run's own output
    // says so too, with every entry that could not go back.
    if (told.undone && !options.json) {
        TerminalReport::outcome(out, *told.undone, Wording::outcomeText(*told.undone, Wording::Outcome::restored));
        return told.undone->issues.empty() ? done : needsAttention;
    }
    return status;
}

} // namespace

int apply(const Options& options, const Output& out)
{
    if (!options.notify || options.dryRun)
        return applyPlan(options, out, false);
    // A run with --notify tells its failure on the desktop too.
    try {
        return applyPlan(options, out, true);
    } catch (const UsageError&) {
        throw;
    } catch (const Failure& failure) {
        tellUndelivered(options, RunNotification::afterFailure(namedFolder(options), failure.message));
        throw;
    } catch (const std::exception& error) {
        tellUndelivered(options, RunNotification::afterFailure(namedFolder(options), CommandText::problem(error)));
        throw;
    }
}

namespace {

// "history show BATCH": the batch's entries and where each is now.
int showBatch(const Options& options, const Output& out, const Organizer& engine, const TrackedHistory& tracked)
{
    const MoveBatch& batch = batchStartingWith(*options.batch, tracked.history.batches);
    const BatchProgress& progress = tracked.progress[std::size_t(&batch - tracked.history.batches.data())];
    const std::vector<ItemWhereabouts> entries = engine.whereabouts(batch);
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::history);
        json.insert(QStringLiteral("batch"), JsonReport::batch(batch, progress));
        if (!batch.isRestored && progress.cannotFinish())
            json.insert(QStringLiteral("hint"), CommandText::unfinishedBatchHint(batch.id));
        JsonStream::document(stdout, json, {JsonReport::whereabouts(entries)});
    } else {
        TerminalReport::batchEntries(out, batch, progress, entries);
    }
    return done;
}

} // namespace

int history(const Options& options, const Output& out)
{
    if (options.closeBatch)
        return closeBatch(options, out);
    const Organizer engine = organizer();
    if (options.showBatch)
        return showBatch(options, out, engine, trackedHistory(engine));
    const HistorySummary history = historySummary(engine);
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::history);
        JsonReport::addUnreadable(json, history.unreadable);
        JsonStream::document(stdout, json, {JsonReport::batches(history)});
    } else {
        // "No batches yet" would be wrong where unreadable files hold some.
        if (!history.batches.empty() || history.unreadable.empty())
            TerminalReport::history(out, history);
        TerminalReport::unreadable(history.unreadable, engine.journalURL());
    }
    // Every batch that reads is listed; the files that do not need the user.
    return history.unreadable.empty() ? done : needsAttention;
}

int undo(const Options& options, const Output& out)
{
    requireConsent(options);
    const Organizer engine = organizer();
    const MoveBatch batch = chosenBatch(options, engine);
    if (!options.json && !options.quiet)
        TerminalReport::batch(out, batch);
    if (!options.yes && !confirmed(Wording::undoQuestion(), Wording::undoDetail(static_cast<int>(batch.count()))))
        throw Failure{QCoreApplication::translate("CommandLine", "已取消，没有移回任何项目。")};
    WorkControl control;
    const ControlledResult controlled = [&] {
        const StopOnInterrupt interrupt(control);
        return restoreWithControl(engine, batch.id, EmptiedFolders::remove, control);
    }();
    const OrganizationResult& result = controlled.result;
    QJsonObject json = JsonReport::document(Command::undo);
    json.insert(QStringLiteral("batch"), QString::fromStdString(batch.id.text()));
    json.insert(QStringLiteral("folder"), QFile::decodeName(batch.root.c_str()));
    // Every entry left is gone from its category folder: what is left of the
    // batch cannot be put back, and the person is told what to do instead.
    const bool leftOnlyMissing = !controlled.stopped && !result.issues.empty()
        && std::all_of(result.issues.begin(), result.issues.end(),
                       [](const OrganizationIssue& issue) { return issue.problem.code == ProblemCode::entryMissing; });
    if (leftOnlyMissing && options.json)
        json.insert(QStringLiteral("hint"), CommandText::unfinishedBatchHint(batch.id));
    const int status = report(out, controlled, Wording::Outcome::restored, json, options.json);
    if (leftOnlyMissing && !options.json)
        out.line(CommandText::unfinishedBatchHint(batch.id));
    return status;
}

} // namespace verandel::CommandLine
