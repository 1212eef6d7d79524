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
            window.view.scan()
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
            window.view.apply()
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
            verify(window.view.showIssues)
            const sheet = findChild(window, "issuesSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet.contentItem, "issueList")
            compare(list.count, data.remove.length)
            // A sheet made on its first opening lays out its rows on the next polish.
            tryVerify(() => list.itemAtIndex(0) !== null)
            compare(list.itemAtIndex(0).modelData.name, data.remove[0])
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "showIssues", false)
            verify(!sheet.visible)

            // A new unit of work clears the row.
            window.view.scan()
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
            window.view.showApply = true
            const dialog = findChild(window, "moveConfirmation")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "移动选中的 4 项？")
            compare(dialog.message, "项目将移到当前目录中的「桌面分类」。可以在整理历史中撤销。")
            mouseClick(dialog.cancelButton)
            tryCompare(window.view, "showApply", false)
            verify(window.view.hasPreview)
            compare(window.view.outcome.notice, "")

            window.view.showApply = true
            tryCompare(dialog, "opened", true)
            mouseClick(dialog.confirmButton)
            tryCompare(window.view, "showApply", false)
            tryCompare(window.view, "busy", false)
            compare(window.view.outcome.notice, "已移动 4 项。")
        }

        function test_undo_confirmation_counts_the_batch() {
            const window = scanned(makeWindow(["a.txt", "b.png", "c.pdf"]))
            window.view.apply()
            tryCompare(window.view, "busy", false)
            window.view.page = VerandelPage.History
            tryCompare(window.view, "busy", false)
            const history = window.view.history.model
            verify(history.rowCount() > 0)
            window.view.history.selection = history.data(history.index(0, 0), HistoryTableModel.IdRole)

            window.view.requestRestore()
            const dialog = findChild(window, "undoConfirmation")
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "撤销这次整理？")
            compare(dialog.message, "将检查 3 个项目。若原位置已有同名文件，该项目会留在分类文件夹。")
            compare(dialog.confirmButton.text, "移回原位置")
            mouseClick(dialog.cancelButton)
            tryCompare(window.view.history, "hasPendingRestore", false)

            // Asked again, it shows again; confirming undoes the batch.
            window.view.requestRestore()
            tryCompare(dialog, "opened", true)
            mouseClick(dialog.confirmButton)
            tryCompare(window.view.history, "hasPendingRestore", false)
            tryCompare(window.view, "busy", false)
            compare(window.view.outcome.notice, "已恢复 3 项。")
        }

        function test_folder_chooser_follows_the_view() {
            const window = makeWindow([])
            window.view.showFolderPicker = true
            const chooser = findChild(window, "folderChooser")
            tryCompare(chooser, "visible", true)
            chooser.reject()
            tryCompare(window.view, "showFolderPicker", false)
            compare(window.view.folderText, "~/Desktop")
        }

        // The chooser opens modal on the folder on view with that folder selected:
        // choosing at once keeps the folder, though it holds sub-folders.
        function test_folder_chooser_starts_on_the_folder_on_view() {
            const window = makeWindow([])
            verify(desktopFixture.makeFolder("A first sub-folder"))
            window.view.showFolderPicker = true
            const chooser = findChild(window, "folderChooser")
            compare(chooser.modality, Qt.ApplicationModal)
            tryCompare(chooser, "visible", true)
            // Once the chooser has listed the folder above, it would have moved
            // its selection to the first entry if it were going to. Where the
            // chooser is a window of its own (newer Qt), its list is out of
            // reach: the poll then ends at its bound.
            let list = null
            const listed = () => (list = findChild(root.Overlay.overlay, "folderDialogListView")) !== null && list.count > 0
            for (let poll = 0; poll < 100 && !listed(); ++poll)
                wait(20)
            compare(String(chooser.selectedFolder), String(window.view.folder))
            chooser.accept()
            tryCompare(window.view, "showFolderPicker", false)
            compare(window.view.folderText, "~/Desktop")
            tryCompare(window.view, "busy", false, 20000)
        }
    }
}
