import QtQuick
import QtQuick.Templates as T

// A toolbar button: its symbol alone, the text serving as its accessible name,
// a tooltip on hover and while the keyboard is on it.
T.AbstractButton {
    id: control

    property string symbol
    property string toolTip
    property color tint: Theme.accent

    implicitWidth: 34
    implicitHeight: Theme.controlHeight
    hoverEnabled: true
    display: T.AbstractButton.IconOnly

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: toolTip
    Accessible.onPressAction: AccessibleAction.run(control, () => control.clicked())

    // Return and Enter press a focused button, as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

    HelpTip {
        text: control.toolTip
        shown: control.hovered || control.visualFocus
    }

    contentItem: Item {
        SymbolIcon {
            anchors.centerIn: parent
            symbol: control.symbol
            size: 17
            color: control.enabled ? control.tint : Theme.disabledText
        }
    }
    background: Rectangle {
        radius: 8
        color: control.down ? Theme.pressedFill : control.hovered ? Theme.hoverFill : "transparent"

        FocusRing {
            shown: control.visualFocus
            parentRadius: parent.radius
            border.color: control.tint
        }
    }
}
