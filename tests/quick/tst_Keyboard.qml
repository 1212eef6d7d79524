import QtQuick
import QtQuick.Controls
import QtTest
import Verandel
import VerandelToolkit

// The whole job by keyboard alone, with real key events: scan, untick with
// Space, start, Escape and Return in the confirmation, the history, undo. After
// every step the keyboard is somewhere sensible, never nowhere.
Item {
    id: root
    width: 990
    height: 720

    WindowTestCase {
        name: "Keyboard"

        // The named item that has the keyboard: the focused item or the nearest
        // ancestor with a name.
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

        function test_the_whole_job() {
            const window = makeWindow(["a.txt", "b.png", "c.pdf"])
            verify(desktopFixture.clearJournal(window.view.journalFolder))

            // Before any scan the keyboard waits on the placeholder's scan button.
            tryCompare(root.Window, "activeFocusItem", findChild(window, "scanFolderButton"))
            keyClick(Qt.Key_Return)
            idle(window)
            // The button went with the placeholder: the keyboard is on the plan,
            // its first row current and said to be focused.
            const table = part(window, "previewTable")
            tryVerify(() => table.activeFocus)
            compare(window.view.preview.focused, "a.txt")
            const firstName = cell(window, "previewTable", PreviewTableModel.NameColumn, 0)
            verify(firstName.Accessible.focused)

            keyClick(Qt.Key_Down)
            compare(window.view.preview.focused, "b.png")
            verify(!firstName.Accessible.focused)
            verify(cell(window, "previewTable", PreviewTableModel.NameColumn, 1).Accessible.focused)
            keyClick(Qt.Key_Space)
            compare(window.view.preview.model.tickedCount, 2)

            // Start: the confirmation opens on its confirming button; Escape
            // cancels and gives the keyboard back to the start button.
            tabTo("startButton")
            keyClick(Qt.Key_Return)
            const confirmation = findChild(window, "moveConfirmation")
            tryCompare(confirmation, "opened", true)
            tryCompare(root.Window, "activeFocusItem", confirmation.confirmButton)
            verify(confirmation.confirmButton.visualFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(confirmation, "opened", false)
            compare(focusName(), "startButton")
            verify(desktopFixture.exists("a.txt"))

            // Return confirms. The start button is disabled while the move runs;
            // after it the keyboard lands on the banner's undo.
            keyClick(Qt.Key_Return)
            tryCompare(confirmation, "opened", true)
            tryCompare(root.Window, "activeFocusItem", confirmation.confirmButton)
            keyClick(Qt.Key_Return)
            idle(window)
            tryCompare(confirmation, "opened", false)
            verify(!desktopFixture.exists("a.txt"))
            verify(desktopFixture.exists("b.png"))
            tryCompare(root.Window, "activeFocusItem", findChild(window, "bannerUndoButton"))

            // The history: the page switcher's Right key, then Tab into the table.
            findChild(window, "pageSwitcher").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            idle(window)
            tryVerify(() => page(window) instanceof HistoryPage)
            compare(focusName(), "pageSwitcher")
            tabTo("historyTable")
            compare(window.view.history.selectedRow, 0)
            verify(cell(window, "historyTable", HistoryTableModel.TimeColumn, 0).Accessible.focused)

            // Undo by Return in its confirmation. The undo button disables
            // itself once the batch is undone; the keyboard goes to the table.
            tabTo("undoButton")
            keyClick(Qt.Key_Return)
            const undo = findChild(window, "undoConfirmation")
            tryCompare(undo, "opened", true)
            tryCompare(root.Window, "activeFocusItem", undo.confirmButton)
            keyClick(Qt.Key_Return)
            idle(window)
            tryCompare(undo, "opened", false)
            verify(desktopFixture.exists("a.txt"))
            verify(desktopFixture.exists("c.pdf"))
            verify(!part(window, "undoButton").enabled)
            tryVerify(() => part(window, "historyTable").activeFocus)
        }

        // A batch whose rest was deleted: after its undo the page says what
        // can be done, and its closing is reached, confirmed and cancelled by
        // keyboard, named for a screen reader.
        function test_closing_a_batch_an_undo_cannot_finish() {
            const window = scanned(makeWindow(["a.txt", "b.txt"]))
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            window.view.apply()
            idle(window)
            verify(desktopFixture.removeFile("桌面分类/文档/b.txt"))
            findChild(window, "pageSwitcher").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            idle(window)
            tryVerify(() => page(window) instanceof HistoryPage)
            tabTo("historyTable")
            const notice = part(window, "selectionNotice")
            const close = part(window, "closeBatchButton")
            verify(!notice.visible)
            verify(!close.visible)

            tabTo("undoButton")
            keyClick(Qt.Key_Return)
            const undo = findChild(window, "undoConfirmation")
            tryCompare(undo, "opened", true)
            keyClick(Qt.Key_Return)
            idle(window)
            tryCompare(undo, "opened", false)
            verify(desktopFixture.exists("a.txt"))
            compare(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0).display, "已撤销 1 项，1 项找不到")
            verify(notice.visible)
            verify(notice.message.startsWith("这批整理有 1 项找不到了"), notice.message)
            compare(notice.Accessible.role, Accessible.AlertMessage)
            verify(!part(window, "undoButton").enabled)
            verify(close.visible && close.enabled)
            compare(close.Accessible.name, "不再恢复剩下的项目")
            compare(close.Accessible.description, "关闭选中的批次：找不到的项目不再恢复，不移动也不删除任何文件")

            // Escape cancels, and the keyboard goes back to the button.
            tabTo("closeBatchButton")
            verify(close.visualFocus)
            keyClick(Qt.Key_Space)
            const confirmation = findChild(window, "closeBatchConfirmation")
            tryCompare(confirmation, "opened", true)
            tryCompare(root.Window, "activeFocusItem", confirmation.confirmButton)
            compare(confirmation.title, "不再恢复剩下的项目？")
            compare(confirmation.confirmButton.Accessible.name, "不再恢复")
            keyClick(Qt.Key_Escape)
            tryCompare(confirmation, "opened", false)
            compare(focusName(), "closeBatchButton")
            verify(!window.view.history.hasPendingClose)

            // Return confirms: the batch is closed, nothing moves, and the
            // keyboard lands on the table once the button has gone.
            keyClick(Qt.Key_Return)
            tryCompare(confirmation, "opened", true)
            tryCompare(root.Window, "activeFocusItem", confirmation.confirmButton)
            keyClick(Qt.Key_Return)
            idle(window)
            tryCompare(confirmation, "opened", false)
            compare(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0).display, "已撤销 1 项，1 项不再恢复")
            verify(!close.visible)
            verify(notice.message.startsWith("这批整理已关闭"), notice.message)
            verify(desktopFixture.exists("a.txt"))
            tryVerify(() => part(window, "historyTable").activeFocus)
        }

        function test_after_a_tidy_the_keyboard_is_on_its_outcome_data() {
            return [
                { tag: "something moved: the banner's undo", vanished: "", outcome: "bannerUndoButton" },
                { tag: "nothing moved: the plan", vanished: "a.txt", outcome: "previewTable" },
            ]
        }

        // After a tidy the fresh plan has every movable entry ticked again,
        // the one the person left out too. The keyboard is on the outcome, not
        // on the start button, so that pressing Return on and on after the
        // confirmation never starts a second tidy.
        function test_after_a_tidy_the_keyboard_is_on_its_outcome(data) {
            const window = scanned(makeWindow(["a.txt", "b.png", "c.pdf"]))
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            part(window, "previewTable").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Down)
            compare(window.view.preview.focused, "b.png")
            keyClick(Qt.Key_Space)
            compare(window.view.preview.model.tickedCount, 2)
            // An entry gone before the apply: with it alone ticked, nothing moves.
            if (data.vanished) {
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Space)
                verify(desktopFixture.removeFile(data.vanished))
            }

            tabTo("startButton")
            keyClick(Qt.Key_Return)
            const confirmation = findChild(window, "moveConfirmation")
            tryCompare(root.Window, "activeFocusItem", confirmation.confirmButton)
            keyClick(Qt.Key_Return)
            idle(window)
            tryCompare(confirmation, "opened", false)
            compare(window.view.outcome.canUndo, !data.vanished)
            verify(window.view.preview.model.allTicked)
            verify(window.view.preview.model.tickedCount > 0)
            verify(part(window, "startButton").enabled)
            tryCompare(root.Window, "activeFocusItem", findChild(window, data.outcome))
            // Its focus ring shows, the button's own or the table's frame.
            if (data.outcome === "bannerUndoButton")
                verify(root.Window.activeFocusItem.visualFocus)
            else
                verify(part(window, "previewTableFrame").tableFocused)
            // Assistive technologies hear of the item with the keyboard: the
            // plan's current row exactly while the plan has it.
            const current = cell(window, "previewTable", PreviewTableModel.NameColumn, 0)
            compare(current.Accessible.focused, data.outcome === "previewTable")

            // Return once more: the banner's undo asks to undo the tidy; on the
            // plan, Return does nothing. No second tidy starts either way.
            keyClick(Qt.Key_Return)
            if (data.outcome === "bannerUndoButton") {
                idle(window)
                const undo = findChild(window, "undoConfirmation")
                tryCompare(undo, "opened", true)
                compare(window.view.history.pendingRestoreCount, 2)
                // Cancelled, the keyboard goes to the plan: the banner went
                // when the undo was asked for.
                keyClick(Qt.Key_Escape)
                tryCompare(undo, "opened", false)
                verify(!findChild(window, "bannerUndoButton").visible)
                tryCompare(root.Window, "activeFocusItem", part(window, "previewTable"))
            } else {
                keyClick(Qt.Key_Return)
                compare(focusName(), "previewTable")
                verify(current.Accessible.focused)
                compare(findChild(window, "undoConfirmation"), null)
            }
            verify(!window.view.preview.hasPendingMove)
            verify(!confirmation.opened)
            verify(desktopFixture.exists("b.png"))
            compare(desktopFixture.exists("c.pdf"), !!data.vanished)
        }

        // A conflict says why from the keyboard: its reason is the row's
        // accessible description and shows as a tooltip while the row is current.
        function test_conflict_reason_from_the_keyboard() {
            const window = scanned(makeWindow(["a.txt", "b.png", "桌面分类/文档/a.txt"]))
            const table = part(window, "previewTable")
            table.forceActiveFocus(Qt.TabFocusReason)
            compare(window.view.preview.focused, "a.txt")
            const name = cell(window, "previewTable", PreviewTableModel.NameColumn, 0)
            compare(name.Accessible.description, Texts.conflict)
            const group = cell(window, "previewTable", PreviewTableModel.GroupColumn, 0)
            tryVerify(() => group.ToolTip.visible)
            compare(group.ToolTip.text, Texts.conflict)
            keyClick(Qt.Key_Down)
            verify(!group.ToolTip.visible)
            compare(cell(window, "previewTable", PreviewTableModel.NameColumn, 1).Accessible.description, "")
        }
    }
}
