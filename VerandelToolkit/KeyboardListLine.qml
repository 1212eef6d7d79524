import QtQuick
import VerandelToolkit

// One line of a KeyboardList: its ground, alternating, washed and outlined in
// the accent while it is the current line, and a tap that makes it so. The
// current line is reported to assistive technologies as focused while the list
// has the keyboard, with the line's accessible name and description, so that a
// screen reader reads each line as the arrows reach it.
Rectangle {
    id: line

    required property int index
    readonly property bool current: ListView.isCurrentItem
    // The line itself has the keyboard, not a button on it.
    readonly property bool focused: current && (Window.activeFocusItem === line || Window.activeFocusItem === ListView.view)

    radius: 6
    color: focused ? Qt.tint(Theme.contentBackground, Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, Theme.selectedRowOpacity))
                   : index % 2 === 0 ? Theme.contentBackground : Theme.alternateRow
    border.width: focused ? Theme.selectedRowOutline : 0
    border.color: Theme.accent

    Accessible.role: Accessible.ListItem
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.focused: focused
    onFocusedChanged: if (focused) AccessibleFocus.report(line)

    TapHandler {
        onTapped: line.ListView.view.currentIndex = line.index
    }
}
