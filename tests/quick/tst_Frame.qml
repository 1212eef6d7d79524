import QtQuick
import QtQuick.Controls
import QtTest
import Verandel
import VerandelToolkit

// The window frame bound to a real window state over a temporary desktop: the
// header, the enabled rules while idle and busy, the outcome row, and the
// dialogs and sheet it opens.
Item {
    id: root
    width: 990
    height: 720

    WindowTestCase {
        name: "Frame"

        function test_header() {
            const window = makeWindow([])
            const header = findChild(window, "header")
            compare(header.title, "桌面整理器")
            compare(header.subtitle, "~/Desktop")
            compare(header.icon, "rectangle.3.group")
            compare(header.tint, Theme.accent)
            const chooseFolder = findChild(window, "chooseFolderButton")
            compare(chooseFolder.text, "选择文件夹")
            compare(chooseFolder.symbol, "folder.badge.plus")
            const openFolder = findChild(window, "openFolderButton")
            compare(openFolder.text, "在文件管理器中查看目录")
            compare(openFolder.toolTip, "在文件管理器中查看当前文件夹")
            compare(openFolder.symbol, "folder")
            compare(findChild(window, "pageSwitcher").model, ["整理预览", "整理历史"])
            compare(findChild(window, "pageSwitcher").Accessible.name, "视图")
            verify(!findChild(window, "outcomeRow").visible)
        }

        // Each toolbar button says what it does, in a tooltip from the pointer
        // and from the keyboard, and has a symbol of its own, none of them the
        // history's clock.
        function test_toolbar_buttons_say_what_they_do() {
            const window = makeWindow([])
            const names = ["keepListButton", "categoriesButton", "scheduleButton", "openFolderButton"]
            const symbols = names.map(name => findChild(window, name).symbol)
            compare(new Set(symbols).size, names.length, symbols)
            verify(!symbols.includes("clock.arrow.circlepath"), symbols)
            compare(findChild(window, "scheduleButton").symbol, "calendar.badge.clock")
            for (const name of names) {
                const button = findChild(window, name)
                verify(button.toolTip.length > button.text.length, name)
                mouseMove(button, button.width / 2, button.height / 2)
                tryVerify(() => button.hovered)
                button.forceActiveFocus(Qt.TabFocusReason)
                tryVerify(() => button.visualFocus)
                mouseMove(window, 1, window.height - 1)
                tryVerify(() => !button.hovered)
                // Still shown while the keyboard is on it.
                let shown = false
                for (let index = 0; index < button.children.length; ++index) {
                    if (button.children[index].visibleTip !== undefined)
                        shown = button.children[index].shown
                }
                verify(shown, name)
            }
        }

        function test_enabled_rules_data() {
            return [
                { tag: "choose folder", control: "chooseFolderButton", idle: true, busy: false },
                { tag: "page switcher", control: "pageSwitcher", idle: true, busy: false },
                { tag: "open folder", control: "openFolderButton", idle: true, busy: true },
            ]
        }

        function test_enabled_rules(data) {
            const window = makeWindow(["a.txt"])
            const control = findChild(window, data.control)
            compare(control.enabled, data.idle)
            verify(workGate.hold(window.view))
            window.view.preview.scan()
            verify(window.view.busy)
            compare(control.enabled, data.busy)
            workGate.release()
            idle(window)
            compare(control.enabled, data.idle)
        }

        function test_page_switcher_writes_the_page() {
            const window = makeWindow([])
            const switcher = findChild(window, "pageSwitcher")
            mouseClick(switcher, switcher.width * 3 / 4, switcher.height / 2)
            compare(window.view.page, VerandelPage.History)
            compare(switcher.currentIndex, 1)
            tryCompare(window.view, "busy", false)
            tryVerify(() => findChild(window, "pageArea").item instanceof HistoryPage)
            mouseClick(switcher, switcher.width / 4, switcher.height / 2)
            compare(window.view.page, VerandelPage.Preview)
        }

        function test_outcome_row_data() {
            return [
                { tag: "apply without issues", files: ["a.txt", "b.png", "c.pdf"], remove: [],
                  notice: "已移动 3 项。", warning: false, showIssues: false },
                { tag: "apply with issues", files: ["a.txt", "b.png", "c.pdf"], remove: ["a.txt"],
                  notice: "已移动 2 项，有 1 项需要处理。", warning: true, showIssues: true },
            ]
        }

        function test_outcome_row(data) {
            const window = scanned(makeWindow(data.files))
            for (const name of data.remove)
                verify(desktopFixture.removeFile(name))
            window.view.preview.apply()
            tryCompare(window.view, "busy", false)

            const row = findChild(window, "outcomeRow")
            const notice = findChild(window, "notice")
            const showIssues = findChild(window, "showIssuesButton")
            verify(row.visible)
            compare(notice.message, data.notice)
            compare(notice.warning, data.warning)
            compare(showIssues.visible, data.showIssues)
            if (!data.showIssues)
                return

            compare(showIssues.text, "查看详情")
            mouseClick(showIssues)
            compare(window.view.sheet, VerandelSheet.Issues)
            const sheet = findChild(window, "issuesSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet.contentItem, "issueList")
            compare(list.count, data.remove.length)
            // A sheet made on its first opening lays out its rows on the next polish.
            tryVerify(() => list.itemAtIndex(0) !== null)
            compare(list.itemAtIndex(0).modelData.name, data.remove[0])
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            verify(!sheet.visible)

            // A new unit of work clears the row.
            window.view.preview.scan()
            verify(!row.visible)
            tryCompare(window.view, "busy", false)
        }

        function test_failed_folder_chooser_warns_without_details() {
            const window = makeWindow([])
            window.view.folderChooserFailed("所选位置不是本地文件夹")
            verify(findChild(window, "outcomeRow").visible)
            compare(findChild(window, "notice").warning, true)
            verify(!findChild(window, "showIssuesButton").visible)
        }

        function test_move_confirmation_follows_the_view() {
            const window = scanned(makeWindow(["a.txt", "b.png", "c.pdf", "d.mp3"]))
            // Made only when first asked for.
            verify(!findChild(window, "moveConfirmation"))
            window.view.preview.requestMove()
            const dialog = findChild(window, "moveConfirmation")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "移动选中的 4 项？")
            compare(dialog.message, "项目将移到当前目录中的「桌面分类」。可以在整理历史中撤销。\n文件夹：" + window.view.preview.planFolder)
            verify(window.view.preview.planFolder.length > 0)
            mouseClick(dialog.cancelButton)
            tryCompare(window.view.preview, "hasPendingMove", false)
            verify(window.view.preview.hasPlan)
            compare(window.view.outcome.notice, "")

            window.view.preview.requestMove()
            tryCompare(dialog, "opened", true)
            mouseClick(dialog.confirmButton)
            tryCompare(window.view.preview, "hasPendingMove", false)
            tryCompare(window.view, "busy", false)
            compare(window.view.outcome.notice, "已移动 4 项。")
        }

        // Another program asks for another folder while the person reads the
        // question: the question goes, and nothing moves in either folder.
        function test_move_confirmation_closes_when_the_plan_goes() {
            const window = scanned(makeWindow(["a.txt", "b.png", "other/c.pdf", "other/d.mp3"]))
            window.view.preview.requestMove()
            const dialog = findChild(window, "moveConfirmation")
            tryCompare(dialog, "opened", true)
            verify(dialog.message.endsWith("文件夹：" + window.view.preview.planFolder))

            window.view.chooseFolder("file://" + desktopFixture.desktop + "/other")
            tryCompare(window.view.preview, "hasPendingMove", false)
            tryCompare(dialog, "opened", false)
            idle(window)
            verify(window.view.preview.planFolder.endsWith("/other"))
            // A confirmation that had been answered late confirms nothing.
            window.view.preview.confirmMove()
            idle(window)
            compare(window.view.outcome.notice, "")
            for (const name of ["a.txt", "b.png", "other/c.pdf", "other/d.mp3"])
                verify(desktopFixture.exists(name), name)

            // Nor does a switch to the history page leave it open.
            window.view.preview.requestMove()
            tryCompare(dialog, "opened", true)
            window.view.page = VerandelPage.History
            tryCompare(window.view.preview, "hasPendingMove", false)
        }

        function test_undo_confirmation_counts_the_batch() {
            const window = scanned(makeWindow(["a.txt", "b.png", "c.pdf"]))
            window.view.preview.apply()
            tryCompare(window.view, "busy", false)
            window.view.page = VerandelPage.History
            tryCompare(window.view, "busy", false)
            const history = window.view.history.model
            verify(history.rowCount() > 0)
            window.view.history.selection = history.data(history.index(0, 0), HistoryTableModel.IdRole)

            window.view.history.requestRestore()
            const dialog = findChild(window, "undoConfirmation")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "撤销这次整理？")
            compare(dialog.message, "将检查 3 个项目。若原位置已有同名文件，该项目会留在分类文件夹。")
            compare(dialog.confirmButton.text, "移回原位置")
            mouseClick(dialog.cancelButton)
            tryCompare(window.view.history, "hasPendingRestore", false)

            // Asked again, it shows again; confirming undoes the batch.
            window.view.history.requestRestore()
            tryCompare(dialog, "opened", true)
            mouseClick(dialog.confirmButton)
            tryCompare(window.view.history, "hasPendingRestore", false)
            tryCompare(window.view, "busy", false)
            compare(window.view.outcome.notice, "已恢复 3 项。")
        }

        // Native dialogs are off in these tests, so the chooser is the window's
        // own sheet: made when the view first asks, modal, Escape closes it.
        function test_folder_chooser_follows_the_view() {
            const window = makeWindow([])
            verify(!findChild(window, "folderChooser"))
            window.view.sheet = VerandelSheet.FolderPicker
            compare(window.view.folderChooser.kind, FolderChooserState.Sheet)
            const chooser = findChild(window, "folderChooser")
            tryCompare(chooser, "opened", true)
            verify(chooser.modal)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            verify(!chooser.visible)
            compare(window.view.folderText, "~/Desktop")

            window.view.sheet = VerandelSheet.FolderPicker
            tryCompare(chooser, "opened", true)
            mouseClick(findChild(chooser.contentItem, "cancelButton"))
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.folderText, "~/Desktop")
        }

        // The chooser opens on the folder on view, listing its sub-folders:
        // choosing at once keeps the folder, though it holds sub-folders.
        function test_folder_chooser_starts_on_the_folder_on_view() {
            const window = makeWindow(["a.txt"], ["A first sub-folder", "B second"])
            window.view.sheet = VerandelSheet.FolderPicker
            const chooser = findChild(window, "folderChooser")
            tryCompare(chooser, "opened", true)
            compare(String(window.view.folderChooser.location), String(window.view.folder))
            compare(findChild(chooser.contentItem, "locationText").text, "~/Desktop")
            const list = findChild(chooser.contentItem, "folderList")
            tryCompare(list, "count", 2)
            mouseClick(findChild(chooser.contentItem, "chooseButton"))
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.folderText, "~/Desktop")
            tryCompare(window.view, "busy", false, 20000)
            verify(window.view.preview.hasPlan)
        }

        // By keyboard alone: the arrows pick a sub-folder, Return opens it,
        // Backspace goes back up, Ctrl+Return chooses the folder shown; each
        // button has a name.
        function test_folder_chooser_by_keyboard() {
            const window = makeWindow(["a.txt"], ["Alpha", "Beta/Inner"])
            verify(desktopFixture.writeFile("Beta/report.pdf"))
            window.view.sheet = VerandelSheet.FolderPicker
            const chooser = findChild(window, "folderChooser")
            tryCompare(chooser, "opened", true)
            const list = findChild(chooser.contentItem, "folderList")
            tryVerify(() => list.activeFocus)
            tryCompare(list, "count", 2)
            list.currentIndex = 0
            keyClick(Qt.Key_Down)
            compare(list.currentItem.text, "Beta")
            // The current sub-folder is the focused object, and alone.
            verify(list.currentItem.Accessible.focused)
            verify(!list.itemAtIndex(0).Accessible.focused)
            keyClick(Qt.Key_Return)
            compare(window.view.folderChooser.locationText, "~/Desktop/Beta")
            tryCompare(list, "count", 1)
            keyClick(Qt.Key_Backspace)
            compare(window.view.folderChooser.locationText, "~/Desktop")
            tryCompare(list, "count", 2)
            list.currentIndex = 1
            keyClick(Qt.Key_Return)
            compare(window.view.folderChooser.locationText, "~/Desktop/Beta")
            keyClick(Qt.Key_Return, Qt.ControlModifier)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.folderText, "~/Desktop/Beta")
            tryCompare(window.view, "busy", false, 20000)
            compare(window.view.preview.model.rowCount(), 1)

            for (const name of ["upButton", "cancelButton", "chooseButton"])
                verify(findChild(chooser.contentItem, name).Accessible.name.length > 0, name)
            compare(findChild(chooser.contentItem, "upButton").Accessible.name, "上一级文件夹")
        }

        // The places that exist, each a named button that shows its folder;
        // Tab goes from the places to the folder list.
        function test_folder_chooser_places() {
            const window = makeWindow([], ["Sub"])
            window.view.sheet = VerandelSheet.FolderPicker
            const chooser = findChild(window, "folderChooser")
            tryCompare(chooser, "opened", true)
            // The temporary home has a desktop and nothing else of the four.
            const places = findChild(chooser.contentItem, "placeList")
            compare(places.count, 2)
            tryVerify(() => places.itemAtIndex(1) !== null)
            const names = []
            for (let i = 0; i < places.count; ++i)
                names.push(places.itemAtIndex(i).Accessible.name)
            compare(names, ["主文件夹", "桌面"])
            places.forceActiveFocus()
            places.currentIndex = 0
            keyClick(Qt.Key_Return)
            compare(window.view.folderChooser.locationText, "~")
            mouseClick(places.itemAtIndex(1))
            compare(window.view.folderChooser.locationText, "~/Desktop")
            places.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(findChild(chooser.contentItem, "upButton").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(findChild(chooser.contentItem, "folderList").activeFocus)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.folderText, "~/Desktop")
        }
    }
}
