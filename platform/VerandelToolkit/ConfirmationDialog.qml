import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A confirmation alert: title, message, the confirming action over the cancel
// action. It is open exactly while `presented` is true; every way of closing
// it (either action, Escape) ends in `dismissed`, after `confirmed` when the
// first action was chosen.
Popup {
    id: dialog

    property string title
    property string message
    property string confirmText
    property string cancelText: "取消"
    property bool presented
    property color tint: Theme.accent
    signal confirmed()
    signal dismissed()

    // The buttons, so that callers and tests can reach them.
    readonly property alias confirmButton: confirmButton
    readonly property alias cancelButton: cancelButton

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 300
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 20

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onClosed: dismissed()
    onOpened: forceActiveFocus()

    // Keys go to it while it is open. Under Qt 6.8 `focus: true` alone leaves
    // no item with active focus once a focused item of the window has been
    // destroyed, and Escape then reaches nothing; the shortcut closes it
    // whatever holds the focus. Should another part of the window also take
    // Escape as a shortcut, the key arrives as ambiguous.
    Shortcut {
        sequence: "Escape"
        enabled: dialog.opened
        onActivated: dialog.close()
        onActivatedAmbiguously: dialog.close()
    }

    Overlay.modal: Rectangle { color: Theme.modalDimmer }

    background: Rectangle {
        radius: 16
        color: Theme.dialogBackground
        border.width: 1
        border.color: Theme.popupBorder
    }

    contentItem: ColumnLayout {
        spacing: 0
        Accessible.role: Accessible.AlertMessage
        Accessible.name: dialog.title
        Accessible.description: dialog.message

        Text {
            Layout.fillWidth: true
            text: dialog.title
            font.pixelSize: Theme.bodySize + 1
            font.weight: Font.Bold
            color: Theme.primaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: dialog.message
            font.pixelSize: Theme.calloutSize
            color: Theme.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 1.15
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ProminentGlassButton {
            id: confirmButton
            Layout.fillWidth: true
            Layout.topMargin: 18
            text: dialog.confirmText
            tint: dialog.tint
            onClicked: {
                dialog.confirmed()
                dialog.close()
            }
        }
        GlassButton {
            id: cancelButton
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: dialog.cancelText
            tint: Theme.primaryText
            onClicked: dialog.close()
        }
    }
}
