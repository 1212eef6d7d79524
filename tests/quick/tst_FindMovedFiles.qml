import QtQuick
import QtTest
import Verandel
import VerandelToolkit

// "查找移动过的文件" on the history page inside the real frame, over a real
// desktop and journal: typed into, read through with the keyboard as a
// screen reader hears it, and one entry put back from the matches and one
// from a batch's list, each through the undo's question.
Item {
    id: root
    width: 760
    height: 540

    WindowTestCase {
        name: "FindMovedFiles"

        function focusName() {
            let item = root.Window.activeFocusItem
            while (item && !item.objectName)
                item = item.parent
            return item ? item.objectName : ""
        }

        function tabTo(name) {
            for (let press = 0; press < 20 && focusName() !== name; ++press)
                keyClick(Qt.Key_Tab)
            compare(focusName(), name)
        }

        // A desktop of `files` tidied once, and the history page on view.
        function tidiedWindow(files) {
            const window = makeWindow(files)
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            scanned(window)
            window.view.preview.apply()
            idle(window)
            window.view.page = VerandelPage.History
            idle(window)
            tryVerify(() => page(window) instanceof HistoryPage)
            return window
        }

        // No find waits or runs, nor other work: between an undo and the
        // find after it the find waits, so both are asked at once.
        function found(window) {
            tryVerify(() => !window.view.history.find.searching && !window.view.busy, 20000)
            return window
        }

        function typeText(text) {
            for (const character of text)
                keyClick(character)
        }

        function test_typing_lists_the_matches_in_the_batches_place() {
            const window = tidiedWindow(["lost-report.txt", "kept.txt", "旅行 照片.png"])
            const field = part(window, "findField")
            compare(field.placeholderText, "查找移动过的文件")
            compare(field.Accessible.name, "查找移动过的文件")
            verify(part(window, "historyTableFrame").visible)
            verify(!part(window, "matchList").visible)

            // The window takes every key while a find is held on its worker.
            mouseClick(field)
            verify(workGate.hold(window.view))
            typeText("lost")
            tryVerify(() => window.view.busy)
            verify(field.activeFocus)
            typeText("-rep")
            compare(field.text, "lost-rep")
            workGate.release()
            found(window)
            const list = part(window, "matchList")
            verify(list.visible)
            verify(!part(window, "historyTableFrame").visible)
            verify(!part(window, "actionBar").visible)
            compare(list.count, 1)
            compare(list.Accessible.name, "找到的项目")
            const summary = part(window, "findSummary")
            compare(summary.text, "找到 1 项。")
            const announcement = findChild(window, "findAnnouncement")
            compare(announcement.Accessible.role, Accessible.Notification)
            compare(announcement.Accessible.name, "找到 1 项。")
            tryVerify(() => list.itemAtIndex(0) !== null)
            const line = list.itemAtIndex(0)
            compare(line.Accessible.name, "lost-report.txt")
            verify(line.Accessible.description.startsWith("在分类文件夹中，"), line.Accessible.description)
            verify(line.Accessible.description.endsWith("~/Desktop/桌面分类/文档/lost-report.txt"), line.Accessible.description)

            // A CJK name (as an input method gives it), and a name in no batch.
            window.view.history.find.query = "旅行"
            compare(field.text, "旅行")
            found(window)
            compare(list.count, 1)
            compare(list.itemAtIndex(0).Accessible.name, "旅行 照片.png")
            field.selectAll()
            typeText("nowhere")
            found(window)
            compare(list.count, 0)
            compare(summary.text, "没有找到与「nowhere」相符的项目。")
            verify(!part(window, "restoreMatchButton").enabled)

            // Escape empties the field, and the batches are back.
            keyClick(Qt.Key_Escape)
            compare(field.text, "")
            verify(part(window, "historyTableFrame").visible)
            verify(part(window, "actionBar").visible)
            verify(!list.visible)
        }

        function test_a_match_goes_back_through_the_undo_question() {
            const window = tidiedWindow(["lost-a.txt", "lost-b.txt", "other.txt"])
            const field = part(window, "findField")
            mouseClick(field)
            typeText("lost-")
            found(window)
            const list = part(window, "matchList")
            compare(list.count, 2)
            const reveal = part(window, "revealMatchButton")
            const restore = part(window, "restoreMatchButton")
            compare(reveal.text, "定位文件")
            compare(restore.text, "放回原处")
            verify(!reveal.enabled)
            verify(!restore.enabled)

            // Down reaches the list, whose current line is chosen; Space adds the next.
            keyClick(Qt.Key_Down)
            verify(list.activeFocus)
            compare(window.view.history.find.selectedRows, [0])
            verify(list.itemAtIndex(0).Accessible.selected)
            verify(list.itemAtIndex(0).Accessible.focused)
            keyClick(Qt.Key_Down, Qt.ControlModifier)
            compare(list.currentIndex, 1)
            compare(window.view.history.find.selectedRows, [0])
            keyClick(Qt.Key_Space)
            compare(window.view.history.find.selectedRows, [0, 1])
            keyClick(Qt.Key_Space)
            compare(window.view.history.find.selectedRows, [0])
            // Up on the first line goes back to the field, Down to the list again.
            keyClick(Qt.Key_Up)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Up)
            verify(field.activeFocus)
            keyClick(Qt.Key_Down)
            verify(list.activeFocus)
            compare(window.view.history.find.selectedRows, [0])
            // A click chooses one line alone.
            mouseClick(list.itemAtIndex(1))
            compare(window.view.history.find.selectedRows, [1])
            const chosen = list.itemAtIndex(1).Accessible.name
            verify(reveal.enabled)
            verify(restore.enabled)

            // Tab goes on to the buttons, and Return asks the undo's question for that one.
            list.forceActiveFocus(Qt.TabFocusReason)
            tabTo("revealMatchButton")
            tabTo("restoreMatchButton")
            keyClick(Qt.Key_Return)
            const dialog = findChild(window, "entriesUndoConfirmation")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "撤销这次整理？")
            compare(dialog.message, "将检查 1 个项目。若原位置已有同名文件，该项目会留在分类文件夹。")
            compare(dialog.confirmButton.text, "移回原位置")
            mouseClick(dialog.confirmButton)
            tryCompare(dialog, "opened", false)
            found(window)
            compare(window.view.outcome.notice, "已恢复 1 项。")
            verify(desktopFixture.exists(chosen))
            verify(!desktopFixture.exists("桌面分类/文档/" + chosen))
            verify(desktopFixture.exists("桌面分类/文档/other.txt"))
            // The matches are read again: the one put back says so.
            compare(list.count, 2)
            const back = window.view.history.find.matches.find(match => match.name === chosen)
            compare(back.where, "已回到原位置")
            // The batch stays to be undone for the rest.
            compare(window.view.history.count, 1)
            keyClick(Qt.Key_Escape)
        }

        function test_a_batch_entry_goes_back_from_its_list() {
            const window = tidiedWindow(["a.txt", "b.png"])
            mouseClick(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0))
            mouseClick(part(window, "batchEntriesButton"))
            idle(window)
            const sheet = findChild(window, "batchEntriesSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet.contentItem, "issueList")
            tryVerify(() => list.activeFocus)
            compare(list.count, 2)
            const restore = findChild(sheet.contentItem, "restoreEntriesButton")
            compare(restore.text, "放回原处")
            // Reached with the keyboard, the first line is chosen.
            verify(restore.enabled)
            keyClick(Qt.Key_Down)
            compare(sheet.chosenRows, [1])
            const name = list.itemAtIndex(1).Accessible.name
            tabTo("restoreEntriesButton")
            keyClick(Qt.Key_Return)
            const dialog = findChild(window, "entriesUndoConfirmation")
            tryCompare(dialog, "opened", true)
            compare(dialog.message, "将检查 1 个项目。若原位置已有同名文件，该项目会留在分类文件夹。")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "opened", false)
            idle(window)
            compare(window.view.outcome.notice, "已恢复 1 项。")
            verify(desktopFixture.exists(name))
            // The list is read again: the entry is back, and cannot go back twice.
            tryVerify(() => window.view.history.entries[1].place === "original-place")
            verify(list.itemAtIndex(1).Accessible.description.endsWith("已回到原位置"))
            mouseClick(list.itemAtIndex(1))
            compare(sheet.chosenRows, [1])
            verify(!restore.enabled)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
        }
    }
}
