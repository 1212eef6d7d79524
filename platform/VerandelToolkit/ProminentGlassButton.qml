import QtQuick
import QtQuick.Controls

// The emphasised button: a pill filled with `tint`, white label and symbol.
Button {
    id: control

    property string symbol
    property color tint: Theme.accent

    implicitHeight: Theme.controlHeight
    leftPadding: 14
    rightPadding: 14
    topPadding: 4
    bottomPadding: 4
    spacing: 6
    hoverEnabled: true
    opacity: enabled ? 1 : Theme.disabledOpacity
    font.pixelSize: Theme.bodySize
    font.weight: Font.DemiBold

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
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: "white"
                visible: text.length > 0
            }
        }
    }

    background: Rectangle {
        implicitWidth: 28
        implicitHeight: Theme.controlHeight
        radius: height / 2
        color: control.down ? Qt.darker(control.tint, 1.18) : control.hovered ? Qt.lighter(control.tint, 1.08) : control.tint
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.22)

        // A soft highlight on the upper half gives the filled pill its glass sheen.
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
            height: parent.height / 2
            radius: parent.radius
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.22) }
                GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
        }
        FocusRing {
            shown: control.visualFocus
            parentRadius: parent.radius
            border.color: control.tint
        }
    }
}
