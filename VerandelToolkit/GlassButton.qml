import QtQuick
import QtQuick.Templates as T

// The window's pill button: translucent glass with its label and symbol in
// `tint`, or, `prominent`, filled with `tint` under a label in the colour that
// reads on it. Disabled, it loses the tint altogether. Built on the
// template rather than the style's button: it draws all of itself, and a window
// of them need not make the style's parts only to replace them.
T.Button {
    id: control

    property string symbol
    property color tint: Theme.accent
    property bool prominent: false
    readonly property color labelColor: !enabled ? Theme.disabledText : prominent ? Theme.labelOnAccent : tint

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.controlHeight
    leftPadding: prominent ? 14 : 12
    rightPadding: prominent ? 14 : 12
    topPadding: 4
    bottomPadding: 4
    spacing: 6
    hoverEnabled: true
    font.pixelSize: Theme.bodySize
    font.weight: prominent ? Font.DemiBold : Font.Medium

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: AccessibleAction.run(control, () => control.clicked())

    // Return and Enter press a focused button, as Space does.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()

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
                color: control.labelColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: control.labelColor
                visible: text.length > 0
            }
        }
    }

    background: Rectangle {
        implicitWidth: 28
        implicitHeight: Theme.controlHeight
        radius: height / 2
        color: !control.enabled ? Theme.disabledFill
               : control.prominent
               ? (control.down ? Qt.darker(control.tint, 1.18) : control.hovered ? Qt.lighter(control.tint, 1.08) : control.tint)
               : (control.down ? Theme.buttonPressedFill : Theme.buttonFill)
        border.width: 1
        border.color: control.prominent && control.enabled ? Qt.rgba(1, 1, 1, 0.22) : Theme.buttonBorder
        Accessible.ignored: true

        // Glass: the frosted base washed with the tint.
        Rectangle {
            readonly property real tintOpacity: control.down ? 0.24 : control.hovered ? 0.16 : Theme.buttonTintOpacity

            visible: !control.prominent && control.enabled
            anchors.fill: parent
            radius: parent.radius
            color: Qt.rgba(control.tint.r, control.tint.g, control.tint.b, tintOpacity)
            border.width: 1
            border.color: Qt.rgba(control.tint.r, control.tint.g, control.tint.b, Math.min(1, tintOpacity * 1.4))
        }
        // A soft highlight on the upper half gives the filled pill its glass sheen.
        Rectangle {
            visible: control.prominent && control.enabled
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
