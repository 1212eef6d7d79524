import QtQuick
import QtQuick.Controls

// The translucent button: a glass pill, its label and symbol in `tint`.
Button {
    id: control

    property string symbol
    property color tint: Theme.accent

    implicitHeight: Theme.controlHeight
    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    spacing: 6
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    font.pixelSize: Theme.bodySize
    font.weight: Font.Medium

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: AccessibleAction.run(control, () => control.clicked())

    // The label sits in the middle however wide the button is made.
    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            id: label
            anchors.centerIn: parent
            spacing: control.symbol.length > 0 && control.text.length > 0 ? control.spacing : 0

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: control.symbol.length > 0
                symbol: control.symbol
                size: 15
                color: control.tint
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.tint
                visible: text.length > 0
            }
        }
    }

    background: GlassMaterial {
        implicitWidth: 28
        implicitHeight: Theme.controlHeight
        radius: height / 2
        tint: control.tint
        tintOpacity: control.down ? 0.24 : control.hovered ? 0.16 : 0.1
        color: control.down ? Theme.buttonPressedFill : Theme.buttonFill
        border.color: Theme.buttonBorder

        FocusRing {
            shown: control.visualFocus
            parentRadius: parent.radius
            border.color: control.tint
        }
    }
}
