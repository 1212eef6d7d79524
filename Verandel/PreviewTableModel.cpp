/*
 * Shows the items of a VerandelView's preview as a table with a tick per row. The model stores
 * neither items nor ticks: data reads both from the view, and setData passes a changed tick back
 * to it. A single change is announced by setData itself, while the view's chosenReplaced signal
 * leads to allChecksChanged, which announces the ticks of all rows.
 */
#include "PreviewTableModel.hpp"

#include "VerandelView.hpp"
#include "Wording.hpp"

namespace verandel {

PreviewTableModel::PreviewTableModel(VerandelView& view, QObject* parent) : QAbstractTableModel(parent), view_(view)
{
    connect(&view_, &VerandelView::chosenReplaced, this, &PreviewTableModel::allChecksChanged);
}

int PreviewTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: only the invisible root has rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : static_cast<int>(view_.previewItems().size());
}

int PreviewTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PreviewTableModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes outside the current items, which would otherwise read past the end of the
    // list below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OrganizationItem& item = view_.previewItems()[static_cast<size_t>(index.row())];
    // Plain display requests are turned into the column's own role, so SizeColumn gives the same
    // text as SizeTextRole. Named roles ignore the column, and a delegate can read any of them
    // from any cell.
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case NameColumn: role = NameRole; break;
        case GroupColumn: role = GroupRole; break;
        case SizeColumn: role = SizeTextRole; break;
        case ModifiedColumn: role = ModifiedTextRole; break;
        default: role = CheckedRole; break;
        }
    }
    switch (role) {
    case NameRole:
        return QString::fromStdString(item.name);
    case GroupRole:
        return QString::fromStdString(item.group);
    case SizeTextRole:
        return Wording::sizeText(item);
    case ModifiedTextRole:
        return Wording::modifiedText(item);
    case IsDirectoryRole:
        return item.isDirectory;
    case ConflictRole:
        return item.conflict;
    case CheckedRole:
        return view_.isChosenRow(index.row());
    default:
        return {};
    }
}

bool PreviewTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != CheckedRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // The view has the last word; if it refuses, no change is announced.
    if (!view_.setChosen(index.row(), value.toBool()))
        return false;
    // Covers the whole row because CheckedRole can be read from each of its columns.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1), {CheckedRole});
    return true;
}

Qt::ItemFlags PreviewTableModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Conflicting items are not editable, in line with their not being movable.
    if (!view_.previewItems()[static_cast<size_t>(index.row())].conflict)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant PreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case CheckColumn: return QStringLiteral("选中");
    case NameColumn: return QStringLiteral("名称");
    case GroupColumn: return QStringLiteral("目标分类");
    case SizeColumn: return QStringLiteral("大小");
    case ModifiedColumn: return QStringLiteral("修改时间");
    default: return {};
    }
}

QHash<int, QByteArray> PreviewTableModel::roleNames() const
{
    // These names are what QML delegates bind to, so renaming one means changing the QML as well.
    return {
        {Qt::DisplayRole, "display"},
        {NameRole, "name"},
        {GroupRole, "group"},
        {SizeTextRole, "sizeText"},
        {ModifiedTextRole, "modifiedText"},
        {IsDirectoryRole, "isDirectory"},
        {ConflictRole, "conflict"},
        {CheckedRole, "checked"},
    };
}

void PreviewTableModel::allChecksChanged()
{
    // An empty table has no valid last index to announce. With 3 rows the range runs from row 0 to
    // row 2 over all columns.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {CheckedRole});
}

} // namespace verandel
