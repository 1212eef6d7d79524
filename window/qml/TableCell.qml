import QtQuick
import QtQuick.Controls
import VerandelToolkit

// The ground of one table cell: the row's background (alternating when asked,
// tinted when the row is selected) and the tap that selects the row. A Ctrl-tap
// on the selected row clears the selection, as in the desktop's own tables.
// `toolTip`, when set, shows while the pointer rests on the cell, and while
// the row is current if `toolTipWhenCurrent`. The cell that `speaksForRow`
// is reported to assistive technologies as focused while its row is current
// and the table has the keyboard, so that a screen reader says which row that is.
Rectangle {
    id: cell

    required property int row
    property bool selected
    property bool alternating
    property color tint: Theme.accent
    property alias hovered: hover.hovered
    property string toolTip
    property bool toolTipWhenCurrent: false
    property bool speaksForRow: false
    readonly property bool current: selected && (TableView.view?.activeFocus ?? false)
    signal selectRequested()
    signal clearRequested()

    implicitHeight: Theme.rowHeight
    color: selected ? Qt.rgba(tint.r, tint.g, tint.b, Theme.selectedRowOpacity)
                    : alternating && row % 2 === 1 ? Theme.alternateRow : Theme.contentBackground
    clip: true
    ToolTip.visible: toolTip.length > 0 && (hovered || (current && toolTipWhenCurrent))
    ToolTip.text: toolTip
    ToolTip.delay: 600

    Accessible.focused: speaksForRow && current
    onCurrentChanged: if (speaksForRow && current) AccessibleFocus.report(cell)
    Component.onCompleted: if (speaksForRow && current) AccessibleFocus.report(cell)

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
