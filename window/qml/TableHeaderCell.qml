import QtQuick
import VerandelToolkit

// A column's title in the header above a table.
Rectangle {
    id: headerCell

    required property var model

    implicitHeight: Theme.headerHeight
    color: Theme.contentBackground
    Accessible.role: Accessible.ColumnHeader
    Accessible.name: model.display

    Text {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        verticalAlignment: Text.AlignVCenter
        text: headerCell.model.display
        elide: Text.ElideRight
        font.pixelSize: Theme.calloutSize
        font.weight: Font.Medium
        color: Theme.secondaryText
    }
    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.separator
    }
}
