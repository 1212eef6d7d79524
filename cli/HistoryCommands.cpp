#include "Commands.hpp"

#include "CommandLine.hpp"
#include "CommandSupport.hpp"
#include "CommandText.hpp"
#include "Interrupt.hpp"
#include "TerminalProgress.hpp"
#include "JsonReport.hpp"
#include "JsonStream.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/HistoryLookup.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/SameName.hpp>

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

// history and undo: the journal's batches, one batch's entries, and the undo of one.

namespace verandel::CommandLine {

namespace {

// The one id of `ids` that starts with `start`, in either letter case; none, or
// several, is a UsageError that says so.
Uuid idStartingWith(const std::string& start, const std::vector<Uuid>& all)
{
    const QString prefix = QString::fromStdString(start).toUpper();
    std::vector<Uuid> ids;
    for (const Uuid& id : all) {
        if (QString::fromStdString(id.text()).startsWith(prefix) && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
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
    return ids.front();
}

} // namespace

const MoveBatch& batchStartingWith(const std::string& start, const std::vector<MoveBatch>& batches)
{
    std::vector<Uuid> ids;
    for (const MoveBatch& batch : batches)
        ids.push_back(batch.id);
    return *findBatch(batches, idStartingWith(start, ids));
}

MoveBatch chosenBatch(const Options& options, const Organizer& engine)
{
    if (!options.last) {
        // A journal file that cannot be read hides only itself: every other
        // batch can still be undone. The ids come from the history's
        // summaries; only the batch's own file, the one an undo of it
        // reads, is read whole, and no entry is looked up.
        std::vector<Uuid> ids;
        for (const BatchSummary& batch : quickHistorySummary(engine).summary.batches)
            ids.push_back(batch.id);
        return journaledBatch(engine, idStartingWith(*options.batch, ids));
    }
    // The newest batch an undo still has something to put back for, from the
    // summaries: a batch's entries are looked up, newest first, only as far as
    // needed, and only the chosen batch's file is read whole.
    QuickHistory quick = quickHistorySummary(engine);
    std::vector<BatchSummary>& batches = quick.summary.batches;
    auto later = quick.later.begin();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (later != quick.later.end() && later->index == i) {
            std::optional<BatchSummary> lookedUp = fileSummary(engine, later->file);
            ++later;
            // Unreadable since it was listed: hidden, as the history hides it.
            if (!lookedUp)
                continue;
            batches[i] = std::move(*lookedUp);
        }
        const BatchSummary& batch = batches[i];
        if (batch.isRestored || batch.progress.closed)
            continue;
        // The newest waits for its disk: an undo of it says so, rather than
        // undoing an older batch in its place.
        if (batch.progress.canUndo() || diskNotConnected(batch))
            return journaledBatch(engine, batch.id);
    }
    QString message = QCoreApplication::translate("CommandLine", "没有尚未撤销的整理记录。");
    // Batches whose rest is gone are no longer undone; the person is told what to do about them.
    const auto unfinished = std::count_if(batches.begin(), batches.end(),
                                          [](const BatchSummary& batch) { return batch.progress.cannotFinish(); });
    if (unfinished > 0)
        message += QLatin1Char('\n') + CommandText::unfinishedBatchesHint(static_cast<int>(unfinished));
    // Nothing was mistyped: a failure of its own, without the usage hint.
    throw Failure{message};
}

namespace {

// "history show BATCH": the batch's entries and where each is now.
int showBatch(const Options& options, const Output& out, const Organizer& engine, const TrackedHistory& tracked)
{
    const MoveBatch& batch = batchStartingWith(*options.batch, tracked.history.batches);
    const BatchProgress& progress = tracked.progress[std::size_t(&batch - tracked.history.batches.data())];
    // An entry kept under a new name is looked for under that name.
    const auto renamed = renamedEntries(engine, batch.id);
    const std::vector<ItemWhereabouts> entries = whereabouts(engine, batch, renamed);
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::history);
        json.insert(QStringLiteral("batch"), JsonReport::batch(batch, progress));
        if (!batch.isRestored && progress.cannotFinish())
            json.insert(QStringLiteral("hint"), CommandText::unfinishedBatchHint(batch.id));
        JsonStream::document(stdout, json, {JsonReport::whereabouts(entries, &renamed)});
    } else {
        TerminalReport::batchEntries(out, batch, progress, entries, &renamed);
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
    if (!options.only.empty() || options.dryRun)
        return undoEntries(options, out);
    requireConsent(options);
    const Organizer engine = organizer();
    const MoveBatch batch = chosenBatch(options, engine);
    if (!options.json && !options.quiet) {
        // Partly undone already, it says so.
        const std::optional<BatchSummary> listed = batchSummary(engine, batch.id);
        TerminalReport::batch(out, batch, listed ? &listed->progress : nullptr);
    }
    if (!options.yes && !confirmed(Wording::undoQuestion(), Wording::undoDetail(static_cast<int>(batch.count()))))
        throw Failure{QCoreApplication::translate("CommandLine", "已取消，没有移回任何项目。")};
    WorkControl control;
    const ControlledResult controlled = [&] {
        const StopOnInterrupt interrupt(control);
        const TerminalProgress progress(control, Wording::Outcome::restored, options.quiet);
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
