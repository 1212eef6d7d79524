#pragma once

// The rows, columns and column headers of a Qt Quick TableView, told to
// assistive technologies, which Qt Quick leaves out: its table reads as a
// bare list of the cells it happens to have made. An item's interface
// (QuickControl) offers these while the item is a TableView that declares the
// table role, or a cell of one that declares the cell role: an item's
// interface is made before its role is set, so it asks each time.

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QQuickItem>

namespace verandel::AccessibleStates {

// A TableView's table: its model's rows and columns, its column headers from
// the model, its header cells from its `columnHeaderView`, its selected row
// from its `selectedRow`. A TableView makes cells only for the rows in view;
// a cell asked for that it has not made is a stand-in with the model's text,
// never nothing, since Qt 6.4's accessibility bus reads some answers about a
// cell without checking that there is one.
class ItemTable : public QAccessibleTableInterface {
public:
    explicit ItemTable(QQuickItem* item) : table_(item) {}
    ~ItemTable() override;
    ItemTable(const ItemTable&) = delete;
    ItemTable& operator=(const ItemTable&) = delete;

    // Whether `item` is a TableView that says it is a table.
    static bool isTable(const QQuickItem* item);

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return selectedRowCount() * columnCount(); }
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    // The window selects through its own state, from the keyboard or a tap.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    QAccessibleInterface* detachedCell(int row, int column) const;
    void forgetDetachedCells() const;

    QPointer<QQuickItem> table_;
    mutable QHash<quint64, QAccessible::Id> detached_;
};

// A cell of a TableView: its `row`, its `column`, whether it is `selected`,
// and its column's header cell.
class ItemTableCell : public QAccessibleTableCellInterface {
public:
    explicit ItemTableCell(QQuickItem* item) : cell_(item) {}

    // Whether `item` is a cell of a TableView that says it is a cell.
    static bool isCell(const QQuickItem* item);

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QQuickItem* tableItem() const;

    QPointer<QQuickItem> cell_;
};

} // namespace verandel::AccessibleStates
