/*
 * Feeds a read-only table of batches to a view. The rows live in one vector, which is replaced
 * whole or one row at a time, each time with the signals that make the view read again. Cell text
 * is worked out from the batch on each read, through named roles or, for the display role, through
 * the column.
 */
#include "HistoryTableModel.hpp"

#include "Wording.hpp"

#include <utility>

namespace verandel {

HistoryTableModel::HistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells have no children, which keeps the table flat.
    return parent.isValid() ? 0 : static_cast<int>(batches_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects a stale or foreign index before its row is used to subscript the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BatchSummary& batch = batches_[static_cast<size_t>(index.row())];
    // The display role becomes the text role of the column, so column 1 answers as RootTextRole.
    // The other roles ignore the column.
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case TimeColumn: role = TimeTextRole; break;
        case RootColumn: role = RootTextRole; break;
        default: role = StatusTextRole; break;
        }
    }
    switch (role) {
    case TimeTextRole:
        return Wording::batchTimeText(batch);
    case RootTextRole:
        return Wording::batchFolderText(batch);
    case StatusTextRole:
        return Wording::batchStatusText(batch);
    case IdRole:
        return QString::fromStdString(batch.id.text());
    case IsRestoredRole:
        return batch.isRestored;
    default:
        return {};
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TimeColumn: return Wording::historyColumnTitle(Wording::HistoryColumn::time);
    case RootColumn: return Wording::historyColumnTitle(Wording::HistoryColumn::folder);
    case StatusColumn: return Wording::historyColumnTitle(Wording::HistoryColumn::status);
    default: return {};
    }
}

QHash<int, QByteArray> HistoryTableModel::roleNames() const
{
    return {
        {Qt::DisplayRole, "display"},
        {TimeTextRole, "timeText"},
        {RootTextRole, "rootText"},
        {StatusTextRole, "statusText"},
        {IdRole, "batchId"},
        {IsRestoredRole, "isRestored"},
    };
}

QStringList HistoryTableModel::statusColumnTexts() const
{
    // The title goes first, then each status once: rows with statuses A, B, A give title, A, B.
    QStringList texts{headerData(StatusColumn, Qt::Horizontal).toString()};
    for (const BatchSummary& batch : batches_) {
        const QString status = Wording::batchStatusText(batch);
        if (!texts.contains(status))
            texts.append(status);
    }
    return texts;
}

void HistoryTableModel::setBatches(std::vector<BatchSummary> batches)
{
    beginResetModel();
    // The swap must sit between begin and end, as views drop their indexes there.
    batches_ = std::move(batches);
    endResetModel();
    emit statusColumnTextsChanged();
}

void HistoryTableModel::setBatch(int row, BatchSummary batch)
{
    if (row < 0 || row >= rowCount())
        return;
    batches_[static_cast<size_t>(row)] = std::move(batch);
    // Spans columns 0 to 2 and names no roles, so views reread them all.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit statusColumnTextsChanged();
}

} // namespace verandel
