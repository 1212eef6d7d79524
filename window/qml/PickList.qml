import QtQuick
import VerandelToolkit

// A KeyboardList whose lines can be chosen, several at once: the arrows and a
// click choose the line they reach alone, Space and a Ctrl-click add or take
// away the current one, Ctrl with an arrow moves without choosing, and Ctrl+A
// chooses every line; Up on the first line leaves it, for the control above.
// Which lines are chosen is its owner's: `chosenRows` comes in, the requests
// go out. Lines are PickLine.
KeyboardList {
    id: list

    // The chosen rows, as numbers.
    property var chosenRows: []

    signal chooseOnlyRequested(int row)
    signal toggleRequested(int row)
    signal chooseAllRequested()
    // Up on the first line: the control above may take the keyboard.
    signal leftAtTop()

    function isChosen(row: int): bool {
        return list.chosenRows.indexOf(row) >= 0
    }

    // Moved by Ctrl with an arrow: the current line changes, the choice stays.
    property bool movingOnly: false

    // Reached with the keyboard while nothing is chosen, the current line is.
    onActiveFocusChanged: if (activeFocus && chosenRows.length === 0 && currentIndex >= 0) chooseOnlyRequested(currentIndex)
    onCurrentIndexChanged: {
        if (activeFocus && !movingOnly && currentIndex >= 0)
            chooseOnlyRequested(currentIndex)
    }

    Keys.onSpacePressed: event => {
        if (currentIndex >= 0)
            toggleRequested(currentIndex)
        event.accepted = true
    }
    Keys.onShortcutOverride: event => {
        if (event.matches(StandardKey.SelectAll))
            event.accepted = true
    }
    Keys.onUpPressed: event => {
        if (currentIndex <= 0 && !(event.modifiers & Qt.ControlModifier)) {
            leftAtTop()
            return
        }
        movingOnly = (event.modifiers & Qt.ControlModifier) !== 0
        moveTo(currentIndex - 1)
        movingOnly = false
    }
    Keys.onDownPressed: event => {
        movingOnly = (event.modifiers & Qt.ControlModifier) !== 0
        moveTo(currentIndex + 1)
        movingOnly = false
    }
    Keys.onReleased: event => {
        if (event.matches(StandardKey.SelectAll)) {
            chooseAllRequested()
            event.accepted = true
        }
    }
}
