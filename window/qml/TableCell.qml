import QtQuick
import VerandelToolkit

// The ground of one table cell: the row's background (alternating when asked,
// tinted when the row is selected) and the tap that selects the row. A Ctrl-tap
// on the selected row clears the selection, as in the desktop's own tables.
// `toolTip`, when set, shows while the pointer rests on the cell, and while
// the row is current if `toolTipWhenCurrent`. The cell that `speaksForRow`
// is reported to assistive technologies as focused while its row is current
// and the table has the keyboard, so that a screen reader says which row that is.
// Every cell is a table cell to them, at its row and column; one whose
// action cannot be taken now (a tick that cannot change) reads disabled
// while not `available`.
Rectangle {
    id: cell

    required property int row
    required property int column
    property bool selected
    property bool alternating
    property color tint: Theme.accent
    property alias hovered: hover.hovered
    property string toolTip
    property bool toolTipWhenCurrent: false
    property bool speaksForRow: false
    property bool available: true
    readonly property bool current: selected && (TableView.view?.activeFocus ?? false)
    signal selectRequested()
    signal clearRequested()

    // Whether the tooltip is on screen, once its delay has passed.
    readonly property alias toolTipShown: tip.visibleTip

    implicitHeight: Theme.rowHeight
    color: "transparent"
    // Not selectable to screen readers: the keyboard's row is the selected
    // one, and a reader that hears every other cell as "not selected" says
    // so of each.
    Accessible.role: Accessible.Cell
    Accessible.selected: selected

    HelpTip {
        id: tip
        overParent: true
        text: cell.toolTip
        shown: cell.hovered || (cell.current && cell.toolTipWhenCurrent)
    }

    // The row's ground reaches one pixel into the next cell: at a fractional
    // scale, cells that meet between two device pixels would otherwise leave a
    // hairline seam across a selected row. The table clips the last one.
    Rectangle {
        objectName: "ground"
        anchors.fill: parent
        anchors.rightMargin: -1
        // Opaque, so that the pixel where two cells overlap is no darker.
        color: cell.selected ? Qt.tint(Theme.contentBackground, Qt.rgba(cell.tint.r, cell.tint.g, cell.tint.b, Theme.selectedRowOpacity))
                             : cell.alternating && cell.row % 2 === 1 ? Theme.alternateRow : Theme.contentBackground
        Accessible.ignored: true
    }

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
