import QtQuick
import QtQuick.Controls

// The check box in the window's accent: filled with `tint` when ticked, a ring
// in `tint` when it has keyboard focus, dimmed when disabled.
CheckBox {
    id: control

    property color tint: Theme.accent

    opacity: enabled ? 1 : Theme.disabledOpacity
    // A toggle through the accessibility bus does not emit toggled() by itself;
    // it is made to, so that the owner's handler sees it like a click.
    Accessible.onToggleAction: AccessibleAction.run(control, () => {
        control.toggle()
        control.toggled()
    })

    indicator: Rectangle {
        implicitWidth: 16
        implicitHeight: 16
        x: control.text.length > 0 ? control.leftPadding : control.leftPadding + (control.availableWidth - width) / 2
        y: control.topPadding + (control.availableHeight - height) / 2
        radius: 4
        color: control.checked ? control.tint : Theme.contentBackground
        border.width: control.visualFocus ? 2 : 1
        border.color: control.checked || control.visualFocus ? control.tint : Theme.checkBorder

        // The tick: two strokes, drawn as rectangles so it stays sharp at any scale.
        Item {
            anchors.fill: parent
            visible: control.checked

            Rectangle {
                x: 3.2
                y: 8.2
                width: 4.6
                height: 1.8
                radius: 0.9
                rotation: 45
                color: "white"
            }
            Rectangle {
                x: 5.4
                y: 7.2
                width: 8
                height: 1.8
                radius: 0.9
                rotation: -50
                color: "white"
            }
        }
    }
}
