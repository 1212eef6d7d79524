pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt.labs.qmlmodels
import VerandelToolkit
import Verandel

// The plan's header and table: one row per item of the preview, its tick, name,
// target category, size and date. The selected row is the preview's `focused`
// entry. Cells read their own row's roles only, so 100,000 rows scroll like ten.
ColumnLayout {
    id: content

    required property VerandelView view
    readonly property PreviewState preview: view.preview
    // The table, whose keyboard focus the frame around it shows.
    readonly property alias table: table

    // Widths of the columns: fixed, or a minimum and an ideal. The category
    // column is never narrower than its widest category in the language on
    // view, with its symbol and margins.
    readonly property real categoryWidth: {
        let widest = 0
        for (const text of Texts.kindCategories)
            widest = Math.max(widest, categoryMetrics.advanceWidth(text))
        return Math.ceil(widest) + 2 * 8 + 14 + 5 + 4
    }
    readonly property var minimumWidths: [50, 180, Math.max(110, categoryWidth), 65, 92]
    readonly property var idealWidths: [50, 310, Math.max(135, categoryWidth), 104, 110]

    FontMetrics {
        id: categoryMetrics
        font.pixelSize: Theme.bodySize
    }

    spacing: 0

    // The name column grows to this at most: past it a name would stand far
    // from its category on a wide window.
    readonly property real widestNameColumn: 640

    // Every column gets its ideal width when there is room, the name column
    // taking what is left over up to its widest, and the columns after it
    // share the rest in proportion to their ideal widths, so that no empty
    // band opens after the last one; short of room the flexible columns give
    // up their slack in proportion, never below their minimum.
    function columnWidth(column: int): real {
        const available = table.width
        let ideal = 0
        let slack = 0
        for (let index = 0; index < idealWidths.length; ++index) {
            ideal += idealWidths[index]
            slack += idealWidths[index] - minimumWidths[index]
        }
        if (available >= ideal) {
            const extra = available - ideal
            const nameExtra = Math.min(extra, Math.max(0, widestNameColumn - idealWidths[PreviewTableModel.NameColumn]))
            if (column === PreviewTableModel.NameColumn)
                return idealWidths[column] + nameExtra
            if (column < PreviewTableModel.NameColumn)
                return idealWidths[column]
            let after = 0
            for (let index = PreviewTableModel.NameColumn + 1; index < idealWidths.length; ++index)
                after += idealWidths[index]
            return idealWidths[column] + (extra - nameExtra) * idealWidths[column] / after
        }
        const shrink = slack > 0 ? Math.min(1, (ideal - available) / slack) : 0
        return idealWidths[column] - (idealWidths[column] - minimumWidths[column]) * shrink
    }

    HorizontalHeaderView {
        id: header
        objectName: "previewHeader"
        Layout.fillWidth: true
        syncView: table
        clip: true
        // Newer Qt makes a header view a stop of its own on the way through with Tab.
        activeFocusOnTab: false
        Accessible.ignored: true

        delegate: TableHeaderCell { }
    }

    TableView {
        id: table
        objectName: "previewTable"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: content.preview.model
        columnWidthProvider: column => content.columnWidth(column)
        onWidthChanged: forceLayout()

        Accessible.role: Accessible.Table
        Accessible.name: qsTr("整理预览表")
        // What assistive technologies read of the table beside its model.
        readonly property Item columnHeaderView: header
        readonly property int selectedRow: content.preview.focusedRow

        ScrollBar.vertical: ScrollBar { }
        ScrollBar.horizontal: ScrollBar { }

        // The keyboard moves the focused entry and ticks it; the table follows it.
        activeFocusOnTab: true
        keyNavigationEnabled: false
        readonly property int pageRows: Math.max(1, Math.floor(height / Theme.rowHeight) - 1)

        SelectedRowOutline {
            objectName: "selectedRowOutline"
            table: table
            row: content.preview.focusedRow
        }

        // The focused row's menu, from a right-click, the Menu key or Shift+F10.
        signal rowMenuRequested()
        onRowMenuRequested: {
            const row = Math.max(0, content.preview.focusedRow)
            const y = (row + 1) * Theme.rowHeight - contentY
            rowMenu.popup(table, 40, Math.max(0, Math.min(height - Theme.rowHeight, y)))
        }

        PopUpMenu {
            id: rowMenu
            objectName: "rowMenu"

            PopUpMenuItem {
                objectName: "revealItem"
                text: Texts.reveal
                enabled: !content.view.busy
                onTriggered: content.view.revealFocused()
            }
            PopUpMenuItem {
                objectName: "keepItem"
                text: Texts.alwaysKeep
                enabled: !content.view.busy
                Accessible.description: Texts.alwaysKeepDescription
                onTriggered: content.view.keepList.keepFocused()
            }
            // Only for a file with an extension: folders and other names have none to place.
            PopUpMenuItem {
                objectName: "placeExtensionItem"
                readonly property string extension: content.preview.focusedExtension
                visible: extension.length > 0
                height: visible ? implicitHeight : 0
                text: qsTr("以后把 .%1 文件放进…").arg(extension)
                enabled: !content.view.busy
                Accessible.description: qsTr("选择一个分类，以后按文件类型整理时扩展名为 .%1 的文件都放进去").arg(extension)
                onTriggered: content.view.sheet = VerandelSheet.ExtensionCategory
            }
            // A conflict, whose name its category folder holds already, moves
            // all the same once chosen: beside the other, or among the duplicates.
            PopUpMenuItem {
                objectName: "keepBothItem"
                visible: content.preview.focusedConflict
                height: visible ? implicitHeight : 0
                text: qsTr("保留两者")
                enabled: !content.view.busy
                Accessible.description: qsTr("以下一个空闲的名称移进分类文件夹，如“名称 (2).pdf”；撤销时恢复原来的名称")
                onTriggered: content.preview.keepBothFocused()
            }
            PopUpMenuItem {
                objectName: "setAsideItem"
                visible: content.preview.focusedCanSetAside
                height: visible ? implicitHeight : 0
                text: qsTr("放进重复")
                enabled: !content.view.busy
                Accessible.description: qsTr("与分类文件夹中的同名项目内容相同，移进「桌面分类/重复」；移动前再比较一次内容")
                onTriggered: content.preview.setAsideFocused()
            }
            PopUpMenuItem {
                objectName: "allConflictsItem"
                visible: content.preview.conflictCount > 0
                height: visible ? implicitHeight : 0
                text: qsTr("对所有同名项目…")
                enabled: !content.view.busy
                onTriggered: allConflictsMenu.popup(table, rowMenu.x, rowMenu.y)
            }
        }
        // One choice for every conflict of the plan.
        PopUpMenu {
            id: allConflictsMenu
            objectName: "allConflictsMenu"

            PopUpMenuItem {
                objectName: "allKeepBothItem"
                text: qsTr("保留两者")
                onTriggered: content.preview.chooseForConflicts(PreviewState.KeepBoth)
            }
            PopUpMenuItem {
                objectName: "allSetAsideItem"
                text: qsTr("内容相同的放进重复")
                onTriggered: content.preview.chooseForConflicts(PreviewState.SetAside)
            }
            PopUpMenuItem {
                objectName: "allEitherItem"
                text: qsTr("内容相同的放进重复，其余保留两者")
                onTriggered: content.preview.chooseForConflicts(PreviewState.SetAsideOrKeepBoth)
            }
        }
        Keys.onPressed: event => {
            const row = content.preview.focusedRow
            switch (event.key) {
            case Qt.Key_Up: content.preview.focusRow(Math.max(0, row - 1)); break
            case Qt.Key_Down: content.preview.focusRow(row + 1); break
            case Qt.Key_PageUp: content.preview.focusRow(Math.max(0, row - pageRows)); break
            case Qt.Key_PageDown: content.preview.focusRow(Math.max(0, row) + pageRows); break
            case Qt.Key_Home: content.preview.focusRow(0); break
            case Qt.Key_End: content.preview.focusRow(content.preview.model.itemCount - 1); break
            case Qt.Key_Space: content.preview.toggleFocusedTick(); break
            case Qt.Key_Menu:
                if (content.preview.focusedRow >= 0)
                    rowMenuRequested()
                break
            case Qt.Key_F10:
                if (!(event.modifiers & Qt.ShiftModifier))
                    return
                if (content.preview.focusedRow >= 0)
                    rowMenuRequested()
                break
            default: return
            }
            event.accepted = true
            if (content.preview.focusedRow >= 0)
                positionViewAtRow(content.preview.focusedRow, TableView.Contain)
        }

        // Entering the table makes a row current: the one that was, else the first.
        onActiveFocusChanged: if (activeFocus && content.preview.focusedRow < 0 && content.preview.model.itemCount > 0)
                                  content.preview.focusRow(0)

        delegate: DelegateChooser {
            DelegateChoice {
                column: PreviewTableModel.TickColumn

                PreviewCell {
                    id: tickCell

                    required property var model
                    required property bool ticked
                    required property bool tickable
                    required property string accessibleDescription
                    required property string spokenGroup
                    required property string sizeText
                    required property string modifiedText

                    view: content.view
                    // The tick stands for the row: a screen reader hears the
                    // row from here, a check box named by the column "选中"
                    // and described by the row, its name, category, size and
                    // date, then what keeps the entry from moving. A check box
                    // rather than a cell: screen readers leave the tick of a
                    // Qt table's cell unsaid. Space changes the tick of this,
                    // the focused object, and it says so.
                    speaksForRow: true
                    available: !content.view.busy && tickable
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: content.preview.model.headerData(PreviewTableModel.TickColumn, Qt.Horizontal)
                    Accessible.description: [name, spokenGroup, sizeText, modifiedText, accessibleDescription]
                                            .filter(text => text.length > 0).join(qsTr("。", "between the parts of a row as a screen reader reads them"))
                    Accessible.checkable: true
                    Accessible.checked: ticked
                    Accessible.onToggleAction: AccessibleAction.run(tickCell, () => {
                        if (tickCell.available)
                            tickCell.model.ticked = !tickCell.ticked
                    })

                    TintedCheckBox {
                        id: box
                        objectName: "check"
                        anchors.centerIn: parent
                        checked: tickCell.ticked
                        enabled: !content.view.busy && tickCell.tickable
                        focusPolicy: Qt.NoFocus
                        // The cell is the check box to assistive technologies.
                        Accessible.ignored: true
                        onToggled: {
                            tickCell.model.ticked = checked
                            checked = Qt.binding(() => tickCell.ticked)
                        }
                    }
                }
            }
            DelegateChoice {
                column: PreviewTableModel.NameColumn

                PreviewCell {
                    id: nameCell

                    required property bool isDirectory

                    view: content.view
                    // Only a name cut short has a tooltip: it shows whole, while its
                    // row is current too, from the keyboard.
                    toolTip: nameLabel.truncated ? name : ""
                    toolTipWhenCurrent: nameLabel.truncated
                    Accessible.name: name

                    SymbolLabel {
                        id: nameLabel
                        objectName: "label"
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        symbol: nameCell.isDirectory ? "folder.fill" : "doc"
                        symbolColor: Theme.accent
                        text: nameCell.name
                        textColor: Theme.primaryText
                        Accessible.ignored: true
                    }
                }
            }
            DelegateChoice {
                column: PreviewTableModel.GroupColumn

                PreviewCell {
                    id: groupCell

                    required property string group
                    required property string spokenGroup
                    required property bool conflict
                    required property string placedBy
                    required property string accessibleDescription

                    view: content.view
                    // A row one of the person's categories placed says which, and by what;
                    // a conflict how it compared and what was chosen for it; a category
                    // cut short shows whole.
                    toolTip: conflict ? accessibleDescription : placedBy.length > 0 ? placedBy : groupLabel.truncated ? group : ""
                    // A conflict says why as soon as its row is current, from the keyboard too.
                    toolTipWhenCurrent: conflict
                    Accessible.name: spokenGroup
                    Accessible.description: toolTip

                    SymbolLabel {
                        id: groupLabel
                        objectName: "label"
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        symbol: groupCell.conflict ? "exclamationmark.triangle" : "folder"
                        symbolColor: groupCell.conflict ? Theme.orange : Theme.secondaryText
                        text: groupCell.group
                        textColor: symbolColor
                        Accessible.ignored: true
                    }
                }
            }
            DelegateChoice {
                column: PreviewTableModel.SizeColumn

                PreviewCell {
                    id: sizeCell

                    required property string sizeText

                    view: content.view
                    toolTip: sizeCellLabel.truncated ? sizeText : ""
                    Accessible.name: sizeText

                    SymbolLabel {
                        id: sizeCellLabel
                        objectName: "label"
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        text: sizeCell.sizeText
                        textColor: Theme.secondaryText
                        Accessible.ignored: true
                    }
                }
            }
            DelegateChoice {
                column: PreviewTableModel.ModifiedColumn

                PreviewCell {
                    id: modifiedCell

                    required property string modifiedText

                    view: content.view
                    toolTip: modifiedCellLabel.truncated ? modifiedText : ""
                    Accessible.name: modifiedText

                    SymbolLabel {
                        id: modifiedCellLabel
                        objectName: "label"
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        text: modifiedCell.modifiedText
                        textColor: Theme.secondaryText
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
