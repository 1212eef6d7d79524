import QtQuick
import QtQuick.Templates as T

// The check box in the window's accent: filled with `tint` when ticked, a ring
// in `tint` when it has keyboard focus, dimmed when disabled. Built on the
// template, with the metrics of a desktop check box: it draws all of itself.
T.CheckBox {
    id: control

    property color tint: Theme.accent

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 6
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
                color: Theme.labelOnAccent
            }
            Rectangle {
                x: 5.4
                y: 7.2
                width: 8
                height: 1.8
                radius: 0.9
                rotation: -50
                color: Theme.labelOnAccent
            }
        }
    }

    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font: control.font
        color: control.palette.windowText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
