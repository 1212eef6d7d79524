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

namespace verandel {

QFuture<HistorySummary> HistoryState::readHistory() const
{
    return runner_->background().run("history", [organizer = runner_->organizer()] { return historySummary(organizer); });
}

QFuture<std::vector<ItemWhereabouts>> HistoryState::readEntries(const Uuid& id) const
{
    return runner_->background().run("whereabouts", [organizer = runner_->organizer(), id] {
        return journaledWhereabouts(organizer, id);
    });
}

QFuture<void> HistoryState::rereadAfterRestore(const QStringList& batches)
{
    QFuture<void> history = readHistory().then(this, [this](HistorySummary read) { setHistory(std::move(read)); });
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
        return readHistory().then(this, [this](HistorySummary history) { setHistory(std::move(history)); });
    });
}

void HistoryState::restore(const Uuid& id)
{
    if (runner_->busy())
        return;
    runner_->perform([=, this] {
        const std::shared_ptr<WorkControl> control = runner_->progress()->begin(Wording::Outcome::restored);
        return runner_->background()
            .run("restore",
                 [organizer = runner_->organizer(), id, control] {
                     return restoreWithControl(organizer, id, EmptiedFolders::remove, *control);
                 })
            .then(this,
                  [this](const ControlledResult& controlled) {
                      runner_->progress()->finish();
                      runner_->outcome()->show(controlled.result, Wording::Outcome::restored, controlled.stopped);
                      emit restored();
                      return readHistory();
                  })
            .unwrap()
            .then(this, [this](HistorySummary history) { setHistory(std::move(history)); });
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
    runner_->perform([this, selection] {
        return readHistory().then(this, [this, selection](HistorySummary history) {
            setHistory(std::move(history));
            setSelection(selection);
            requestRestore();
        });
    });
}

void HistoryState::showSelectedEntries()
{
    const BatchSummary* selected = selectedAnyBatch();
    if (runner_->busy() || selected == nullptr)
        return;
    // The entries are read only now, from the file an undo of the batch reads.
    runner_->perform([this, id = selected->id] {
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
            .then(this, [this](HistorySummary history) { setHistory(std::move(history)); });
    });
}

} // namespace verandel
