pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// "查找移动过的文件": a field whose text finds the entries of every batch as
// the person types, and, while it holds one, the matches with their run and
// where each is now, what the find came to, and "定位文件" and "放回原处" for
// the chosen ones. Down goes from the field to the list and Up on its first
// line back to the field; Escape empties the field; what the find came to is
// spoken as it shows.
ColumnLayout {
    id: finder

    required property VerandelView view
    readonly property FindState find: view.history.find
    // The field holds a text: the matches take the place of the batches.
    readonly property bool active: find.query.trim().length > 0

    function takeFocus() {
        if (finder.active && list.count > 0)
            list.forceActiveFocus(Qt.TabFocusReason)
        else
            field.forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 8
    // Back on the page with a text in the field: the matches are found anew.
    Component.onCompleted: if (finder.active) finder.find.search()

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.defaultSpacing

        TextField {
            id: field
            objectName: "findField"
            Layout.fillWidth: true
            placeholderText: qsTr("查找移动过的文件")
            text: finder.find.query
            selectByMouse: true
            Accessible.name: qsTr("查找移动过的文件")
            Accessible.searchEdit: true
            Accessible.description: qsTr("输入文件名的一部分，或 *.pdf 这样的模式，在每次整理中查找")
            // Typing never waits for work: the find gives way, the field stays.
            onTextEdited: finder.find.query = text
            onAccepted: finder.find.search()
            Keys.onDownPressed: if (list.count > 0) list.forceActiveFocus(Qt.TabFocusReason)
            Keys.onEscapePressed: event => {
                if (text.length > 0) {
                    finder.find.query = ""
                    event.accepted = true
                } else {
                    event.accepted = false
                }
            }
        }
        SmallSpinner {
            objectName: "findSpinner"
            Layout.alignment: Qt.AlignVCenter
            visible: finder.find.searching
        }
    }

    Text {
        id: summary
        objectName: "findSummary"
        Layout.fillWidth: true
        visible: finder.active && text.length > 0
        text: finder.find.summary
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.calloutSize
        color: Theme.secondaryText
        Accessible.role: Accessible.StaticText
        Accessible.name: text

        // What the find came to, said once it shows, as the banner is.
        Item {
            id: announcement
            objectName: "findAnnouncement"
            parent: summary.Window.contentItem ?? summary
            width: 0
            height: 0
            visible: false
            Accessible.role: Accessible.Notification
            Accessible.name: summary.text

            AccessibleNotice {
                item: announcement
                text: finder.active && !finder.find.searching ? summary.text : ""
            }
        }
    }

    PickList {
        id: list
        objectName: "matchList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: finder.active
        model: finder.find.matches
        chosenRows: finder.find.selectedRows
        Accessible.name: qsTr("找到的项目")
        onChooseOnlyRequested: row => finder.find.selectOnly(row)
        onToggleRequested: row => finder.find.setRowSelected(row, !list.isChosen(row))
        onLeftAtTop: field.forceActiveFocus(Qt.TabFocusReason)
        onChooseAllRequested: {
            for (let row = 0; row < list.count; ++row)
                finder.find.setRowSelected(row, true)
        }

        delegate: PickLine {
            id: match

            required property var modelData

            width: ListView.view.width
            implicitHeight: column.implicitHeight + 12
            Accessible.name: modelData.name
            Accessible.description: modelData.description

            ColumnLayout {
                id: column
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: match.contentInset
                anchors.rightMargin: 10
                spacing: 2

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.defaultSpacing
                    Text {
                        Layout.fillWidth: true
                        text: match.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: Theme.bodySize
                        font.weight: Font.Medium
                        color: Theme.primaryText
                    }
                    Text {
                        objectName: "whereText"
                        text: match.modelData.where
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionSize
                        font.weight: Font.DemiBold
                        color: match.modelData.place === "missing" ? Theme.orange : Theme.secondaryText
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: match.modelData.detail
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                }
            }
        }
    }

    RowLayout {
        objectName: "findActions"
        Layout.fillWidth: true
        visible: finder.active
        spacing: Theme.defaultSpacing

        Item {
            Layout.fillWidth: true
        }
        GlassButton {
            objectName: "revealMatchButton"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("定位文件")
            symbol: "folder"
            enabled: finder.find.canReveal
            Accessible.description: qsTr("在文件管理器中显示选中的项目现在所在的位置")
            onClicked: finder.find.revealSelected()
        }
        GlassButton {
            prominent: true
            objectName: "restoreMatchButton"
            Layout.alignment: Qt.AlignVCenter
            text: qsTr("放回原处")
            symbol: "arrow.uturn.backward"
            enabled: finder.find.canRestore
            Accessible.description: qsTr("只把选中的项目移回整理前的位置")
            onClicked: finder.find.requestRestoreOfSelected()
        }
    }
}
