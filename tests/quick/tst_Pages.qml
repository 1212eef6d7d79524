import QtQuick
import QtTest
import Verandel
import VerandelToolkit

// The preview and history pages inside the real frame, bound to a real window
// state over a temporary desktop and journal.
Item {
    id: root
    width: 990
    height: 720

    WindowTestCase {
        name: "Pages"

        function cleanup() {
            root.width = 990
        }

        function metrics(window) {
            return ["movableMetric", "groupMetric", "skippedMetric"].map(name => part(window, name).value)
        }

        // Preview page

        function test_before_first_scan() {
            const window = makeWindow(["a.txt"])
            verify(part(window, "controlsRow").visible)
            verify(!part(window, "metricsRow").visible)
            const placeholder = part(window, "scanPlaceholder")
            verify(placeholder.visible)
            compare(placeholder.title, "预览桌面分类")
            compare(placeholder.symbol, "folder.badge.magnifyingglass")
            compare(placeholder.description, "先扫描查看文件去向，再确认要移动的项目。")
            verify(!part(window, "emptyPlaceholder").visible)
            verify(!part(window, "previewTableFrame").visible)
            verify(!part(window, "selectAllButton").visible)
            verify(!part(window, "tickedCount").visible)
            verify(!part(window, "revealButton").visible)
            const start = part(window, "startButton")
            verify(start.visible)
            compare(start.text, "开始整理")
            compare(start.symbol, "arrow.right.circle")
            verify(!start.enabled)

            const scanFolder = part(window, "scanFolderButton")
            compare(scanFolder.text, "扫描当前文件夹")
            verify(scanFolder.enabled)
            verify(workGate.hold(window.view))
            mouseClick(scanFolder)
            verify(window.view.busy)
            verify(!scanFolder.enabled)
            workGate.release()
            idle(window)
            verify(!placeholder.visible)
            verify(part(window, "previewTableFrame").visible)
            verify(start.enabled)
        }

        function test_content_states_data() {
            return [
                { tag: "movable items", files: ["a.txt", "b.png", "c.pdf"], folders: [],
                  metrics: ["3", "2", "0"], table: true, selectAll: "取消全选", selectAllEnabled: true,
                  count: "已选 3 项", start: true },
                { tag: "only skipped entries", files: [], folders: ["资料", "照片"],
                  metrics: ["0", "0", "2"], table: false, start: false, description: "可切换文件夹，或勾选「包含文件夹」。" },
                // With no folder to bring in, the toggle is not suggested.
                { tag: "empty folder", files: [], folders: [],
                  metrics: ["0", "0", "0"], table: false, start: false, description: "可切换文件夹。" },
                { tag: "every item conflicting",
                  files: ["a.txt", "b.png", "桌面分类/文档/a.txt", "桌面分类/图片/b.png"], folders: ["资料"],
                  metrics: ["0", "2", "3"], table: true, selectAll: "取消全选", selectAllEnabled: false,
                  count: "已选 0 项", start: false },
                { tag: "conflicting item shares its group", files: ["a.txt", "b.txt", "桌面分类/文档/a.txt"], folders: [],
                  metrics: ["1", "1", "1"], table: true, selectAll: "取消全选", selectAllEnabled: true,
                  count: "已选 1 项", start: true },
            ]
        }

        function test_content_states(data) {
            const window = scanned(makeWindow(data.files, data.folders))
            verify(part(window, "metricsRow").visible)
            compare(metrics(window), data.metrics)
            verify(!part(window, "scanPlaceholder").visible)
            compare(part(window, "previewTableFrame").visible, data.table)
            const empty = part(window, "emptyPlaceholder")
            compare(empty.visible, !data.table)
            compare(empty.title, "当前没有可整理的项目")
            compare(empty.symbol, "tray")
            if (!data.table)
                compare(empty.description, data.description)
            const selectAll = part(window, "selectAllButton")
            const count = part(window, "tickedCount")
            compare(selectAll.visible, data.table)
            compare(count.visible, data.table)
            compare(part(window, "startButton").enabled, data.start)
            verify(!part(window, "refusalNotice").visible)
            if (!data.table)
                return
            compare(selectAll.text, data.selectAll)
            compare(selectAll.enabled, data.selectAllEnabled)
            compare(count.text, data.count)
            const table = part(window, "previewTable")
            compare(table.Accessible.name, "整理预览表")
            for (let row = 0; row < window.view.preview.model.itemCount; ++row) {
                const check = findChild(cell(window, "previewTable", PreviewTableModel.TickColumn, row), "check")
                const conflict = table.model.data(table.model.index(row, 0), PreviewTableModel.ConflictRole)
                compare(check.enabled, !conflict)
                compare(check.checked, !conflict)
            }
        }

        // A folder whose file system cannot move safely: a warning over the
        // plan says so, and no way of ticking, by mouse or keyboard, ticks.
        // The next scan that finds the folder safe ticks as ever.
        function test_a_folder_where_nothing_can_move() {
            const window = scanned(makeWindow(["a.txt", "b.png"]))
            verify(planFixture.refuseMoves(window.view))
            const notice = part(window, "refusalNotice")
            verify(notice.visible)
            verify(notice.warning)
            compare(notice.message, "此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此这里的项目都不能整理。")
            const selectAll = part(window, "selectAllButton")
            const count = part(window, "tickedCount")
            compare(count.text, "已选 0 项")
            verify(!selectAll.enabled)
            verify(!part(window, "startButton").enabled)
            for (let row = 0; row < 2; ++row) {
                const check = findChild(cell(window, "previewTable", PreviewTableModel.TickColumn, row), "check")
                verify(!check.enabled)
                verify(!check.checked)
                mouseClick(check)
                verify(!check.checked)
            }
            mouseClick(selectAll)
            const table = part(window, "previewTable")
            table.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(window.view.preview.model.tickedCount, 0)
            compare(count.text, "已选 0 项")
            verify(!window.view.preview.hasPendingMove)

            scanned(window)
            verify(!notice.visible)
            compare(count.text, "已选 2 项")
            verify(part(window, "startButton").enabled)
        }

        function test_select_all_and_count() {
            const window = scanned(makeWindow(["a.txt", "b.png", "c.pdf", "桌面分类/文档/c.pdf"]))
            const selectAll = part(window, "selectAllButton")
            const count = part(window, "tickedCount")
            compare(count.text, "已选 2 项")
            compare(selectAll.text, "取消全选")

            const movable = part(window, "movableMetric")
            compare(movable.detail, "")
            mouseClick(selectAll)
            compare(window.view.preview.model.tickedCount, 0)
            compare(count.text, "已选 0 项")
            compare(selectAll.text, "全选可移动项")
            verify(!part(window, "startButton").enabled)
            // The figure counts what can move; beside it, what is ticked to.
            compare(movable.value, "2")
            compare(movable.detail, "已选 0 项")
            compare(movable.Accessible.name, "待整理 2 已选 0 项")

            // Ticking follows at once, one row at a time.
            const first = findChild(cell(window, "previewTable", PreviewTableModel.TickColumn, 0), "check")
            mouseClick(first)
            verify(first.checked)
            compare(count.text, "已选 1 项")
            compare(selectAll.text, "全选可移动项")
            mouseClick(selectAll)
            compare(count.text, "已选 2 项")
            compare(selectAll.text, "取消全选")
            verify(first.checked)
            mouseClick(first)
            verify(!first.checked)
            compare(count.text, "已选 1 项")
            compare(selectAll.text, "全选可移动项")

            // The accessibility bus's toggle writes the model too.
            first.Accessible.toggleAction()
            verify(first.checked)
            compare(count.text, "已选 2 项")
        }

        // The three tiles share the width equally, whatever their captions.
        function test_tiles_share_the_width() {
            const window = scanned(makeWindow(["a.txt", "b.png"]))
            const widths = () => ["movableMetric", "groupMetric", "skippedMetric"].map(name => part(window, name).width)
            tryVerify(() => widths()[0] > 200, 5000, "the tiles are laid out")
            verify(Math.max(...widths()) - Math.min(...widths()) <= 1, widths().join(", "))
        }

        // Tidy, undo from the history, back to the preview, another rule and
        // the placeholder's scan: the count stays beside the select-all button.
        function test_count_beside_select_all_after_undo_and_rule_change() {
            const window = makeWindow([])
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            const names = []
            for (let index = 1; index <= 26; ++index) {
                names.push("file " + index + ".txt")
                verify(desktopFixture.writeFile(names[names.length - 1]))
            }
            mouseClick(part(window, "scanButton"))
            idle(window)
            mouseClick(part(window, "startButton"))
            const confirmation = findChild(window, "moveConfirmation")
            tryCompare(confirmation, "opened", true)
            mouseClick(confirmation.confirmButton)
            idle(window)
            mouseClick(findChild(window, "pageSwitcher").children[0].children[1])
            idle(window)
            tryVerify(() => page(window) instanceof HistoryPage)
            mouseClick(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0))
            mouseClick(part(window, "undoButton"))
            const undo = findChild(window, "undoConfirmation")
            tryCompare(undo, "opened", true)
            mouseClick(undo.confirmButton)
            idle(window)
            mouseClick(findChild(window, "pageSwitcher").children[0].children[0])
            idle(window)
            tryVerify(() => page(window) instanceof PreviewPage)
            part(window, "rulePicker").activated(window.view.preview.rule === 0 ? 1 : 0)
            idle(window)
            const scan = part(window, "scanFolderButton")
            tryVerify(() => scan.visible)
            mouseClick(scan)
            idle(window)
            const selectAll = part(window, "selectAllButton")
            const count = part(window, "tickedCount")
            tryCompare(count, "text", "已选 26 项")
            // Once laid out (a later frame must not fix it either way), the
            // count stands right of the button.
            const beside = () => count.mapToItem(window, 0, 0).x >= selectAll.mapToItem(window, selectAll.width, 0).x
            tryVerify(beside, 5000, "the count is drawn over the select-all button")
            waitForRendering(window)
            verify(beside())
            scanned(window)
            tryVerify(beside, 5000, "the count is drawn over the select-all button after a rescan")
        }

        function test_rows_data() {
            return [
                { tag: "file", name: "a.txt", column: PreviewTableModel.NameColumn, symbol: "doc",
                  size: "8", group: "文档", groupSymbol: "folder", conflict: false },
                { tag: "folder", name: "资料", column: PreviewTableModel.NameColumn, symbol: "folder.fill",
                  size: "—", group: "文件夹", groupSymbol: "folder", conflict: false },
                { tag: "conflict", name: "b.txt", column: PreviewTableModel.NameColumn, symbol: "doc",
                  size: "8", group: "文档", groupSymbol: "exclamationmark.triangle", conflict: true },
            ]
        }

        function test_rows(data) {
            const window = makeWindow(["a.txt", "b.txt", "桌面分类/文档/b.txt"], ["资料"])
            window.view.preview.includeFolders = true
            scanned(window)
            const table = part(window, "previewTable")
            let row = -1
            for (let r = 0; r < window.view.preview.model.itemCount; ++r) {
                if (table.model.data(table.model.index(r, 0), PreviewTableModel.NameRole) === data.name)
                    row = r
            }
            verify(row >= 0)
            const name = findChild(cell(window, "previewTable", PreviewTableModel.NameColumn, row), "label")
            compare(name.text, data.name)
            compare(name.symbol, data.symbol)
            compare(findChild(name, "text").elide, Text.ElideMiddle)
            // A name shown whole has no tooltip to repeat it (tst_Keyboard: a long one has).
            compare(cell(window, "previewTable", PreviewTableModel.NameColumn, row).toolTip, "")
            // A file's size comes from the locale's formatter in decimal units.
            const size = findChild(cell(window, "previewTable", PreviewTableModel.SizeColumn, row), "label").text
            if (data.size === "—")
                compare(size, "—")
            else
                verify(size.startsWith(data.size + " ") && !size.includes("i"), size)
            const groupCell = cell(window, "previewTable", PreviewTableModel.GroupColumn, row)
            const group = findChild(groupCell, "label")
            compare(group.text, data.group)
            compare(group.symbol, data.groupSymbol)
            compare(Qt.colorEqual(group.textColor, Theme.orange), data.conflict)
            compare(Qt.colorEqual(group.symbolColor, Theme.orange), data.conflict)
            // The fixture's two files of that name hold the same bytes.
            compare(groupCell.toolTip, data.conflict ? "目标已有同名项目，将保留当前文件；与分类文件夹中的同名文件内容相同" : "")
            const tick = cell(window, "previewTable", PreviewTableModel.TickColumn, row)
            compare(findChild(tick, "check").enabled, !data.conflict)
            // The tick cell is the check box to assistive technologies; the name is the name cell's.
            compare(tick.available, !data.conflict)
            compare(cell(window, "previewTable", PreviewTableModel.NameColumn, row).Accessible.name, data.name)
            verify(findChild(cell(window, "previewTable", PreviewTableModel.ModifiedColumn, row), "label").text.length > 0)
        }

        function test_reveal_follows_the_selection() {
            const window = scanned(makeWindow(["a.txt", "b.png"]))
            const reveal = part(window, "revealButton")
            // After the scan the keyboard is on the table, its first row current.
            tryVerify(() => part(window, "previewTable").activeFocus)
            compare(window.view.preview.focused, "a.txt")
            verify(reveal.visible)
            mouseClick(cell(window, "previewTable", PreviewTableModel.SizeColumn, 1))
            compare(window.view.preview.focused, "b.png")
            verify(reveal.visible)
            compare(reveal.text, "定位文件")
            compare(reveal.symbol, "arrow.up.right.square")
            verify(cell(window, "previewTable", PreviewTableModel.NameColumn, 1).selected)
            verify(!cell(window, "previewTable", PreviewTableModel.NameColumn, 0).selected)
            mouseClick(cell(window, "previewTable", PreviewTableModel.NameColumn, 1), 5, 5, Qt.LeftButton, Qt.ControlModifier)
            compare(window.view.preview.focused, "")
            verify(!reveal.visible)

            // A new scan clears the selection, with the keyboard on the table
            // all along.
            mouseClick(cell(window, "previewTable", PreviewTableModel.NameColumn, 1))
            compare(window.view.preview.focused, "b.png")
            part(window, "previewTable").forceActiveFocus()
            scanned(window)
            verify(part(window, "previewTable").activeFocus)
            compare(window.view.preview.focused, "")
            verify(!reveal.visible)
        }

        function test_start_asks_for_confirmation() {
            const window = scanned(makeWindow(["a.txt"]))
            mouseClick(part(window, "startButton"))
            verify(window.view.preview.hasPendingMove)
            tryCompare(findChild(window, "moveConfirmation"), "opened", true)
        }

        function test_controls_row() {
            const window = makeWindow(["a.txt"])
            const picker = part(window, "rulePicker")
            compare(picker.model, ["按文件类型", "按修改月份"])
            // Named and labelled by the text beside it; its choice is its text.
            compare(picker.Accessible.name, "分类规则")
            compare(picker.label.text, "分类规则")
            compare(picker.displayText, "按文件类型")
            const include = part(window, "includeFolders")
            compare(include.text, "包含文件夹")
            compare(include.toolTip, "包含普通子文件夹")
            const scan = part(window, "scanButton")
            compare(scan.text, "扫描")
            compare(scan.symbol, "arrow.clockwise")
            mouseClick(include)
            verify(window.view.preview.includeFolders)
            picker.currentIndex = 1
            picker.activated(1)
            compare(window.view.preview.rule, PreviewState.Month)
            compare(picker.displayText, "按修改月份")
            // A choice made with the arrows is told once it is made.
            const told = findChild(window, "ruleChoice")
            compare(told.Accessible.role, Accessible.Notification)
            compare(told.Accessible.name, "按修改月份")
            tryVerify(() => told.visible)
        }

        function test_while_busy_data() {
            return [
                { tag: "idle", busy: false },
                { tag: "busy", busy: true },
            ]
        }

        function test_while_busy(data) {
            const window = scanned(makeWindow(["a.txt"]))
            verify(desktopFixture.writeFile("b.txt"))
            const busyChanges = createTemporaryObject(spyComponent, root, { target: window.view, signalName: "busyChanged" })
            verify(workGate.hold(window.view))
            if (data.busy) {
                window.view.preview.scan()
                verify(window.view.busy)
                verify(!part(window, "controlsRow").enabled)
                // Inert controls look it, like every other disabled control.
                verify(part(window, "rulePicker").opacity < 1)
                verify(part(window, "includeFolders").opacity < 1)
                verify(part(window, "spinner").visible)
                verify(!part(window, "selectAllButton").enabled)
                verify(!part(window, "startButton").enabled)
                verify(!findChild(cell(window, "previewTable", PreviewTableModel.TickColumn, 0), "check").enabled)
                // Selecting a row stays possible.
                mouseClick(cell(window, "previewTable", PreviewTableModel.NameColumn, 0))
                compare(window.view.preview.focused, "a.txt")
                verify(!part(window, "revealButton").enabled)
            } else {
                verify(!part(window, "spinner").visible)
                verify(part(window, "controlsRow").enabled)
                compare(part(window, "rulePicker").opacity, 1)
                compare(part(window, "includeFolders").opacity, 1)
                // The stock check boxes take the accent: a ticked one is filled with it.
                const box = findChild(cell(window, "previewTable", PreviewTableModel.TickColumn, 0), "check")
                verify(box.checked)
                verify(Qt.colorEqual(box.indicator.color, Theme.accent))
                verify(Qt.colorEqual(part(window, "includeFolders").indicator.color, Theme.contentBackground))
            }
            keyClick(Qt.Key_R, Qt.ControlModifier)
            // Idle, Ctrl+R starts a scan at once; busy, it is ignored.
            verify(window.view.busy)
            workGate.release()
            idle(window)
            compare(busyChanges.count, 2)
            compare(window.view.preview.model.itemCount, 2)
        }

        // A conflict's menu offers "保留两者" and, for the same content,
        // "放进重复"; the choice ticks the row, whose category says where it
        // goes and under what name. "对所有同名项目…" chooses for them all.
        function test_a_conflict_moves_all_the_same_as_its_menu_chooses() {
            const window = scanned(makeWindow(["a.txt", "b.txt", "c.txt", "桌面分类/文档/a.txt", "桌面分类/文档/b.txt"]))
            const menu = findChild(window, "rowMenu")
            // A menu grows to its entries as it opens.
            const shown = (inMenu, entry) => tryVerify(() => entry.y + entry.height <= inMenu.contentItem.height)
            const groupText = row => findChild(cell(window, "previewTable", PreviewTableModel.GroupColumn, row), "label").text
            mouseClick(cell(window, "previewTable", 1, 0), 10, 10, Qt.RightButton)
            compare(window.view.preview.focused, "a.txt")
            tryCompare(menu, "opened", true)
            const keepBoth = findChild(menu, "keepBothItem")
            compare(keepBoth.text, "保留两者")
            verify(keepBoth.visible)
            // The fixture's files of one name hold the same bytes.
            verify(findChild(menu, "setAsideItem").visible)
            shown(menu, keepBoth)
            mouseClick(keepBoth)
            tryCompare(menu, "opened", false)
            verify(findChild(cell(window, "previewTable", PreviewTableModel.TickColumn, 0), "check").checked)
            compare(groupText(0), "文档/a (2).txt")

            // A row without a conflict has neither.
            mouseClick(cell(window, "previewTable", 1, 2), 10, 10, Qt.RightButton)
            tryCompare(menu, "opened", true)
            verify(!findChild(menu, "keepBothItem").visible)
            verify(!findChild(menu, "setAsideItem").visible)
            const all = findChild(menu, "allConflictsItem")
            compare(all.text, "对所有同名项目…")
            shown(menu, all)
            mouseClick(all)
            const allMenu = findChild(window, "allConflictsMenu")
            tryCompare(allMenu, "opened", true)
            const setAsideAll = findChild(allMenu, "allSetAsideItem")
            shown(allMenu, setAsideAll)
            mouseClick(setAsideAll)
            tryCompare(allMenu, "opened", false)
            compare(groupText(0), "重复/a.txt")
            compare(groupText(1), "重复/b.txt")
            compare(window.view.preview.model.tickedCount, 3)
        }

        // "始终保留" from a row's menu, by pointer and by keyboard, and from
        // Ctrl+K; the keep list sheet from the toolbar takes an entry off again.
        function test_keep_an_entry_from_its_row_and_take_it_back() {
            const window = scanned(makeWindow(["a.txt", "b.png"]))
            const menu = findChild(window, "rowMenu")
            verify(menu)
            mouseClick(cell(window, "previewTable", 1, 0), 10, 10, Qt.RightButton)
            compare(window.view.preview.focused, "a.txt")
            tryCompare(menu, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "opened", false)
            compare(window.view.preview.model.itemCount, 2)

            const table = part(window, "previewTable")
            table.forceActiveFocus()
            window.view.preview.focusRow(1)
            compare(window.view.preview.focused, "b.png")
            keyClick(Qt.Key_Menu)
            tryCompare(menu, "opened", true)
            const keepItem = findChild(menu, "keepItem")
            compare(keepItem.text, "始终保留")
            mouseClick(keepItem)
            idle(window)
            compare(window.view.preview.model.itemCount, 1)
            compare(window.view.preview.model.skippedCount, 1)
            verify(window.view.outcome.notice.startsWith("已加入保留列表：b.png。"))
            compare(window.view.keepList.patterns, ["b.png"])

            mouseClick(findChild(window, "keepListButton"))
            const sheet = findChild(window, "keepListSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet.contentItem, "keepPatternList")
            compare(list.count, 1)
            tryVerify(() => list.itemAtIndex(0) !== null)
            const remove = findChild(list.itemAtIndex(0), "removeKeptButton")
            compare(remove.Accessible.name, "从保留列表移除 b.png")
            mouseClick(remove)
            idle(window)
            compare(list.count, 0)
            verify(findChild(sheet.contentItem, "keepListEmpty").visible)
            compare(window.view.preview.model.itemCount, 2)

            // A pattern written in the sheet goes on the list, and the plan
            // follows; one that can be no pattern is refused in words.
            const field = findChild(sheet.contentItem, "keepPatternField")
            const add = findChild(sheet.contentItem, "addKeptButton")
            const refusal = findChild(sheet.contentItem, "keepListRefusal")
            verify(!add.enabled)
            field.forceActiveFocus(Qt.TabFocusReason)
            field.text = "folder/b.png"
            keyClick(Qt.Key_Return)
            verify(refusal.visible)
            verify(refusal.text.length > 0)
            compare(window.view.keepList.patterns, [])
            field.text = "  *.png "
            verify(add.enabled)
            mouseClick(add)
            idle(window)
            compare(window.view.keepList.patterns, ["*.png"])
            compare(field.text, "")
            verify(!refusal.visible)
            compare(list.count, 1)
            compare(window.view.preview.model.itemCount, 1)
            verify(window.view.outcome.notice.startsWith("已加入保留列表：*.png。"), window.view.outcome.notice)
            mouseClick(findChild(list.itemAtIndex(0), "removeKeptButton"))
            idle(window)
            compare(window.view.preview.model.itemCount, 2)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)

            window.view.preview.focused = "a.txt"
            verify(part(window, "keepButton").visible)
            keyClick(Qt.Key_K, Qt.ControlModifier)
            idle(window)
            compare(window.view.keepList.patterns, ["a.txt"])
            window.view.keepList.remove("a.txt")
            idle(window)
            compare(window.view.keepList.patterns, [])
        }

        // The "跳过" tile lists what it counts, with why, from the pointer and
        // from the keyboard; with nothing skipped it is a plain figure.
        function test_skipped_tile_opens_the_skipped_entries() {
            const window = scanned(makeWindow(["a.txt", "桌面分类/文档/a.txt", "b.png"], ["Projects"]))
            const tile = part(window, "skippedMetric")
            compare(tile.value, "2")
            verify(tile.activatable)
            compare(tile.Accessible.role, Accessible.Button)
            compare(tile.Accessible.description, "列出跳过的项目及原因")
            verify(tile.activeFocusOnTab)

            // Clicked once the page has laid its tiles out.
            tryVerify(() => !isPolishScheduled(page(window)) && !isPolishScheduled(tile.parent))
            mouseClick(tile)
            compare(window.view.sheet, VerandelSheet.Skipped)
            const sheet = findChild(window, "skippedSheet")
            tryCompare(sheet, "opened", true)
            compare(sheet.title, "跳过的项目")
            const list = findChild(sheet.contentItem, "issueList")
            compare(list.count, 2)
            tryVerify(() => list.itemAtIndex(1) !== null)
            compare(list.itemAtIndex(0).modelData.name, "Projects")
            compare(list.itemAtIndex(0).modelData.reason, "文件夹：未勾选「包含文件夹」")
            compare(list.itemAtIndex(1).modelData.name, "a.txt")
            compare(list.itemAtIndex(1).modelData.reason, "目标已有同名项目，将保留当前文件")
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)

            tile.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(window.view.sheet, VerandelSheet.Skipped)
            tryCompare(sheet, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)

            window.view.preview.includeFolders = true
            idle(window)
            compare(tile.value, "1")
            verify(desktopFixture.removeFile("桌面分类/文档/a.txt"))
            scanned(window)
            compare(tile.value, "0")
            verify(!tile.activatable)
            compare(tile.Accessible.role, Accessible.StaticText)
            window.view.sheet = VerandelSheet.Skipped
            compare(window.view.sheet, VerandelSheet.None)
        }

        // The keyboard alone: real key events to the focused table.
        function test_keyboard_moves_through_the_preview_and_ticks() {
            const window = scanned(makeWindow(["a.txt", "b.png", "c.pdf", "d.mp3", "桌面分类/文档/a.txt"]))
            compare(window.view.preview.model.tickedCount, 3)
            const table = part(window, "previewTable")
            table.forceActiveFocus()
            verify(table.activeFocus)
            verify(Qt.colorEqual(part(window, "previewTableFrame").border.color, Theme.accent))

            // Entering the table makes its first row current.
            compare(window.view.preview.focused, "a.txt")

            const steps = [
                { key: Qt.Key_Space, focused: "a.txt", ticked: 3 }, // a conflict is never ticked
                { key: Qt.Key_Down, focused: "b.png", ticked: 3 },
                { key: Qt.Key_Space, focused: "b.png", ticked: 2 },
                { key: Qt.Key_Space, focused: "b.png", ticked: 3 },
                { key: Qt.Key_End, focused: "d.mp3", ticked: 3 },
                { key: Qt.Key_Down, focused: "d.mp3", ticked: 3 },
                { key: Qt.Key_Up, focused: "c.pdf", ticked: 3 },
                { key: Qt.Key_Home, focused: "a.txt", ticked: 3 },
                { key: Qt.Key_PageDown, focused: "d.mp3", ticked: 3 },
                { key: Qt.Key_PageUp, focused: "a.txt", ticked: 3 },
            ]
            for (const step of steps) {
                keyClick(step.key)
                compare(window.view.preview.focused, step.focused)
                compare(window.view.preview.model.tickedCount, step.ticked)
            }
            verify(cell(window, "previewTable", PreviewTableModel.NameColumn, 0).selected)
        }

        function test_keyboard_keeps_the_focused_row_in_view() {
            const names = []
            for (let index = 1; index <= 300; ++index)
                names.push("文件 " + index + ".txt")
            const window = scanned(makeWindow(names))
            const table = part(window, "previewTable")
            // The keys act on the table as shown: once its first rows are laid out.
            tryCompare(table, "rows", 300)
            tryVerify(() => table.itemAtCell(Qt.point(PreviewTableModel.NameColumn, 0)) !== null)
            table.forceActiveFocus()
            keyClick(Qt.Key_End)
            compare(window.view.preview.focusedRow, 299)
            tryVerify(() => table.itemAtCell(Qt.point(PreviewTableModel.NameColumn, 299)) !== null)
            verify(table.contentY > 0)
            keyClick(Qt.Key_PageUp)
            verify(window.view.preview.focusedRow < 299 && window.view.preview.focusedRow > 250)
            tryVerify(() => table.itemAtCell(Qt.point(PreviewTableModel.NameColumn, window.view.preview.focusedRow)) !== null)
            keyClick(Qt.Key_Home)
            compare(window.view.preview.focusedRow, 0)
            tryCompare(table, "contentY", 0)
        }

        // Tab reaches every control of the preview page in reading order.
        function test_tab_reaches_every_control_in_order() {
            const window = scanned(makeWindow(["a.txt", "b.png"]))
            window.view.preview.focused = "a.txt"
            const order = []
            findChild(window, "pageSwitcher").forceActiveFocus()
            for (let press = 0; press < 15; ++press) {
                const item = root.Window.activeFocusItem
                let named = item
                while (named && !named.objectName)
                    named = named.parent
                if (named && order[order.length - 1] !== named.objectName)
                    order.push(named.objectName)
                keyClick(Qt.Key_Tab)
            }
            const expected = ["pageSwitcher", "keepListButton", "categoriesButton", "scheduleButton", "openFolderButton", "chooseFolderButton", "rulePicker",
                              "includeFolders", "scanButton", "previewTable", "selectAllButton", "revealButton",
                              "keepButton", "startButton"]
            compare(order.slice(0, expected.length), expected)
        }

        // History page

        function historyWindow(files, batches) {
            const window = makeWindow(files)
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            for (let batch = 0; batch < batches; ++batch) {
                scanned(window)
                window.view.preview.apply()
                idle(window)
            }
            window.view.page = VerandelPage.History
            idle(window)
            tryVerify(() => page(window) instanceof HistoryPage)
            return window
        }

        // On a very wide window the columns stay readable: a name stands near
        // its category and a batch's folder near its status; the last column
        // takes the rest, so the rows still fill the table.
        function test_columns_stay_readable_on_a_wide_window() {
            const window = historyWindow(["a.txt"], 1)
            root.width = 3600
            const history = part(window, "historyTable")
            tryVerify(() => cell(window, "historyTable", HistoryTableModel.RootColumn, 0).width === 720)
            const status = cell(window, "historyTable", HistoryTableModel.StatusColumn, 0)
            fuzzyCompare(status.x + status.width, history.width, 1)

            window.view.page = VerandelPage.Preview
            tryVerify(() => page(window) instanceof PreviewPage)
            verify(desktopFixture.writeFile("b.txt"))
            scanned(window)
            const table = part(window, "previewTable")
            const name = cell(window, "previewTable", PreviewTableModel.NameColumn, 0)
            tryCompare(name, "width", 640)
            const group = cell(window, "previewTable", PreviewTableModel.GroupColumn, 0)
            verify(group.x - name.x <= 640)
            const modified = cell(window, "previewTable", PreviewTableModel.ModifiedColumn, 0)
            fuzzyCompare(modified.x + modified.width, table.width, 1)
            verify(table.width > 3000)

            // Past the name's widest, the columns after it share the room: at
            // 1440 no band of hundreds of pixels follows the dates.
            root.width = 1440
            tryVerify(() => table.width < 1400)
            const category = cell(window, "previewTable", PreviewTableModel.GroupColumn, 0)
            const date = cell(window, "previewTable", PreviewTableModel.ModifiedColumn, 0)
            tryVerify(() => date.width <= 2 * 110 + 1, 5000, "date column " + date.width)
            verify(category.width > 135, "category column " + category.width)
            fuzzyCompare(date.x + date.width, table.width, 1)
        }

        // A journal file that is no batch is named above the table; the batches
        // that read are listed and stay undoable.
        function test_unreadable_journal_file_is_named() {
            const window = historyWindow(["a.txt"], 1)
            const notice = part(window, "unreadableNotice")
            verify(!notice.visible)
            verify(desktopFixture.writeJournalFile(window.view.journalFolder, "notes.json", "{\"title\": \"my notes\"}"))
            mouseClick(part(window, "reloadButton"))
            idle(window)
            verify(notice.visible)
            verify(notice.warning)
            verify(notice.message.startsWith("有 1 个整理记录文件无法读取"), notice.message)
            verify(notice.message.includes("~/.local/share/Verandel/History/notes.json"), notice.message)
            // Heard as it shows: the notification that speaks for it, in the same words.
            compare(notice.announcement.Accessible.role, Accessible.Notification)
            compare(notice.announcement.Accessible.name, notice.Accessible.name)
            tryVerify(() => notice.announcement.visible)
            compare(window.view.history.count, 1)
            verify(part(window, "historyTableFrame").visible)
            verify(desktopFixture.clearJournal(window.view.journalFolder))
        }

        function test_empty_history() {
            const window = historyWindow([], 0)
            const placeholder = part(window, "historyPlaceholder")
            verify(placeholder.visible)
            compare(placeholder.title, "还没有整理记录")
            compare(placeholder.symbol, "clock.arrow.circlepath")
            compare(placeholder.description, "每次整理完成后，可在这里查看批次并撤销。")
            verify(!part(window, "historyTableFrame").visible)
            verify(!part(window, "spinner").visible)
            const reload = part(window, "reloadButton")
            compare(reload.text, "刷新历史")
            compare(reload.symbol, "arrow.clockwise")
            verify(reload.enabled)
            const undo = part(window, "undoButton")
            compare(undo.text, "撤销选中批次")
            compare(undo.symbol, "arrow.uturn.backward")
            verify(!undo.enabled)

            // While a reload runs the page shows the empty table and the spinner.
            verify(workGate.hold(window.view))
            mouseClick(reload)
            verify(window.view.busy)
            verify(part(window, "historyTableFrame").visible)
            verify(!placeholder.visible)
            verify(part(window, "spinner").visible)
            verify(!reload.enabled)
            workGate.release()
            idle(window)
            verify(placeholder.visible)
        }

        function test_status_texts_data() {
            return [
                { tag: "completed batch of 12", undone: false, forget: false, status: "已移动 12 项", undoable: true },
                { tag: "restored batch", undone: true, forget: false, status: "已撤销", undoable: false },
                { tag: "batch without a count", undone: false, forget: true, status: "可恢复批次", undoable: true },
            ]
        }

        function test_status_texts(data) {
            const files = []
            for (let index = 1; index <= 12; ++index)
                files.push("文件 " + index + ".txt")
            const window = historyWindow(files, 1)
            if (data.undone) {
                window.view.history.selection = window.view.history.model.data(
                    window.view.history.model.index(0, 0), HistoryTableModel.IdRole)
                window.view.history.requestRestore()
                window.view.history.confirmRestore()
                idle(window)
                window.view.history.dismissRestore()
                window.view.history.selection = ""
            }
            if (data.forget) {
                compare(desktopFixture.forgetMovedCounts(window.view.journalFolder), 1)
                window.view.history.load()
                idle(window)
            }
            const table = part(window, "historyTable")
            compare(table.Accessible.name, "整理历史表")
            compare(window.view.history.count, 1)
            tryCompare(table, "rows", 1)
            compare(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0).display, data.status)
            const folder = cell(window, "historyTable", HistoryTableModel.RootColumn, 0)
            compare(folder.display, "~/Desktop")
            // Every column in the primary text colour.
            for (const column of [HistoryTableModel.TimeColumn, HistoryTableModel.RootColumn, HistoryTableModel.StatusColumn])
                verify(Qt.colorEqual(findChild(cell(window, "historyTable", column, 0), "label").textColor, Theme.primaryText))
            compare(findChild(folder, "text").elide, Text.ElideMiddle)

            const undo = part(window, "undoButton")
            // The page opens on the run just made; without a selection the undo waits for one.
            compare(undo.enabled, data.undoable)
            window.view.history.selection = ""
            verify(!undo.enabled)
            mouseClick(cell(window, "historyTable", HistoryTableModel.TimeColumn, 0))
            verify(window.view.history.selection.length > 0)
            verify(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0).selected)
            compare(undo.enabled, data.undoable)
            if (data.undoable) {
                mouseClick(undo)
                verify(window.view.history.hasPendingRestore)
                tryCompare(findChild(window, "undoConfirmation"), "opened", true)
                window.view.history.dismissRestore()
            }
            // Clearing the selection disables the undo at once.
            mouseClick(cell(window, "historyTable", HistoryTableModel.TimeColumn, 0), 5, 5, Qt.LeftButton, Qt.ControlModifier)
            compare(window.view.history.selection, "")
            verify(!undo.enabled)
        }

        function test_keyboard_selects_batches() {
            const window = makeWindow(["a.txt"])
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            for (const name of ["b.txt", "c.txt"]) {
                verify(desktopFixture.writeFile(name))
                scanned(window)
                window.view.preview.apply()
                idle(window)
            }
            window.view.page = VerandelPage.History
            idle(window)
            compare(window.view.history.count, 2)
            // The window gives the table the keyboard on the run just made;
            // without a selection, the person entering it makes the newest
            // batch current.
            const table = part(window, "historyTable")
            tryVerify(() => table.activeFocus)
            compare(window.view.history.selectedRow, 0)
            window.view.history.selection = ""
            compare(window.view.history.selectedRow, -1)
            findChild(window, "pageSwitcher").forceActiveFocus(Qt.TabFocusReason)
            table.forceActiveFocus(Qt.TabFocusReason)
            verify(table.activeFocus)
            const idOf = row => window.view.history.model.data(window.view.history.model.index(row, 0), HistoryTableModel.IdRole)
            compare(window.view.history.selectedRow, 0)
            for (const step of [{ key: Qt.Key_Down, row: 1 }, { key: Qt.Key_Down, row: 1 },
                                { key: Qt.Key_Up, row: 0 }, { key: Qt.Key_End, row: 1 }, { key: Qt.Key_Home, row: 0 }]) {
                keyClick(step.key)
                compare(window.view.history.selectedRow, step.row)
                compare(window.view.history.selection, idOf(step.row))
            }
            verify(part(window, "undoButton").enabled)
        }

        // The banner after a tidy offers its undo, through the confirmation.
        function test_banner_undo() {
            const window = scanned(makeWindow(["a.txt", "b.png"]))
            const undo = findChild(window, "bannerUndoButton")
            verify(!undo.visible)
            window.view.preview.apply()
            idle(window)
            tryCompare(undo, "visible", true)
            compare(undo.text, "撤销")
            mouseClick(undo)
            idle(window)
            tryCompare(findChild(window, "undoConfirmation"), "opened", true)
            compare(window.view.history.pendingRestoreCount, 2)
            window.view.history.confirmRestore()
            window.view.history.dismissRestore()
            idle(window)
            compare(window.view.outcome.notice, "已恢复 2 项。")
            verify(desktopFixture.exists("a.txt"))
            verify(!undo.visible)
        }

        // "查看项目" lists the selected batch's entries with where each is now,
        // for an undone batch too.
        function test_batch_entries_sheet() {
            const window = historyWindow(["a.txt", "b.png"], 1)
            const button = part(window, "batchEntriesButton")
            // The page opens on the run just made; without a selection the button waits for one.
            verify(button.enabled)
            window.view.history.selection = ""
            verify(!button.enabled)
            compare(button.Accessible.description, "列出选中批次的每个项目，以及它现在在哪里")
            mouseClick(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0))
            verify(button.enabled)
            mouseClick(button)
            idle(window)
            const sheet = findChild(window, "batchEntriesSheet")
            tryCompare(sheet, "opened", true)
            compare(sheet.title, "这批整理的项目")
            const list = findChild(sheet.contentItem, "issueList")
            compare(list.count, 2)
            tryVerify(() => list.itemAtIndex(1) !== null)
            compare(list.itemAtIndex(0).Accessible.name, "a.txt")
            compare(list.itemAtIndex(0).Accessible.description, "文件夹 桌面分类/文档 · 在分类文件夹中")
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
        }

        function test_undo_keeps_the_selection_and_disables_itself() {
            const window = historyWindow(["a.txt", "b.png"], 1)
            mouseClick(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0))
            const undo = part(window, "undoButton")
            verify(undo.enabled)
            mouseClick(undo)
            const dialog = findChild(window, "undoConfirmation")
            tryCompare(dialog, "opened", true)
            mouseClick(dialog.confirmButton)
            idle(window)
            compare(window.view.outcome.notice, "已恢复 2 项。")
            verify(window.view.history.selection.length > 0)
            verify(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0).selected)
            compare(cell(window, "historyTable", HistoryTableModel.StatusColumn, 0).display, "已撤销")
            verify(!undo.enabled)
            verify(desktopFixture.exists("a.txt"))
            verify(desktopFixture.exists("b.png"))
        }
    }
}
