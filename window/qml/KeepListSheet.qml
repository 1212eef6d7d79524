pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// The keep list: every pattern on it with a button that takes it off, where
// the list is kept, and what is wrong with the file, if anything. "完成" and
// Escape close it.
Sheet {
    id: sheet
    initialFocusItem: doneButton

    required property VerandelView view
    readonly property KeepListState keepList: view.keepList

    width: 505
    height: 380
    padding: 20

    contentItem: ColumnLayout {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text

        Text {
            id: title
            text: Texts.keepList
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            objectName: "keepListExplanation"
            Layout.fillWidth: true
            text: qsTr("名称与这些模式相符的项目在每个文件夹里都留在原处，从不移动。列表保存在 %1，每行一个模式。")
                  .arg(sheet.keepList.fileText)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.secondaryText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            objectName: "keepListProblems"
            Layout.fillWidth: true
            visible: text.length > 0
            text: sheet.keepList.problems
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.orange
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }

        ListView {
            id: list
            objectName: "keepPatternList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sheet.keepList.patterns
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar { }
            Accessible.role: Accessible.List
            Accessible.name: title.text

            delegate: Rectangle {
                id: row

                required property int index
                required property string modelData

                width: ListView.view.width
                implicitHeight: Math.max(pattern.implicitHeight, removeButton.implicitHeight) + 10
                color: index % 2 === 0 ? Theme.contentBackground : Theme.alternateRow
                radius: 6
                Accessible.role: Accessible.ListItem
                Accessible.name: modelData

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 5
                    spacing: 8

                    Text {
                        id: pattern
                        Layout.fillWidth: true
                        text: row.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pixelSize: Theme.bodySize
                        color: Theme.primaryText
                    }
                    GlassButton {
                        id: removeButton
                        objectName: "removeKeptButton"
                        text: qsTr("移除")
                        enabled: !sheet.view.busy
                        Accessible.name: qsTr("从保留列表移除 %1").arg(row.modelData)
                        onClicked: sheet.view.removeKept(row.modelData)
                    }
                }
            }
        }
        Text {
            objectName: "keepListEmpty"
            Layout.fillWidth: true
            visible: list.count === 0
            text: qsTr("保留列表是空的。在整理预览中选中一个项目，再选「始终保留」即可加入。")
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySize
            color: Theme.secondaryText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        RowLayout {
            spacing: Theme.defaultSpacing

            Item { Layout.fillWidth: true }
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
