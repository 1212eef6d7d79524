/*
 * Keeps what the history page shows and decides what can be done about the selected batch. The
 * selection is held as an id's text and looked up among the model's current rows when asked for,
 * so it outlasts a reread by setHistory(). The undo, the closing and the note build on that lookup
 * in selectedAnyBatch(). An undo or a closing is first requested, which keeps a copy of the batch
 * as pending, and then confirmed or dismissed. A new history or another selection dismisses a
 * pending closing.
 */
#include "HistoryState.hpp"

#include "Wording.hpp"
#include "WorkRunner.hpp"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace verandel {

// `runner` must not be null: the journal's path is taken from its organizer here. The model and
// the find are children of this object, which deletes them.
HistoryState::HistoryState(WorkRunner* runner, QObject* parent)
    : QObject(parent)
    , runner_(runner)
    , journal_(runner->organizer().journalURL())
    , model_(new HistoryTableModel(this))
    , find_(new FindState(runner, this))
{
    find_->setAfterRestore([this](const QStringList& batches) { return rereadAfterRestore(batches); });
    connect(find_, &FindState::restored, this, &HistoryState::restored);
}

void HistoryState::setHistory(HistorySummary history)
{
    unreadable_ = std::move(history.unreadable);
    QStringList lines;
    if (!unreadable_.empty())
        lines << Wording::unreadableJournalSummary(static_cast<int>(unreadable_.size()), journal_);
    for (const auto& file : unreadable_)
        lines << Wording::unreadableJournalFileText(file);
    unreadableText_ = lines.join(QLatin1Char('\n'));
    // A fillIn() still under way for the earlier history sees that the count differs and stops.
    // showHistory() sets lookingUp_ again if this history needs lookups.
    ++shown_;
    lookingUp_ = false;
    // What the closing was asked for may read otherwise now.
    dismissClose();
    model_->setBatches(std::move(history.batches));
    emit batchesChanged();
    emit selectionChanged();
}

void HistoryState::setSelection(const QString& id)
{
    if (selection_ == id)
        return;
    // A closing confirms the batch it was opened for, never the next one selected.
    dismissClose();
    selection_ = id;
    emit selectionChanged();
}

int HistoryState::selectedRow() const
{
    const auto id = Uuid::parse(selection_.toStdString());
    if (!id)
        return -1;
    const auto& all = batches();
    const auto batch = std::find_if(all.begin(), all.end(), [&](const BatchSummary& b) { return b.id == *id; });
    return batch == all.end() ? -1 : static_cast<int>(batch - all.begin());
}

void HistoryState::selectRow(int row)
{
    const auto& all = batches();
    // An empty table would give std::clamp an upper bound of -1, below its lower one, which it
    // does not allow. With three batches, row 7 selects row 2 and row -1 selects row 0.
    if (all.empty())
        return;
    row = std::clamp(row, 0, static_cast<int>(all.size()) - 1);
    setSelection(QString::fromStdString(all[static_cast<size_t>(row)].id.text()));
}

const BatchSummary* HistoryState::selectedBatch() const
{
    const BatchSummary* batch = selectedAnyBatch();
    return batch && !batch->isRestored && batch->progress.canUndo() ? batch : nullptr;
}

QString HistoryState::selectionNote() const
{
    const BatchSummary* batch = selectedAnyBatch();
    if (batch == nullptr || batch->isRestored)
        return {};
    const BatchProgress& progress = batch->progress;
    // The first case that holds wins: a closed batch reads as closed even with its disk unplugged,
    // and an unplugged disk is told before missing entries are.
    if (progress.closed)
        return QCoreApplication::translate("HistoryState", "这批整理已关闭：剩下的项目不再恢复，留在它们现在的地方。");
    if (diskNotConnected(*batch))
        return QCoreApplication::translate("HistoryState", "这个文件夹所在的磁盘没有接上。接上之后就可以撤销这批整理。");
    if (!progress.cannotFinish())
        return {};
    // Worked out first: lupdate reads no cast among translate()'s arguments.
    const int missing = static_cast<int>(progress.missing);
    return QCoreApplication::translate("HistoryState",
                                       "这批整理有 %n 项找不到了，可能已被删除或移到别处，无法全部撤销。"
                                       "可以用「查看项目」看每个项目原来放在哪里、现在在哪里，自己找回；"
                                       "或者选「不再恢复剩下的项目」关闭这批整理。",
                                       nullptr, missing);
}

bool HistoryState::canCloseSelection() const
{
    const BatchSummary* batch = selectedAnyBatch();
    return batch != nullptr && !batch->isRestored && batch->progress.cannotFinish();
}

const BatchSummary* HistoryState::selectedAnyBatch() const
{
    const auto id = Uuid::parse(selection_.toStdString());
    if (!id)
        return nullptr;
    // As findBatch: of two files with one id, the one that can still be undone.
    const BatchSummary* found = nullptr;
    // Returns at the first batch not yet undone and keeps an undone one only as a fallback. If
    // rows 0 and 1 share the id and only row 0 is undone, this gives row 1, while selectedRow()
    // gives 0. The pointer holds only until the model's rows change.
    for (const BatchSummary& batch : batches()) {
        if (batch.id != *id)
            continue;
        if (!batch.isRestored)
            return &batch;
        if (found == nullptr)
            found = &batch;
    }
    return found;
}

void HistoryState::setEntries(const std::vector<ItemWhereabouts>& entries)
{
    entries_.clear();
    // With its disk unplugged, where an entry is cannot be told: not "not found".
    const BatchSummary* batch = selectedAnyBatch();
    const bool unplugged = batch != nullptr && diskNotConnected(*batch);
    for (const ItemWhereabouts& entry : entries) {
        const QString place = unplugged ? Wording::diskNotConnectedText() : Wording::itemPlaceText(entry.place);
        //: The category folder an entry went to, then where it is now.
        const QString where = QCoreApplication::translate("HistoryState", "%1 · %2")
                                  .arg(Wording::categoryFolderText(entry.item), place);
        // Differs from `where` only in how the folder is worded; the place text is the same.
        const QString spokenWhere = QCoreApplication::translate("HistoryState", "%1 · %2")
                                        .arg(Wording::spokenCategoryFolderText(entry.item), place);
        entries_.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(entry.item.name)},
                                    {QStringLiteral("reason"), where},
                                    {QStringLiteral("spokenReason"), spokenWhere},
                                    {QStringLiteral("place"), Wording::itemPlaceCode(entry.place)}});
    }
    emit entriesChanged();
}

int HistoryState::pendingRestoreCount() const
{
    return pendingRestore_ ? static_cast<int>(pendingRestore_->count) : 0;
}

void HistoryState::requestRestore()
{
    const auto* batch = selectedBatch();
    if (!batch)
        return;
    // A copy, so the id and count being confirmed stay as asked if the rows are replaced.
    pendingRestore_ = *batch;
    emit pendingRestoreChanged();
}

void HistoryState::dismissRestore()
{
    if (!pendingRestore_)
        return;
    pendingRestore_.reset();
    emit pendingRestoreChanged();
}

void HistoryState::requestClose()
{
    if (!canCloseSelection())
        return;
    // Not null here, since canCloseSelection() has just found the same batch.
    const BatchSummary& batch = *selectedAnyBatch();
    pendingClose_ = batch;
    // Of 10 entries with 4 back, 6 stay where they are.
    pendingCloseCount_ = static_cast<int>(batch.count - batch.progress.back);
    emit pendingCloseChanged();
}

void HistoryState::dismissClose()
{
    // setHistory() and setSelection() call this whether or not a closing is pending; the signal
    // goes out only when one was.
    if (!pendingClose_)
        return;
    pendingClose_.reset();
    pendingCloseCount_ = 0;
    emit pendingCloseChanged();
}

} // namespace verandel
