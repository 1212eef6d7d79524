import QtQuick
import QtQuick.Controls
import VerandelToolkit

// The ground of one table cell: the row's background (alternating when asked,
// tinted when the row is selected) and the tap that selects the row. A Ctrl-tap
// on the selected row clears the selection, as in the desktop's own tables.
// `toolTip`, when set, shows while the pointer rests on the cell.
Rectangle {
    id: cell

    required property int row
    property bool selected
    property bool alternating
    property color tint: Theme.accent
    property alias hovered: hover.hovered
    property string toolTip
    signal selectRequested()
    signal clearRequested()

    implicitHeight: Theme.rowHeight
    color: selected ? Qt.rgba(tint.r, tint.g, tint.b, Theme.selectedRowOpacity)
                    : alternating && row % 2 === 1 ? Theme.alternateRow : Theme.contentBackground
    clip: true
    ToolTip.visible: hovered && toolTip.length > 0
    ToolTip.text: toolTip
    ToolTip.delay: 600

    HoverHandler {
        id: hover
    }
    TapHandler {
        acceptedModifiers: Qt.NoModifier
        onTapped: cell.selectRequested()
    }
    TapHandler {
        acceptedModifiers: Qt.ControlModifier
        onTapped: cell.selected ? cell.clearRequested() : cell.selectRequested()
    }
}
