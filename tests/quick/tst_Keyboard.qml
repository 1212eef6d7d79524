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

        function cleanup() {
            verify(desktopFixture.writeKeepListFile(""))
        }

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

        // Reads a list in a sheet as a screen reader does, with real keys:
        // Down from the first line to the last, each line reported as the
        // focused object and in view when the arrow reaches it. Returns what
        // each line said, "name: description".
        function readEveryLine(list) {
            tryVerify(() => list.activeFocus)
            const heard = []
            for (let press = 0; press <= list.count; ++press) {
                const line = list.currentItem
                verify(line.Accessible.focused, "line " + list.currentIndex)
                verify(line.y >= list.contentY - 0.5 && line.y + line.height <= list.contentY + list.height + 0.5,
                       "line " + list.currentIndex + " out of view")
                if (heard.length === list.currentIndex)
                    heard.push(line.Accessible.name + ": " + line.Accessible.description)
                keyClick(Qt.Key_Down)
            }
            compare(heard.length, list.count)
            // Only the current line says it is focused.
            const focusedLines = Array.from(list.contentItem.children).filter(line => line.Accessible.focused)
            compare(focusedLines.length, 1)
            verify(focusedLines[0] === list.currentItem)

            // Home, End and the page keys reach both ends.
            keyClick(Qt.Key_Home)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_PageDown)
            verify(list.currentIndex > 1, "a page moves by more than a line")
            keyClick(Qt.Key_End)
            compare(list.currentIndex, list.count - 1)
            verify(list.currentItem.Accessible.focused)
            keyClick(Qt.Key_PageUp)
            verify(list.currentIndex < list.count - 2)
            return heard
        }

        // The skipped entries, from the "跳过" tile, read line by line: every
        // one with its reason, those below the fold too.
        function test_every_skipped_entry_is_read_from_the_keyboard() {
            const folders = []
            for (let index = 1; index <= 9; ++index)
                folders.push("文件夹 " + index)
            const window = scanned(makeWindow(["a.txt", "电影.mkv.part", "启动器.desktop"], folders))
            const skipped = window.view.preview.model.skippedEntries
            compare(skipped.length, 11)

            tabTo("skippedMetric")
            keyClick(Qt.Key_Return)
            const sheet = findChild(window, "skippedSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet, "issueList")
            // It opens on the list, whose first line is heard at once.
            tryVerify(() => list.activeFocus)
            verify(list.contentHeight > list.height, "the list reaches below the fold")

            const heard = readEveryLine(list)
            compare(heard, skipped.map(entry => entry.name + ": " + entry.reason))

            // Tab leaves the list for "完成"; Escape closes and the keyboard goes back.
            keyClick(Qt.Key_Tab)
            compare(focusName(), "doneButton")
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "opened", false)
            compare(focusName(), "skippedMetric")
            verify(root.Window.activeFocusItem.activeFocus)
        }

        // A batch's entries, from "查看项目" on the history page, read line by
        // line: every one with where it is now.
        function test_every_entry_of_a_batch_is_read_from_the_keyboard() {
            const files = []
            for (let index = 1; index <= 10; ++index)
                files.push("笔记 " + index + ".txt")
            const window = scanned(makeWindow(files))
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            window.view.preview.apply()
            idle(window)
            verify(desktopFixture.exists("桌面分类/文档/笔记 1.txt"))

            findChild(window, "pageSwitcher").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Right)
            idle(window)
            tabTo("historyTable")
            compare(window.view.history.selectedRow, 0)
            tabTo("batchEntriesButton")
            keyClick(Qt.Key_Return)
            idle(window)
            const sheet = findChild(window, "batchEntriesSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet, "issueList")
            tryVerify(() => list.activeFocus)

            const heard = readEveryLine(list)
            // The folder is said as a folder, then where the entry is now.
            compare(heard, window.view.history.entries.map(entry => entry.name + ": " + entry.spokenReason))
            verify(heard[0].includes("文件夹 桌面分类/"), heard[0])
            compare(heard.length, 10)
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "opened", false)
            compare(focusName(), "batchEntriesButton")
        }

        // A keep list with a wrong line stops the scan; its sheet names the
        // line and opens on the button that takes it off, and Return mends it.
        function test_a_wrong_line_of_the_keep_list_is_mended_from_its_sheet() {
            verify(desktopFixture.writeKeepListFile("a.txt\nnotes/old.txt\n*.kdbx\n*.tmp\n"))
            const window = scanned(makeWindow(["a.txt", "b.png"]))
            verify(window.view.outcome.warning)
            verify(!window.view.preview.hasPlan)
            const mend = findChild(window, "mendSettingsButton")
            verify(mend.visible)
            compare(mend.text, "保留列表")

            tabTo("keepListButton")
            keyClick(Qt.Key_Return)
            const sheet = findChild(window, "keepListSheet")
            tryCompare(sheet, "opened", true)
            const problems = findChild(sheet, "keepListProblems")
            compare(problems.count, 1)
            verify(findChild(problems.itemAt(0), "problemText").text.includes("第 2 行"))
            compare(findChild(problems.itemAt(0), "problemLine").text, "notes/old.txt")
            const remove = findChild(problems.itemAt(0), "removeLineButton")
            tryCompare(root.Window, "activeFocusItem", remove)
            verify(remove.visualFocus)
            compare(remove.Accessible.name, "从保留列表删除第 2 行")

            keyClick(Qt.Key_Return)
            compare(problems.count, 0)
            compare(window.view.keepList.patterns, ["a.txt", "*.kdbx", "*.tmp"])
            compare(window.view.outcome.notice, "已从保留列表移除第 2 行。")
            // The keyboard moves on to the list, whose first pattern is heard.
            const list = findChild(sheet, "keepPatternList")
            tryVerify(() => list.activeFocus)
            verify(list.currentItem.Accessible.focused)
            compare(list.currentItem.Accessible.name, "a.txt")
            // A pattern's own button takes it off; the list, not the next
            // line's button, has the keyboard then, so a second Return takes
            // nothing more.
            findChild(list.currentItem, "removeKeptButton").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            idle(window)
            compare(window.view.keepList.patterns, ["*.kdbx", "*.tmp"])
            tryVerify(() => list.activeFocus)
            keyClick(Qt.Key_Return)
            idle(window)
            compare(window.view.keepList.patterns, ["*.kdbx", "*.tmp"])
            // Delete takes the current pattern off; the list keeps the keyboard.
            keyClick(Qt.Key_Delete)
            idle(window)
            compare(window.view.keepList.patterns, ["*.tmp"])
            verify(list.activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(sheet, "opened", false)
            verify(desktopFixture.writeKeepListFile(""))
        }

        function test_after_a_sheet_closes_the_ring_shows_if_the_keyboard_was_used_last_data() {
            return [
                { tag: "opened and closed by keyboard", openByKey: true, closeByKey: true, ring: true },
                { tag: "opened by pointer, closed by Escape", openByKey: false, closeByKey: true, ring: true },
                { tag: "opened by keyboard, closed by pointer", openByKey: true, closeByKey: false, ring: false },
            ]
        }

        // As a sheet closes, the keyboard goes back to what opened it, its
        // focus ring showing when the keyboard was the last thing used.
        function test_after_a_sheet_closes_the_ring_shows_if_the_keyboard_was_used_last(data) {
            const window = makeWindow(["a.txt"])
            const opener = findChild(window, "keepListButton")
            if (data.openByKey) {
                tabTo("keepListButton")
                keyClick(Qt.Key_Return)
            } else {
                mouseClick(opener)
            }
            const sheet = findChild(window, "keepListSheet")
            tryCompare(sheet, "opened", true)
            if (data.closeByKey)
                keyClick(Qt.Key_Escape)
            else
                mouseClick(findChild(sheet, "doneButton"))
            tryCompare(sheet, "opened", false)
            tryCompare(root.Window, "activeFocusItem", opener)
            compare(opener.visualFocus, data.ring)
            compare(KeyboardUse.last, data.closeByKey)
        }

        // "始终保留" from the row menu, by keyboard: the keyboard keeps its
        // place in the plan, on the entry that takes the kept one's row, which
        // is heard; Down goes on from there.
        function test_a_keep_from_the_menu_keeps_the_place() {
            const window = scanned(makeWindow(["a.txt", "b.txt", "c.txt", "d.txt"]))
            part(window, "previewTable").forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Down)
            compare(window.view.preview.focused, "b.txt")
            keyClick(Qt.Key_Menu)
            const menu = findChild(window, "rowMenu")
            tryCompare(menu, "opened", true)
            // Opened from the keyboard, on its first entry, which is heard.
            compare(menu.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(menu.currentIndex, 1)
            compare(menu.itemAt(1).objectName, "keepItem")
            keyClick(Qt.Key_Return)
            tryCompare(menu, "opened", false)
            // At once, before the scan: never the entry on its way out.
            compare(window.view.preview.focused, "c.txt")
            idle(window)
            compare(window.view.keepList.patterns, ["b.txt"])
            compare(window.view.preview.model.itemCount, 3)
            compare(window.view.preview.focused, "c.txt")
            compare(window.view.preview.focusedRow, 1)
            tryVerify(() => part(window, "previewTable").activeFocus)
            verify(cell(window, "previewTable", PreviewTableModel.TickColumn, 1).Accessible.focused)
            keyClick(Qt.Key_Down)
            compare(window.view.preview.focused, "d.txt")

            // Kept from the last row, the place is the row before it.
            keyClick(Qt.Key_K, Qt.ControlModifier)
            compare(window.view.preview.focused, "c.txt")
            idle(window)
            compare(window.view.preview.focused, "c.txt")
            compare(window.view.preview.focusedRow, 1)
        }

        // A page switched while the keyboard is on the page that goes (by an
        // assistive technology, or a pointer) gives the keyboard to the new page.
        function test_a_page_switch_gives_the_keyboard_to_the_new_page() {
            const window = scanned(makeWindow(["a.txt"]))
            part(window, "previewTable").forceActiveFocus(Qt.TabFocusReason)
            window.view.page = VerandelPage.History
            idle(window)
            tryVerify(() => page(window) instanceof HistoryPage)
            tryVerify(() => root.Window.activeFocusItem?.enabled && root.Window.activeFocusItem !== findChild(window, "pageArea"))
            compare(focusName(), window.view.history.count > 0 ? "historyTable" : "reloadButton")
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
            const firstName = cell(window, "previewTable", PreviewTableModel.TickColumn, 0)
            verify(firstName.Accessible.focused)

            keyClick(Qt.Key_Down)
            compare(window.view.preview.focused, "b.png")
            verify(!firstName.Accessible.focused)
            verify(cell(window, "previewTable", PreviewTableModel.TickColumn, 1).Accessible.focused)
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
            verify(root.Window.activeFocusItem.visualFocus)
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
            window.view.preview.apply()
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
            // Heard as it shows: the notification that speaks for it, in the same words.
            compare(notice.announcement.Accessible.role, Accessible.Notification)
            compare(notice.announcement.Accessible.name, notice.Accessible.name)
            tryVerify(() => notice.announcement.visible)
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
            const current = cell(window, "previewTable", PreviewTableModel.TickColumn, 0)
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

        // The current row says, as the focused object, what a person needs to
        // hear beside the row's cells: its tick, a check box of the column
        // "选中" (one that cannot change reads disabled) and, for a conflict,
        // why it stays; the tick before and after Space. The name is the name
        // cell's alone. A conflict's reason shows as a tooltip while the row
        // is current.
        function test_the_current_row_says_its_tick_and_reason() {
            const window = scanned(makeWindow(["a.txt", "b.png", "桌面分类/文档/a.txt"]))
            const table = part(window, "previewTable")
            table.forceActiveFocus(Qt.TabFocusReason)
            compare(window.view.preview.focused, "a.txt")
            const tick = cell(window, "previewTable", PreviewTableModel.TickColumn, 0)
            verify(tick.Accessible.focused)
            // A check box named by its column, described by its row and then the reason;
            // the two files of that name hold the same bytes, which it says too.
            const reason = Texts.conflict + "；与分类文件夹中的同名文件内容相同"
            compare(tick.Accessible.role, Accessible.CheckBox)
            compare(tick.Accessible.name, "选中")
            verify(tick.Accessible.description.startsWith("a.txt"))
            verify(tick.Accessible.description.endsWith(reason))
            verify(tick.Accessible.checkable)
            verify(!tick.Accessible.checked)
            verify(!tick.available)
            compare(cell(window, "previewTable", PreviewTableModel.NameColumn, 0).Accessible.name, "a.txt")
            const group = cell(window, "previewTable", PreviewTableModel.GroupColumn, 0)
            tryVerify(() => group.toolTipShown)
            compare(group.toolTip, reason)

            keyClick(Qt.Key_Down)
            verify(!group.toolTipShown)
            const next = cell(window, "previewTable", PreviewTableModel.TickColumn, 1)
            verify(next.Accessible.focused)
            verify(!tick.Accessible.focused)
            // No reason after a row that moves.
            verify(next.Accessible.description.startsWith("b.png"))
            verify(!next.Accessible.description.includes(Texts.conflict))
            verify(next.available)
            verify(next.Accessible.checked)
            keyClick(Qt.Key_Space)
            verify(!next.Accessible.checked)
            keyClick(Qt.Key_Space)
            verify(next.Accessible.checked)
            compare(window.view.preview.model.tickedCount, 1)

            // The selected row's outline is drawn in the accent along exactly that row.
            const outline = findChild(table, "selectedRowOutline")
            verify(outline.visible)
            const image = grabImage(root)
            const top = next.mapToItem(root, 100, 0)
            const bottom = next.mapToItem(root, 100, next.height - 1)
            const middle = next.mapToItem(root, 100, next.height / 2)
            verify(Qt.colorEqual(image.pixel(top.x, top.y), Theme.accent), String(image.pixel(top.x, top.y)))
            verify(Qt.colorEqual(image.pixel(bottom.x, bottom.y), Theme.accent), String(image.pixel(bottom.x, bottom.y)))
            verify(!Qt.colorEqual(image.pixel(middle.x, middle.y), Theme.accent))
        }

        // A name too long for its column shows whole while its row is
        // current, without a mouse; a name that fits shows no tooltip.
        function test_a_name_cut_short_shows_whole_from_the_keyboard() {
            const longName = "b 二〇二四年第一季度部门预算与实际支出对比分析报告（最终修订版，请勿外传）.xlsx"
            const window = scanned(makeWindow([longName, "a.txt"]))
            part(window, "previewTable").forceActiveFocus(Qt.TabFocusReason)
            const longCell = cell(window, "previewTable", PreviewTableModel.NameColumn, 1)
            compare(longCell.name, longName)
            verify(findChild(longCell, "label").truncated)
            const shortCell = cell(window, "previewTable", PreviewTableModel.NameColumn, 0)
            compare(window.view.preview.focused, "a.txt")
            verify(!shortCell.toolTipWhenCurrent)
            keyClick(Qt.Key_Down)
            tryVerify(() => longCell.toolTipShown)
            compare(longCell.toolTip, longName)
            keyClick(Qt.Key_Up)
            verify(!longCell.toolTipShown)
        }
    }
}
