pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// The person's own categories: each with its patterns, a button that edits
// them and one that takes the category off; each wrong line of the file with a
// button that takes the line off; and a form that adds a category, or, while
// one is being edited, changes its patterns. The list takes the arrows, Return
// edits the current category and Delete takes it off. "完成" and Escape close it.
Sheet {
    id: sheet
    initialFocusItem: nameField

    required property VerandelView view
    readonly property CategoriesState categories: view.categories
    // The name of the category whose patterns the form edits; empty while it adds one.
    property string editing: ""
    // Why the form's last change was refused; empty once one goes through.
    property string refusal: ""

    // Fills the form with a category's patterns, one per line, to edit them.
    function edit(name: string, patterns: var) {
        editing = name
        nameField.text = name
        patternsField.text = patterns.join("\n")
        refusal = ""
        patternsField.forceActiveFocus(Qt.TabFocusReason)
    }
    function clearForm() {
        editing = ""
        nameField.text = ""
        patternsField.text = ""
        refusal = ""
    }
    function submit() {
        const answer = editing.length > 0 ? view.categories.edit(editing, patternsField.text)
                                          : view.categories.add(nameField.text, patternsField.text)
        if (answer.length > 0) {
            refusal = answer
            return
        }
        clearForm()
        nameField.forceActiveFocus(Qt.TabFocusReason)
    }
    function removeCategory(name: string) {
        refusal = view.categories.remove(name)
        if (refusal.length === 0 && editing === name)
            clearForm()
    }

    width: Math.min(560, roomWidth)
    height: Math.min(560, roomHeight)
    padding: 20

    onAboutToShow: clearForm()

    contentItem: ColumnLayout {
        spacing: 10
        Accessible.role: Accessible.Dialog
        Accessible.name: title.text
        // Read with the title as the sheet opens, in every language: its
        // texts are paragraphs, which screen readers leave to the description.
        // Made of what the texts say, not of whether they show, which changes
        // as the sheet opens and would have it read again.
        Accessible.description: [categoriesExplanationText.text, list.count === 0 ? categoriesEmptyText.text : ""]
                                .filter(text => text.length > 0).join(" ")

        Text {
            id: title
            text: Texts.myCategories
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        // Under the title and over the form's buttons, what does not fit scrolls.
        SheetScrollArea {
            objectName: "scrollArea"
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                spacing: 10

                Text {
            id: categoriesExplanationText
                    objectName: "categoriesExplanation"
                    Layout.fillWidth: true
                    text: qsTr("按文件类型整理时，名称与某个分类的模式相符的项目放进这个分类的文件夹，排在前面的分类优先。按修改月份时不使用你的分类。分类保存在 %1。")
                          .arg(sheet.categories.fileText)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.captionSize
                    color: Theme.secondaryText
            Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }

                // Each wrong line of the file, with the button that takes it off.
                Repeater {
                    objectName: "categoriesProblems"
                    model: sheet.categories.problems

                    delegate: RowLayout {
                        id: problemRow

                        required property var modelData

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
                            objectName: "removeLineButton"
                            visible: problemRow.modelData.line > 0
                            text: qsTr("删除此行")
                            enabled: !sheet.view.busy
                            Accessible.name: qsTr("从分类文件删除第 %1 行").arg(problemRow.modelData.line)
                            onClicked: sheet.refusal = sheet.view.categories.removeLine(problemRow.modelData.line)
                        }
                    }
                }

                KeyboardList {
                    id: list
                    objectName: "categoryList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // Short of room, two categories and more stay in view; the sheet scrolls past that.
                    // Empty, it takes no room: what says so follows the explanation.
                    Layout.minimumHeight: count > 0 ? 96 : 0
                    Layout.maximumHeight: count > 0 ? Number.POSITIVE_INFINITY : 0
                    model: sheet.categories.categories
                    Accessible.name: title.text

                    Keys.onReturnPressed: if (currentItem) currentItem.edit()
                    Keys.onEnterPressed: if (currentItem) currentItem.edit()
                    Keys.onDeletePressed: if (currentItem && !sheet.view.busy) sheet.removeCategory(currentItem.name)

                    delegate: KeyboardListLine {
                        id: row

                        required property var modelData
                        readonly property string name: modelData.name
                        readonly property var patterns: modelData.patterns

                        function edit() { sheet.edit(row.name, row.patterns) }

                        width: ListView.view.width
                        implicitHeight: Math.max(texts.implicitHeight, buttons.implicitHeight) + 12
                        Accessible.name: name + "：" + patterns.join(" ")

                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 5
                            spacing: 8

                            ColumnLayout {
                                id: texts
                                Layout.fillWidth: true
                                spacing: 2

                                Text {
                                    objectName: "categoryName"
                                    Layout.fillWidth: true
                                    text: row.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideMiddle
                                    font.pixelSize: Theme.bodySize
                                    font.weight: Font.DemiBold
                                    color: Theme.primaryText
                                }
                                Text {
                                    objectName: "categoryPatterns"
                                    Layout.fillWidth: true
                                    text: row.patterns.join("   ")
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font.pixelSize: Theme.captionSize
                                    color: Theme.secondaryText
                                }
                            }
                            RowLayout {
                                id: buttons
                                spacing: 4

                                GlassButton {
                                    objectName: "editCategoryButton"
                                    text: qsTr("编辑")
                                    enabled: !sheet.view.busy
                                    Accessible.name: qsTr("编辑分类 %1 的模式").arg(row.name)
                                    onClicked: row.edit()
                                }
                                GlassButton {
                                    objectName: "removeCategoryButton"
                                    text: qsTr("移除")
                                    enabled: !sheet.view.busy
                                    Accessible.name: qsTr("移除分类 %1").arg(row.name)
                                    onClicked: sheet.removeCategory(row.name)
                                }
                            }
                        }
                    }
                }
                Text {
            id: categoriesEmptyText
                    objectName: "categoriesEmpty"
                    Layout.fillWidth: true
                    visible: list.count === 0
                    text: qsTr("还没有你的分类。在下面写下分类名和模式即可添加，例如分类“发票”，模式 *发票*。")
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodySize
                    color: Theme.secondaryText
            Accessible.role: Accessible.Paragraph
                    Accessible.name: text
                }
                // The room an empty list leaves goes under what is shown, not between.
                Item {
                    Layout.fillHeight: true
                    visible: list.count === 0
                }

                // The form: a new category's name and patterns, or the edited one's patterns.
                Text {
                    id: formTitle
                    text: sheet.editing.length > 0 ? qsTr("编辑分类「%1」").arg(sheet.editing) : qsTr("添加分类")
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.bodySize
                    font.weight: Font.DemiBold
                    color: Theme.primaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                TextField {
                    id: nameField
                    objectName: "categoryNameField"
                    Layout.fillWidth: true
                    placeholderText: qsTr("分类名，也是分类文件夹的名称")
                    readOnly: sheet.editing.length > 0
                    Accessible.name: qsTr("分类名")
                    Accessible.description: placeholderText
                    onAccepted: patternsField.forceActiveFocus(Qt.TabFocusReason)
                }
                ScrollView {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 70
                    // The field's edge, as the name field above has one.
                    background: Rectangle {
                        color: Theme.contentBackground
                        radius: 2
                        border.width: 1
                        border.color: patternsField.activeFocus ? Theme.accent : Theme.checkBorder
                    }

                    TextArea {
                        id: patternsField
                        objectName: "categoryPatternsField"
                        placeholderText: qsTr("每行一个模式，例如 *.pdf 或 *发票*；以“/”结尾的模式只对文件夹")
                        wrapMode: TextEdit.NoWrap
                        Accessible.name: qsTr("模式，每行一个")
                        Accessible.description: placeholderText
                        // Tab moves on, as everywhere else in the window; Return starts a new line.
                        Keys.onTabPressed: event => { nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason) }
                        Keys.onBacktabPressed: event => { nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason) }
                    }
                }
                Text {
                    objectName: "categoriesRefusal"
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
            }
        }

        RowLayout {
            spacing: Theme.defaultSpacing

            GlassButton {
                objectName: "submitCategoryButton"
                text: sheet.editing.length > 0 ? qsTr("保存模式") : qsTr("添加")
                enabled: !sheet.view.busy
                Accessible.name: sheet.editing.length > 0 ? qsTr("保存分类 %1 的模式").arg(sheet.editing) : qsTr("添加分类")
                onClicked: sheet.submit()
            }
            GlassButton {
                objectName: "cancelEditButton"
                visible: sheet.editing.length > 0
                text: qsTr("取消编辑")
                onClicked: {
                    sheet.clearForm()
                    nameField.forceActiveFocus(Qt.TabFocusReason)
                }
            }
            Item { Layout.fillWidth: true }
            GlassButton {
                id: doneButton
                objectName: "doneButton"
                text: qsTr("完成")
                onClicked: sheet.close()
            }
        }
    }
}
