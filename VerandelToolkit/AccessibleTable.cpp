/*
 * Presents a TableView as a table of its model's full size, although only some of its cells exist
 * as items. ItemTable takes counts and column titles from the model, and its cellAt() returns the
 * interface of a made cell or else a DetachedCell that reads the model directly. ItemTableCell
 * works the other way, from a cell item up through its parents to the table. Detached cells are
 * registered with QAccessible and remembered by id in detached_, which the table empties when it
 * grows to its cap and when it is destroyed.
 */
#include "AccessibleTable.hpp"

#include <QAbstractItemModel>
#include <QQuickWindow>
#include <QtQuick/private/qquickaccessibleattached_p.h>

namespace verandel::AccessibleStates {
namespace {

QAccessible::Role declaredRole(const QQuickItem* item)
{
    // An item that declares nothing through Accessible has no attached object and counts as having
    // no role.
    const QQuickAccessibleAttached* attached = QQuickAccessibleAttached::attachedProperties(item);
    return attached ? attached->role() : QAccessible::NoRole;
}

bool isTableView(const QQuickItem* item)
{
    // The class is matched by name along the inheritance chain, so types derived from TableView
    // pass as well.
    return item != nullptr && item->inherits("QQuickTableView");
}

QAbstractItemModel* modelOf(const QQuickItem* table)
{
    // A model of another kind, such as a plain number, gives null, which the callers treat as an
    // empty table.
    return table ? qobject_cast<QAbstractItemModel*>(table->property("model").value<QObject*>()) : nullptr;
}

// The cell a TableView has made at (row, column), if it has.
QQuickItem* madeCell(QQuickItem* table, int row, int column)
{
    // itemAtCell takes a point with the column as x, so row 3, column 1 is asked for as QPoint(1,
    // 3). The result stays null if the call fails or the view has no such cell.
    QQuickItem* cell = nullptr;
    if (table != nullptr)
        QMetaObject::invokeMethod(table, "itemAtCell", Qt::DirectConnection, Q_RETURN_ARG(QQuickItem*, cell),
                                  Q_ARG(QPoint, QPoint(column, row)));
    return cell;
}

// The table's header cell over `column`, as its header view has made it.
QList<QAccessibleInterface*> headerCellsOf(QQuickItem* table, int column)
{
    QQuickItem* header = table ? table->property("columnHeaderView").value<QQuickItem*>() : nullptr;
    // The header view is itself a table with a single row, hence row 0. Without a header view, or
    // with that cell not made, the list is empty.
    if (QQuickItem* cell = madeCell(header, 0, column)) {
        if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(cell))
            return {interface};
    }
    return {};
}

bool isSelectedRow(const QQuickItem* table, int row)
{
    // The check on `row` keeps an unknown row of -1 from matching a `selectedRow` of -1. The table
    // must declare `selectedRow`, because a missing property converts to 0, a real row.
    return table != nullptr && row >= 0 && table->property("selectedRow").toInt() == row;
}

// A cell the TableView has not made (its row is out of view): the model's
// text, off screen. Its table's interface owns it.
class DetachedCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Only the position is stored, so the cell shows whatever the model holds there when it is
    // asked.
    DetachedCell(QQuickItem* table, int row, int column) : table_(table), row_(row), column_(column) {}

    bool isValid() const override
    {
        // The model may shrink while the cell is still registered: a cell at row 9 is valid with
        // ten rows and no longer with nine.
        const QAbstractItemModel* model = modelOf(table_);
        return model != nullptr && row_ < model->rowCount() && column_ < model->columnCount();
    }
    // There is no QObject by which Qt could find this interface, so ItemTable::detachedCell()
    // registers it by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_ ? static_cast<QWindow*>(table_->window()) : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text textType) const override
    {
        const QVariant shown = display();
        // A tick's value is reported through state(); as a name it would be read out as "true" or
        // "false".
        return textType == QAccessible::Name && shown.typeId() != QMetaType::Bool ? shown.toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // There is no item to measure, and the empty rectangle agrees with the offscreen state.
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.offscreen = true;
        state.selectable = true;
        state.selected = isSelected();
        // A column of ticks has them as its data.
        if (const QVariant shown = display(); shown.typeId() == QMetaType::Bool) {
            state.checkable = true;
            state.checked = shown.toBool();
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isSelectedRow(table_, row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return headerCellsOf(table_, column_); }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_ ? QAccessible::queryAccessibleInterface(table_) : nullptr; }

private:
    QVariant display() const
    {
        const QAbstractItemModel* model = modelOf(table_);
        return model ? model->data(model->index(row_, column_)) : QVariant();
    }

    QPointer<QQuickItem> table_;
    int row_;
    int column_;
};

} // namespace

ItemTable::~ItemTable()
{
    // No QObject's destruction would remove these cells from Qt's registry, so the table has to do
    // it.
    forgetDetachedCells();
}

bool ItemTable::isTable(const QQuickItem* item)
{
    // Qt's header views derive from TableView too, so the class alone does not make an item a
    // table; it must also declare the role.
    return isTableView(item) && declaredRole(item) == QAccessible::Table;
}

QAccessibleInterface* ItemTable::cellAt(int row, int column) const
{
    // Null is returned only for a position outside the model; inside it there is always a made or
    // a detached cell.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    if (QQuickItem* cell = madeCell(table_, row, column)) {
        if (QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(cell))
            return interface;
    }
    return detachedCell(row, column);
}

QList<QAccessibleInterface*> ItemTable::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    // At most one row is selected, so a table with five columns gives five cells, in column order,
    // in step with selectedCellCount().
    for (const int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column)
            cells.append(cellAt(row, column));
    }
    return cells;
}

QString ItemTable::columnDescription(int column) const
{
    const QAbstractItemModel* model = modelOf(table_);
    return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
}

int ItemTable::columnCount() const
{
    const QAbstractItemModel* model = modelOf(table_);
    return model ? model->columnCount() : 0;
}

int ItemTable::rowCount() const
{
    const QAbstractItemModel* model = modelOf(table_);
    return model ? model->rowCount() : 0;
}

QList<int> ItemTable::selectedRows() const
{
    // The selection can outlast the rows it pointed to: a `selectedRow` of 4 in a model that now
    // has three rows counts as no selection.
    const int row = table_ ? table_->property("selectedRow").toInt() : -1;
    return row >= 0 && row < rowCount() ? QList<int>{row} : QList<int>{};
}

bool ItemTable::isRowSelected(int row) const
{
    return isSelectedRow(table_, row);
}

QAccessibleInterface* ItemTable::detachedCell(int row, int column) const
{
    // The row fills the upper 32 bits and the column the lower ones, so positions never share a
    // key: row 2, column 3 gives 2 * 4294967296 + 3 = 8589934595.
    const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
    if (const auto found = detached_.constFind(key); found != detached_.constEnd()) {
        // An id whose interface is gone from the registry gives null; a new cell then replaces the
        // entry below.
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*found))
            return cell;
    }
    // A reader walking a long table out of view does not pile them up.
    constexpr qsizetype cap = 4096;
    // Emptying must come before the new cell is made, or the cell about to be returned would be
    // deleted with the rest.
    if (detached_.size() >= cap)
        forgetDetachedCells();
    auto* cell = new DetachedCell(table_, row, column);
    // Registration hands the cell to QAccessible, which deletes it when its id is given up; it
    // must not be deleted directly.
    detached_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

void ItemTable::forgetDetachedCells() const
{
    // Each call destroys the interface behind the id, so the ids are useless afterwards and are
    // cleared together.
    for (const QAccessible::Id id : std::as_const(detached_))
        QAccessible::deleteAccessibleInterface(id);
    detached_.clear();
}

bool ItemTableCell::isCell(const QQuickItem* item)
{
    // The cell's parent is the view's content item, and the view is one step further up. A
    // checkbox role is accepted because a column of ticks has check boxes as its cells.
    const QQuickItem* content = item ? item->parentItem() : nullptr;
    const QAccessible::Role role = declaredRole(item);
    return content != nullptr && isTableView(content->parentItem())
           && (role == QAccessible::Cell || role == QAccessible::CheckBox);
}

bool ItemTableCell::isSelected() const
{
    return cell_ && cell_->property("selected").toBool();
}

QList<QAccessibleInterface*> ItemTableCell::columnHeaderCells() const
{
    // Once the cell item is gone, the table is null and the column -1, which yields an empty list.
    return headerCellsOf(tableItem(), columnIndex());
}

int ItemTableCell::columnIndex() const
{
    // The number comes from the cell's own `column` property, which therefore has to follow the
    // cell when the view reuses it elsewhere.
    return cell_ ? cell_->property("column").toInt() : -1;
}

int ItemTableCell::rowIndex() const
{
    return cell_ ? cell_->property("row").toInt() : -1;
}

QAccessibleInterface* ItemTableCell::table() const
{
    QQuickItem* view = tableItem();
    return view ? QAccessible::queryAccessibleInterface(view) : nullptr;
}

QQuickItem* ItemTableCell::tableItem() const
{
    // A TableView's cells are the children of its content item.
    QQuickItem* content = cell_ ? cell_->parentItem() : nullptr;
    // A cell taken out of the view has no parent to follow, and then reports neither a table nor
    // header cells.
    return content ? content->parentItem() : nullptr;
}

} // namespace verandel::AccessibleStates
