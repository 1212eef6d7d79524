import QtQuick
import VerandelToolkit

// One line of a PickList: a KeyboardListLine that shows, and says, whether it
// is chosen, with a check mark beside a wash so that more than colour tells it.
// A click chooses it alone, a Ctrl-click adds or takes it away.
KeyboardListLine {
    id: line

    readonly property var pickList: ListView.view
    readonly property bool chosen: pickList ? pickList.isChosen(index) : false
    // Where the line's own content starts, after the check mark.
    readonly property int contentInset: 30

    Accessible.selected: chosen

    Rectangle {
        anchors.fill: parent
        radius: line.radius
        visible: line.chosen
        color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, Theme.selectedRowOpacity)
        Accessible.ignored: true
    }
    SymbolIcon {
        objectName: "chosenMark"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: line.chosen
        symbol: "checkmark.circle.fill"
        size: Theme.bodySize + 2
        color: Theme.accent
        Accessible.ignored: true
    }

    Item {
        anchors.fill: parent
        TapHandler {
            id: tap
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: {
                const list = line.pickList
                if (!list)
                    return
                list.forceActiveFocus(Qt.MouseFocusReason)
                if (tap.point.modifiers & Qt.ControlModifier) {
                    list.movingOnly = true
                    list.currentIndex = line.index
                    list.movingOnly = false
                    list.toggleRequested(line.index)
                } else {
                    list.currentIndex = line.index
                    list.chooseOnlyRequested(line.index)
                }
            }
        }
    }
}
