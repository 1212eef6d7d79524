import QtQuick
import VerandelToolkit

// The outline of a table's selected row, drawn over its cells in the accent.
// The wash of the row's ground sets it only faintly apart from the rows
// around it; the outline reaches 3:1 against them, in either palette. It lies
// on the table's viewport, over the content, which scrolls under it: an item
// of the table's own content besides its cells is not drawn.
Rectangle {
    id: outline

    required property TableView table
    property int row: -1

    parent: table
    visible: row >= 0 && row < table.rows
    x: table.originX - table.contentX
    y: table.originY - table.contentY + row * Theme.rowHeight
    z: 1
    width: table.contentWidth
    height: Theme.rowHeight
    radius: 3
    color: "transparent"
    border.width: Theme.selectedRowOutline
    border.color: Theme.accent
    Accessible.ignored: true
}
