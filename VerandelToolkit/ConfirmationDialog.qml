import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A confirmation alert: title, message, the confirming action over the cancel
// action. A sheet, so it is open exactly while `presented` is true, and every
// way of closing it (either action, Escape) ends in `dismissed`, after
// `confirmed` when the first action was chosen. It opens with the keyboard on
// the confirming action, so that Return confirms and Escape cancels; only a
// cancel gives the keyboard back to what had it before.
Sheet {
    id: dialog

    property string title
    property string message
    property string confirmText
    property string cancelText: qsTr("取消")
    property color tint: Theme.accent
    signal confirmed()

    // The buttons, so that callers and tests can reach them.
    readonly property alias confirmButton: confirmButton
    readonly property alias cancelButton: cancelButton

    width: 300
    padding: 20
    initialFocusItem: confirmButton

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
        GlassButton {
            id: confirmButton
            prominent: true
            Layout.fillWidth: true
            Layout.topMargin: 18
            text: dialog.confirmText
            tint: dialog.tint
            Accessible.defaultButton: true
            onClicked: {
                // What was confirmed decides where the keyboard goes next. Given
                // back to the control that asked, it could land there again once
                // the work is done, and Return would ask once more.
                dialog.opener = null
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
