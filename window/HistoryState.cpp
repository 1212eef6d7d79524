#include "HistoryState.hpp"

#include <verandel/HistoryLookup.hpp>

#include <algorithm>
#include <utility>

namespace verandel {

HistoryState::HistoryState(QObject* parent) : QObject(parent), model_(new HistoryTableModel(this)) {}

void HistoryState::setBatches(std::vector<MoveBatch> batches)
{
    model_->setBatches(std::move(batches));
    emit batchesChanged();
    emit selectionChanged();
}

void HistoryState::setSelection(const QString& id)
{
    if (selection_ == id)
        return;
    selection_ = id;
    emit selectionChanged();
}

int HistoryState::selectedRow() const
{
    const auto id = Uuid::parse(selection_.toStdString());
    if (!id)
        return -1;
    const auto& all = batches();
    const auto batch = std::find_if(all.begin(), all.end(), [&](const MoveBatch& b) { return b.id == *id; });
    return batch == all.end() ? -1 : static_cast<int>(batch - all.begin());
}

void HistoryState::selectRow(int row)
{
    const auto& all = batches();
    if (all.empty())
        return;
    row = std::clamp(row, 0, static_cast<int>(all.size()) - 1);
    setSelection(QString::fromStdString(all[static_cast<size_t>(row)].id.text()));
}

const MoveBatch* HistoryState::selectedBatch() const
{
    const auto id = Uuid::parse(selection_.toStdString());
    if (!id)
        return nullptr;
    const MoveBatch* batch = findBatch(batches(), *id);
    return batch && !batch->isRestored ? batch : nullptr;
}

int HistoryState::pendingRestoreCount() const
{
    return pendingRestore_ ? static_cast<int>(pendingRestore_->count()) : 0;
}

void HistoryState::requestRestore()
{
    const auto* batch = selectedBatch();
    if (!batch)
        return;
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

} // namespace verandel
