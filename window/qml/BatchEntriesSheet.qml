pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// "查看项目": a batch's entries, each with its category folder and where it is
// now, and "放回原处" for the chosen ones, through the undo's question. It
// opens with the keyboard on the list, its first line read out; the arrows,
// the page keys, Home and End go through it, Space and Ctrl-click choose more
// than one line; Tab reaches "放回原处" and "完成". "完成" and Escape close it.
Sheet {
    id: sheet
    initialFocusItem: list.count > 0 ? list : doneButton

    required property VerandelView view
    property string title
    readonly property var entries: view.history.entries
    // The chosen rows; a new reading of the entries chooses none.
    property var chosenRows: []
    // The chosen entries that are not back in place, by name.
    readonly property var restorable: chosenRows.filter(row => row < entries.length && entries[row].place !== "original-place")
                                                .map(row => entries[row].name)

    function toggle(row: int) {
        const at = chosenRows.indexOf(row)
        chosenRows = at >= 0 ? chosenRows.filter(chosen => chosen !== row) : chosenRows.concat([row])
    }

    width: 505
    height: 340
    padding: 20

    onEntriesChanged: chosenRows = []
    // Each time it opens, the reading starts at the first line.
    onAboutToShow: {
        chosenRows = []
        list.moveTo(0)
    }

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

        PickList {
            id: list
            objectName: "issueList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: sheet.entries
            chosenRows: sheet.chosenRows
            Accessible.name: sheet.title
            onChooseOnlyRequested: row => sheet.chosenRows = [row]
            onToggleRequested: row => sheet.toggle(row)
            onChooseAllRequested: sheet.chosenRows = sheet.entries.map((entry, row) => row)

            delegate: PickLine {
                id: row

                required property var modelData

                width: ListView.view.width
                implicitHeight: column.implicitHeight + 14
                Accessible.name: modelData.name
                Accessible.description: modelData.spokenReason ?? modelData.reason

                ColumnLayout {
                    id: column
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.leftMargin: row.contentInset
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
                objectName: "restoreEntriesButton"
                text: qsTr("放回原处")
                symbol: "arrow.uturn.backward"
                enabled: sheet.restorable.length > 0
                Accessible.description: qsTr("只把选中的项目移回整理前的位置")
                onClicked: sheet.view.history.find.requestRestoreOfEntries(sheet.view.history.entriesBatch, sheet.restorable)
            }
            GlassButton {
                id: doneButton
                objectName: "doneButton"
                text: qsTr("完成")
                Accessible.defaultButton: true
                onClicked: sheet.close()
            }
        }
    }
}
