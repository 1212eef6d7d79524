// The actions of HistoryState: reading the journal, looking into a batch,
// undoing and closing one, each one unit of work of the runner.

#include "HistoryState.hpp"
#include "OutcomeState.hpp"
#include "ProgressState.hpp"
#include "Wording.hpp"
#include "WorkRunner.hpp"

#include <verandel/LongWork.hpp>
#include <verandel/SameName.hpp>

#include <QCoreApplication>

#include <memory>
#include <utility>
#include <vector>

namespace verandel {

// The worker gets its own copy of the organizer and touches no member of this object, so the
// window's state may change while the journal is read.
QFuture<QuickHistory> HistoryState::readHistory() const
{
    return runner_->background().run("history", [organizer = runner_->organizer()] { return quickHistorySummary(organizer); });
}

// The rows show at once, and the returned future ends only when fillIn() has gone through `later`
// or stopped. A unit of work that returns it stays open until then.
QFuture<void> HistoryState::showHistory(QuickHistory history)
{
    auto later = std::make_shared<const std::vector<LaterLookup>>(std::move(history.later));
    setHistory(std::move(history.summary));
    // Set after setHistory(), which clears lookingUp_ and raises shown_. fillIn() must start from
    // the raised count, or its first result would be dropped as an older history's.
    lookingUp_ = !later->empty();
    return fillIn(later, 0);
}

// Works as a loop over futures: one lookup on the worker, its row filled in here, then a call for
// next + 1, with unwrap() joining the inner futures into one. With two batches in `later` it looks
// up 0 and 1, and the call with 2 ends the chain. The shared pointer keeps the list alive between
// the steps.
QFuture<void> HistoryState::fillIn(const std::shared_ptr<const std::vector<LaterLookup>>& later, std::size_t next)
{
    if (next == later->size()) {
        lookingUp_ = false;
        return finishedWork();
    }
    return runner_->background()
        .run("lookup",
             [organizer = runner_->organizer(), file = (*later)[next].file] { return fileSummary(organizer, file); })
        .then(this,
              [this, later, next, shown = shown_](QFuture<std::optional<BatchSummary>> done) {
                  // Shown again meanwhile: that history fills in its own rows.
                  if (shown != shown_)
                      return finishedWork();
                  // The continuation takes the future rather than its value, so it also runs after
                  // a failed lookup; takeResult() then throws what the worker threw.
                  std::optional<BatchSummary> summary;
                  try {
                      summary = done.takeResult();
                  } catch (...) {
                      // To the banner; the rows left keep what the journal says.
                      lookingUp_ = false;
                      throw;
                  }
                  // The row it was listed in, unless its file changed meanwhile.
                  const std::size_t index = (*later)[next].index;
                  if (summary && index < batches().size() && batches()[index].id == summary->id) {
                      model_->setBatch(static_cast<int>(index), std::move(*summary));
                      // What the selected batch allows may read otherwise now.
                      emit selectionChanged();
                  }
                  return fillIn(later, next + 1);
              })
        .unwrap();
}

QFuture<std::vector<ItemWhereabouts>> HistoryState::readEntries(const Uuid& id) const
{
    return runner_->background().run("whereabouts", [organizer = runner_->organizer(), id] {
        return journaledWhereabouts(organizer, id);
    });
}

// Starts no unit of work itself, since the find calls it inside its own. The entries are read
// after the history and its lookups have ended, so setEntries() judges the disk by the new rows.
// If reading the history fails, that step is skipped and the failure passes on.
QFuture<void> HistoryState::rereadAfterRestore(const QStringList& batches)
{
    QFuture<void> history
        = readHistory().then(this, [this](QuickHistory read) { return showHistory(std::move(read)); }).unwrap();
    const std::optional<Uuid> shown = Uuid::parse(entriesBatch_.toStdString());
    if (!shown || !batches.contains(entriesBatch_))
        return history;
    return history.then(this, [this, id = *shown] { return readEntries(id); })
        .unwrap()
        .then(this, [this](const std::vector<ItemWhereabouts>& entries) { setEntries(entries); });
}

void HistoryState::load()
{
    runner_->perform([this] {
        return readHistory().then(this, [this](QuickHistory history) { return showHistory(std::move(history)); }).unwrap();
    });
}

void HistoryState::restore(const Uuid& id)
{
    if (runner_->busy())
        return;
    // Captures the id by copy: confirmRestore() passes a reference into pendingRestore_, which
    // dismissRestore() may empty while the work runs.
    runner_->perform([=, this] {
        const std::shared_ptr<WorkControl> control = runner_->progress()->begin(Wording::Outcome::restored);
        return runner_->background()
            .run("restore",
                 [organizer = runner_->organizer(), id, control] {
                     return restoreWithControl(organizer, id, EmptiedFolders::remove, *control);
                 })
            .then(this,
                  [this](const ControlledResult& controlled) {
                      // A stopped restore comes here too: its outcome is shown and the history
                      // read again, as some entries may already be back.
                      runner_->progress()->finish();
                      runner_->outcome()->show(controlled.result, Wording::Outcome::restored, controlled.stopped);
                      emit restored();
                      return readHistory();
                  })
            .unwrap()
            .then(this, [this](QuickHistory history) { return showHistory(std::move(history)); })
            .unwrap();
    });
}

void HistoryState::confirmRestore()
{
    if (pendingRestore_)
        restore(pendingRestore_->id);
}

void HistoryState::requestUndoOfLastTidy()
{
    const std::optional<Uuid> id = runner_->outcome()->undoBatch();
    if (runner_->busy() || !id)
        return;
    // The batch as the journal has it now, selected, whose pending undo opens
    // the confirmation.
    const QString selection = QString::fromStdString(id->text());
    // Only that batch's entries are looked up before its confirmation opens;
    // the other rows are filled in after.
    runner_->perform([this, id = *id, selection] {
        return runner_->background()
            .run("history",
                 [organizer = runner_->organizer(), id] {
                     QuickHistory history = quickHistorySummary(organizer);
                     // Does the one lookup the confirmation depends on ahead of the rest. If
                     // `later` names rows 0, 1 and 2 and the batch is in row 1, that row is
                     // replaced and `later` keeps 0 and 2, so fillIn() does not repeat it. Without
                     // a summary, both stay as they are. The loop must end after erase(), which
                     // invalidates the iterator.
                     for (auto batch = history.later.begin(); batch != history.later.end(); ++batch) {
                         if (history.summary.batches[batch->index].id != id)
                             continue;
                         if (std::optional<BatchSummary> summary = fileSummary(organizer, batch->file)) {
                             history.summary.batches[batch->index] = std::move(*summary);
                             history.later.erase(batch);
                         }
                         break;
                     }
                     return history;
                 })
            .then(this,
                  [this, selection](QuickHistory history) {
                      // The order matters: showHistory() puts the new rows in before it returns,
                      // setSelection() picks one by id, and requestRestore() looks that batch up
                      // among them. If it has nothing left to undo, nothing becomes pending.
                      QFuture<void> rest = showHistory(std::move(history));
                      setSelection(selection);
                      requestRestore();
                      return rest;
                  })
            .unwrap();
    });
}

void HistoryState::showSelectedEntries()
{
    // Points into the model's rows, so the work below captures a copy of the id instead.
    const BatchSummary* selected = selectedAnyBatch();
    if (runner_->busy() || selected == nullptr)
        return;
    // The entries are read only now, from the file an undo of the batch reads.
    runner_->perform([this, id = selected->id] {
        // entriesBatch_ is set first because setEntries() emits entriesChanged, which announces
        // both properties; entriesRead follows once the list is complete.
        return readEntries(id).then(this, [this, id](const std::vector<ItemWhereabouts>& entries) {
                entriesBatch_ = QString::fromStdString(id.text());
                setEntries(entries);
                emit entriesRead();
            });
    });
}

void HistoryState::confirmClose()
{
    if (runner_->busy() || !pendingClose_)
        return;
    // Copied now, because showing the history again goes through setHistory(), which dismisses the
    // pending closing.
    const Uuid id = pendingClose_->id;
    runner_->perform([=, this] {
        return runner_->background()
            .run("close", [organizer = runner_->organizer(), id] { return closeBatch(organizer, id); })
            .then(this,
                  [this](bool) {
                      runner_->outcome()->showNotice(QCoreApplication::translate(
                          "VerandelView", "已关闭这批整理：剩下的项目不再恢复。没有移动或删除任何文件。"));
                      return readHistory();
                  })
            .unwrap()
            .then(this, [this](QuickHistory history) { return showHistory(std::move(history)); })
            .unwrap();
    });
}

} // namespace verandel
