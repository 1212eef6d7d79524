pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit

// A list of entries, each with its reason: the ones the last apply or restore
// left where they were, the ones a scan skipped, or a batch's entries and
// where each is now. It opens with the keyboard on the list, its first line
// read out, and the arrows, the page keys, Home and End go through it; Tab
// reaches "完成". "完成" and Escape close it.
Sheet {
    id: sheet
    initialFocusItem: list.count > 0 ? list : doneButton

    // Each issue is a map with "name" and "reason".
    property var issues: []
    property string title: qsTr("未移动的项目")
    property color tint: Theme.accent

    width: Math.min(505, roomWidth)
    height: Math.min(340, roomHeight)
    padding: 20

    // Each time it opens, the reading starts at the first line.
    onAboutToShow: list.moveTo(0)

    contentItem: ColumnLayout {
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.title

        Text {
            text: sheet.title
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        KeyboardList {
            id: list
            objectName: "issueList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: sheet.issues
            Accessible.name: sheet.title

            delegate: KeyboardListLine {
                id: row

                required property var modelData

                width: ListView.view.width
                implicitHeight: column.implicitHeight + 14
                Accessible.name: modelData.name
                // A reason may come in a form of its own for screen readers.
                Accessible.description: modelData.spokenReason ?? modelData.reason

                ColumnLayout {
                    id: column
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 3

                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                        color: Theme.primaryText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.modelData.reason
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.captionSize
                        color: Theme.secondaryText
                    }
                }
            }
        }

        RowLayout {
            spacing: Theme.defaultSpacing

            Item { Layout.fillWidth: true }
            GlassButton {
                id: doneButton
                objectName: "doneButton"
                text: qsTr("完成")
                tint: sheet.tint
                Accessible.defaultButton: true
                onClicked: sheet.close()
            }
        }
    }
}
