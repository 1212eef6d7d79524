pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// The row menu's "以后把 .EXT 文件放进…": one button for each of the person's
// categories, and a field for a new one. The choice adds "*.EXT" to that
// category, the plan is scanned again and the sheet closes; Escape and "取消"
// close it without a change.
Sheet {
    id: sheet
    initialFocusItem: choices.count > 0 ? choices.itemAt(0) : newNameField

    required property VerandelView view
    readonly property string extension: view.preview.focusedExtension
    // Why the last choice was refused; empty until one is.
    property string refusal: ""

    function place(name: string) {
        refusal = view.categories.placeFocusedExtension(name)
        if (refusal.length === 0)
            close()
    }

    width: Math.min(460, roomWidth)
    height: Math.min(480, roomHeight, implicitHeight)
    padding: 20

    onAboutToShow: {
        refusal = ""
        newNameField.text = ""
    }

    contentItem: ColumnLayout {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        // Read with the title as the sheet opens, in every language: its
        // text is a paragraph, which screen readers leave to the description.
        Accessible.description: explanation.text

        Text {
            id: title
            Layout.fillWidth: true
            text: qsTr("以后把 .%1 文件放进…").arg(sheet.extension)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            id: explanation
            Layout.fillWidth: true
            text: qsTr("模式 *.%1 会加入所选的分类。按修改月份时不使用你的分类。").arg(sheet.extension)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.captionSize
            color: Theme.secondaryText
            Accessible.role: Accessible.Paragraph
            Accessible.name: text
        }

        // Many categories scroll; the field and "取消" stay in view.
        SheetScrollArea {
            objectName: "choicesArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: choices.count > 0

            Flow {
                spacing: 6

                Repeater {
                    id: choices
                    objectName: "categoryChoices"
                    model: sheet.view.categories.names

                    delegate: GlassButton {
                        required property string modelData

                        objectName: "categoryChoice"
                        text: modelData
                        symbol: "folder"
                        enabled: !sheet.view.busy
                        Accessible.name: qsTr("放进分类 %1").arg(modelData)
                        onClicked: sheet.place(modelData)
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.defaultSpacing

            TextField {
                id: newNameField
                objectName: "newCategoryField"
                Layout.fillWidth: true
                placeholderText: qsTr("新分类的名称")
                Accessible.name: qsTr("新分类的名称")
                onAccepted: if (text.length > 0) sheet.place(text)
            }
            GlassButton {
                objectName: "newCategoryButton"
                text: qsTr("放进新分类")
                enabled: !sheet.view.busy && newNameField.text.length > 0
                Accessible.name: qsTr("放进新分类 %1").arg(newNameField.text)
                onClicked: sheet.place(newNameField.text)
            }
        }
        Text {
            objectName: "extensionRefusal"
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
            Item { Layout.fillWidth: true }
            GlassButton {
                objectName: "cancelButton"
                text: qsTr("取消")
                onClicked: sheet.close()
            }
        }
    }
}
