pragma ComponentBehavior: Bound
import QtQuick
import VerandelToolkit

// A segmented picker: one segment per label, the segment at `currentIndex`
// raised. It shows the selection it is given and reports clicks, and the Left
// and Right keys when it has the keyboard focus, through `activated`; the owner
// decides what is selected.
Rectangle {
    id: picker

    property string title
    property var model: []
    property int currentIndex: -1
    property color tint: Theme.accent
    signal activated(int index)

    implicitWidth: segments.implicitWidth + 4
    implicitHeight: Theme.controlHeight
    radius: height / 2
    color: Theme.trackFill
    border.width: 1
    border.color: Theme.trackBorder
    opacity: enabled ? 1 : Theme.disabledOpacity
    activeFocusOnTab: true

    Keys.onLeftPressed: if (currentIndex > 0) activated(currentIndex - 1)
    Keys.onRightPressed: if (currentIndex < model.length - 1) activated(currentIndex + 1)

    Accessible.role: Accessible.PageTabList
    Accessible.name: title

    Row {
        id: segments
        anchors.centerIn: parent
        height: parent.height - 4

        Repeater {
            model: picker.model

            Rectangle {
                id: segment

                required property int index
                required property string modelData
                readonly property bool selected: index === picker.currentIndex
                // While the picker has the keyboard, its selected segment is
                // the focused object to screen readers: Left and Right are
                // heard as the page they switch to, and where-am-I names it.
                readonly property bool current: selected && picker.activeFocus

                width: Math.max(84, label.implicitWidth + 28)
                height: segments.height
                radius: height / 2
                color: selected ? Theme.segmentFill : (area.containsMouse ? Theme.segmentHoverFill : "transparent")
                border.width: selected ? 1 : 0
                border.color: Theme.segmentBorder

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.selectable: true
                Accessible.selected: selected
                Accessible.onPressAction: AccessibleAction.run(segment, () => picker.activated(segment.index))
                Accessible.focused: current
                onCurrentChanged: if (current) AccessibleFocus.report(segment)

                Text {
                    id: label
                    anchors.centerIn: parent
                    text: segment.modelData
                    font.pixelSize: Theme.bodySize
                    font.weight: segment.selected ? Font.DemiBold : Font.Normal
                    color: segment.selected ? picker.tint : Theme.primaryText
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: picker.enabled
                    onClicked: picker.activated(segment.index)
                }
            }
        }
    }

    FocusRing {
        shown: picker.activeFocus
        parentRadius: picker.radius
        border.color: picker.tint
    }
}
