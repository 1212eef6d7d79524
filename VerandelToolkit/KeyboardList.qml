import QtQuick
import QtQuick.Controls

// A list that takes the keyboard: Up and Down move the current line, Page Up
// and Page Down by a screenful, Home and End to the ends, and the current line
// is always in view. Its lines (KeyboardListLine) say which one is current to
// assistive technologies, as the focused object, while the list has the keyboard.
ListView {
    id: list

    // The lines a page key moves by: as many as the view shows of the current one.
    readonly property int pageLines: Math.max(1, Math.floor(height / Math.max(1, currentItem ? currentItem.height : Theme.rowHeight)) - 1)

    function moveTo(index: int) {
        if (count > 0)
            currentIndex = Math.max(0, Math.min(count - 1, index))
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // An empty list is no stop on the way through with Tab; one emptied while
    // it has the keyboard stays one until the keyboard leaves.
    activeFocusOnTab: count > 0 || activeFocus
    keyNavigationEnabled: true
    highlightMoveDuration: 0
    currentIndex: 0
    Accessible.role: Accessible.List

    ScrollBar.vertical: ScrollBar { }

    onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)

    Keys.onPressed: event => {
        switch (event.key) {
        case Qt.Key_PageUp: moveTo(currentIndex - pageLines); break
        case Qt.Key_PageDown: moveTo(currentIndex + pageLines); break
        case Qt.Key_Home: moveTo(0); break
        case Qt.Key_End: moveTo(count - 1); break
        default: return
        }
        event.accepted = true
    }
}
