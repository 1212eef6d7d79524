import QtQuick
import QtTest
import Verandel

// The two confirmations and the issues sheet: titles and messages with their
// counts, actions in order, and how each one closes.
Item {
    id: root
    width: 990
    height: 720

    Component {
        id: moveComponent
        MoveConfirmation { folder: "~/Desktop" }
    }
    Component {
        id: undoComponent
        UndoConfirmation { }
    }
    Component {
        id: sheetComponent
        IssuesSheet { }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    // What has the keyboard when a dialog opens.
    Item {
        id: opener
        width: 10
        height: 10
        activeFocusOnTab: true
    }

    TestCase {
        name: "Dialogs"
        when: windowShown

        function spy(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }

        function test_texts_data() {
            const moveMessage = "项目将移到当前目录中的「桌面分类」。可以在整理历史中撤销。\n文件夹：~/Desktop"
            const undoMessage = count => "将检查 " + count + " 个项目。若原位置已有同名文件，该项目会留在分类文件夹。"
            return [
                { tag: "move, 4 ticked", component: moveComponent, count: 4, title: "移动选中的 4 项？", message: moveMessage, confirm: "移动选中项" },
                { tag: "move, 0 ticked", component: moveComponent, count: 0, title: "移动选中的 0 项？", message: moveMessage, confirm: "移动选中项" },
                { tag: "move, no digit grouping", component: moveComponent, count: 12345, title: "移动选中的 12345 项？", message: moveMessage, confirm: "移动选中项" },
                { tag: "undo, 1 item", component: undoComponent, count: 1, title: "撤销这次整理？", message: undoMessage(1), confirm: "移回原位置" },
                { tag: "undo, no digit grouping", component: undoComponent, count: 23456, title: "撤销这次整理？", message: undoMessage(23456), confirm: "移回原位置" },
            ]
        }

        function test_texts(data) {
            const dialog = createTemporaryObject(data.component, root, { count: data.count, presented: true })
            tryCompare(dialog, "opened", true)
            compare(dialog.title, data.title)
            compare(dialog.message, data.message)
            compare(dialog.confirmButton.text, data.confirm)
            compare(dialog.cancelButton.text, "取消")
            // The confirming action comes first.
            verify(dialog.confirmButton.mapToItem(null, 0, 0).y < dialog.cancelButton.mapToItem(null, 0, 0).y)
        }

        function test_closing_data() {
            return [
                { tag: "confirm", close: "confirm", confirmed: 1, keyboardBack: false },
                { tag: "cancel", close: "cancel", confirmed: 0, keyboardBack: true },
                { tag: "escape", close: "escape", confirmed: 0, keyboardBack: true },
                { tag: "owner clears the flag", close: "flag", confirmed: 0, keyboardBack: true },
            ]
        }

        // Every way of closing ends in `dismissed`. The keyboard goes back to
        // what had it, unless the action was confirmed: what was confirmed
        // decides where it goes next.
        function test_closing(data) {
            opener.forceActiveFocus(Qt.TabFocusReason)
            const dialog = createTemporaryObject(moveComponent, root, { count: 2, presented: true })
            tryCompare(dialog, "opened", true)
            const confirmed = spy(dialog, "confirmed")
            const dismissed = spy(dialog, "dismissed")
            if (data.close === "confirm")
                mouseClick(dialog.confirmButton)
            else if (data.close === "cancel")
                mouseClick(dialog.cancelButton)
            else if (data.close === "escape")
                keyClick(Qt.Key_Escape)
            else
                dialog.presented = false
            tryCompare(dialog, "visible", false)
            compare(confirmed.count, data.confirmed)
            compare(dismissed.count, 1)
            // After a confirmation the work that follows decides where the
            // keyboard goes (tst_Keyboard: a tidy ends on its outcome); newer
            // Qt's popups hand it back to the opener by themselves meanwhile,
            // so only the other ways of closing are held to it here.
            if (data.keyboardBack)
                verify(opener.activeFocus)

            // Presented again, it opens again.
            dialog.presented = false
            dialog.presented = true
            tryCompare(dialog, "opened", true)
        }

        function test_issues_sheet_rows() {
            const issues = [
                { name: "报告.pdf", reason: "项目已被移动或替换，未处理。" },
                { name: "截图 2024-05-01.png", reason: "目标位置已有同名项目。" },
                { name: "照片", reason: "移动失败：Permission denied" },
            ]
            const sheet = createTemporaryObject(sheetComponent, root, { issues: issues, presented: true })
            tryCompare(sheet, "opened", true)
            compare(sheet.width, 505)
            compare(sheet.height, 340)
            compare(sheet.padding, 20)

            const list = findChild(sheet.contentItem, "issueList")
            compare(list.count, 3)
            verify(list.height > 100)
            for (let row = 0; row < issues.length; ++row) {
                list.positionViewAtIndex(row, ListView.Contain)
                tryVerify(() => list.itemAtIndex(row) !== null)
                const item = list.itemAtIndex(row)
                const column = item.children[0]
                compare(column.spacing, 3)
                compare(column.children[0].text, issues[row].name)
                compare(column.children[0].font.weight, Font.Medium)
                compare(column.children[1].text, issues[row].reason)
                verify(column.children[0].y < column.children[1].y)
            }
        }

        function test_issues_sheet_closing_data() {
            return [
                { tag: "done button", byKey: false },
                { tag: "escape", byKey: true },
            ]
        }

        function test_issues_sheet_closing(data) {
            const sheet = createTemporaryObject(sheetComponent, root, { issues: [{ name: "a.txt", reason: "原因" }], presented: true })
            tryCompare(sheet, "opened", true)
            const dismissed = spy(sheet, "dismissed")
            const done = findChild(sheet.contentItem, "doneButton")
            compare(done.text, "完成")
            if (data.byKey)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(done)
            tryCompare(sheet, "visible", false)
            compare(dismissed.count, 1)
        }
    }
}
