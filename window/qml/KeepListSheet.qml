pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// The keep list: every pattern on it with a button that takes it off, a field
// that adds one, where the list is kept, and each wrong line of the file with
// a button that takes the line off. It opens with the keyboard on the first wrong line's button,
// else on the list, which takes the arrows and Delete. "完成" and Escape close it.
Sheet {
    id: sheet

    required property VerandelView view
    readonly property KeepListState keepList: view.keepList

    width: Math.min(505, roomWidth)
    height: Math.min(420, roomHeight)
    // Why the last pattern written could not go on the list; empty once one does.
    property string refusal: ""
    padding: 20

    // Where the keyboard starts: the first wrong line's button, else the list, else "完成".
    function firstStop(): Item {
        const firstProblem = problems.count > 0 ? problems.itemAt(0) : null
        return firstProblem?.removable ? firstProblem.removeButton : list.count > 0 ? list : doneButton
    }
    function removeLine(line: int) {
        view.keepList.removeLine(line)
        // The line's button went with it.
        firstStop().forceActiveFocus(KeyboardUse.focusReason)
    }
    function removePattern(pattern: string) {
        view.keepList.remove(pattern)
        // A pattern's button goes with its line: the list keeps the keyboard.
        const next = list.count > 0 ? list : doneButton
        next.forceActiveFocus(KeyboardUse.focusReason)
    }

    function addPattern() {
        refusal = view.keepList.add(patternField.text)
        if (refusal.length === 0)
            patternField.text = ""
    }

    onAboutToShow: {
        refusal = ""
        patternField.text = ""
        list.moveTo(0)
        initialFocusItem = firstStop()
    }

    contentItem: ColumnLayout {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        // Read with the title as the sheet opens, in every language: its
        // texts are paragraphs, which screen readers leave to the description.
        // Made of what the texts say, not of whether they show, which changes
        // as the sheet opens and would have it read again.
        Accessible.description: [keepListExplanationText.text, list.count === 0 ? keepListEmptyText.text : ""]
                                .filter(text => text.length > 0).join(" ")

        Text {
            id: title
            text: Texts.keepList
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        // Under the title and over the field and "完成", what does not fit scrolls.
        SheetScrollArea {
            objectName: "scrollArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                spacing: 10

                Text {
                    id: keepListExplanationText
                    objectName: "keepListExplanation"
                    Layout.fillWidth: true
                    text: qsTr("名称与这些模式相符的项目在每个文件夹里都留在原处，从不移动。列表保存在 %1，每行一个模式。")
                          .arg(sheet.keepList.fileText)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
                    Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }
                // Each wrong line of the file, with the button that takes it off.
                Repeater {
                    id: problems
                    objectName: "keepListProblems"
                    model: sheet.keepList.problems

                    delegate: RowLayout {
                        id: problemRow

                        required property var modelData
                        // A file that could not be read at all has no line to take off.
                        readonly property bool removable: modelData.line > 0
                        readonly property alias removeButton: removeLineButton

                        Layout.fillWidth: true
                        spacing: 8

                        // The problem over the line as it stands in the file.
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2

                            Text {
                                objectName: "problemText"
                                Layout.fillWidth: true
                                text: problemRow.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: Theme.captionSize
                                color: Theme.orange
                                Accessible.role: Accessible.AlertMessage
                                Accessible.name: text
                            }
                            Text {
                                objectName: "problemLine"
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: problemRow.modelData.content ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font.family: "monospace"
                                font.pixelSize: Theme.captionSize
                                color: Theme.primaryText
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }
                        GlassButton {
                            id: removeLineButton
                            objectName: "removeLineButton"
                            visible: problemRow.removable
                            text: qsTr("删除此行")
                            enabled: !sheet.view.busy
                            Accessible.name: qsTr("从保留列表删除第 %1 行").arg(problemRow.modelData.line)
                            onClicked: sheet.removeLine(problemRow.modelData.line)
                        }
                    }
                }

                KeyboardList {
                    id: list
                    objectName: "keepPatternList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // An empty list takes no room: its words follow the explanation.
                    visible: count > 0
                    // Short of room, a few patterns stay in view; the sheet scrolls past that.
                    Layout.minimumHeight: count > 0 ? 3 * Theme.rowHeight : 0
                    model: sheet.keepList.patterns
                    Accessible.name: title.text

                    // Delete takes the current pattern off, as its button does.
                    Keys.onDeletePressed: if (currentItem && !sheet.view.busy) sheet.removePattern(currentItem.modelData)

                    delegate: KeyboardListLine {
                        id: row

                        required property string modelData

                        width: ListView.view.width
                        implicitHeight: Math.max(pattern.implicitHeight, removeButton.implicitHeight) + 10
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
                                onClicked: sheet.removePattern(row.modelData)
                            }
                        }
                    }
                }
                Text {
                    id: keepListEmptyText
                    objectName: "keepListEmpty"
                    Layout.fillWidth: true
                    visible: list.count === 0
                    text: qsTr("保留列表是空的。在整理预览中选中一个项目，再选「始终保留」即可加入。")
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondaryText
                    Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }
                // What room an empty list leaves goes below its words.
                Item {
                    Layout.fillHeight: true
                    visible: list.count === 0
                }
            }
        }

        // A pattern written here goes on the list, as "始终保留" puts a name there.
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.defaultSpacing

            TextField {
                id: patternField
                objectName: "keepPatternField"
                Layout.fillWidth: true
                placeholderText: qsTr("名称或模式，例如 *.kdbx")
                Accessible.name: qsTr("要保留的名称或模式")
                Accessible.description: placeholderText
                onAccepted: if (text.trim().length > 0) sheet.addPattern()
            }
            GlassButton {
                objectName: "addKeptButton"
                text: qsTr("添加")
                enabled: !sheet.view.busy && patternField.text.trim().length > 0
                Accessible.name: qsTr("把 %1 加入保留列表").arg(patternField.text.trim())
                onClicked: sheet.addPattern()
            }
        }
        Text {
            objectName: "keepListRefusal"
            Layout.fillWidth: true
            visible: text.length > 0
            text: sheet.refusal
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.orange
            Accessible.role: Accessible.AlertMessage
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
