import QtQuick
import QtTest
import Verandel
import VerandelToolkit

// Every sheet and confirmation of the window, opened at the window's smallest
// size with lists long enough to crowd it: each lies inside the window, and
// the button that closes it lies inside the sheet, where a click closes it.
// Run in both languages and at two scales (tests/quick/CMakeLists.txt).
WindowTestCase {
    id: testCase

    // The window's smallest size: tests/quick's root item is the window.
    function checkRootSize() {
        compare(testCase.parent.width, 760)
        compare(testCase.parent.height, 540)
    }

    // Settings files full of categories and patterns, each with a wrong line,
    // a schedule, a batch and a plan with an entry that cannot move.
    function crowdedWindow() {
        let categories = ""
        for (let index = 1; index <= 9; ++index)
            categories += "[Category " + index + "]\n*.ext" + index + "\nreport-" + index + "-*\n"
        for (let index = 1; index <= 4; ++index)
            categories += "[bad/name " + index + "]\n*.x\n"
        verify(desktopFixture.writeCategoriesFile("*.orphan\n" + categories))
        let kept = ""
        for (let index = 1; index <= 8; ++index)
            kept += "kept file " + index + ".txt\n"
        verify(desktopFixture.writeKeepListFile(kept + "a/b.txt\n[unclosed\nc/d.txt\ne/f.txt\ng/h.txt\n[x\n"))
        const window = makeWindow(["report.pdf", "notes.txt", "song.mp3", "photo.png", "桌面分类/文档/report.pdf"])
        verify(desktopFixture.clearJournal(window.view.journalFolder))
        return window
    }

    function rectOf(item) {
        const corner = item.mapToItem(null, 0, 0)
        return Qt.rect(corner.x, corner.y, item.width, item.height)
    }

    function inside(inner, outer) {
        return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5
                && inner.x + inner.width <= outer.x + outer.width + 0.5
                && inner.y + inner.height <= outer.y + outer.height + 0.5
    }

    // The sheet named `name` is open, lies inside the window, and its
    // `closer` lies inside it and closes it.
    function checkFits(window, name, closer, closed) {
        let sheet = null
        tryVerify(() => (sheet = findChild(window, name)) !== null, 5000, name)
        tryCompare(sheet, "opened", true)
        const windowRect = Qt.rect(0, 0, testCase.parent.width, testCase.parent.height)
        const button = closer(sheet)
        verify(button, name + ": its closing button")
        verify(button.visible, name + ": its closing button is shown")
        // A sheet of its content's height takes it once its texts are wrapped.
        tryVerify(() => !isPolishScheduled(sheet.contentItem))
        tryVerify(() => inside(rectOf(button), rectOf(sheet.contentItem.parent)), 2000,
                  name + ": closing button at " + JSON.stringify(rectOf(button))
                  + ", sheet at " + JSON.stringify(rectOf(sheet.contentItem.parent)))
        const sheetRect = rectOf(sheet.contentItem.parent)
        verify(inside(sheetRect, windowRect), name + " at " + JSON.stringify(sheetRect))
        // Nothing of the sheet's own column reaches out of it.
        const content = sheet.contentItem
        for (let index = 0; index < content.children.length; ++index) {
            const child = content.children[index]
            if (child.visible && child.height > 0)
                verify(inside(rectOf(child), sheetRect), name + ": " + (child.objectName || child) + " outside the sheet")
        }
        mouseClick(button)
        tryVerify(closed, 5000, name + " closes")
        tryCompare(sheet, "visible", false)
    }

    function test_every_sheet_fits_the_smallest_window() {
        checkRootSize()
        const window = crowdedWindow()
        const noSheet = () => window.view.sheet === VerandelSheet.None
        const done = sheet => findChild(sheet.contentItem, "doneButton")
        const cancel = sheet => findChild(sheet.contentItem, "cancelButton")

        window.view.schedule.choose(ScheduleState.Daily, 3)
        const sheets = [
            { sheet: VerandelSheet.KeepList, name: "keepListSheet", closer: done },
            { sheet: VerandelSheet.Categories, name: "categoriesSheet", closer: done },
            { sheet: VerandelSheet.Schedule, name: "scheduleSheet", closer: done },
            { sheet: VerandelSheet.FolderPicker, name: "folderChooser", closer: cancel },
        ]
        for (const one of sheets) {
            window.view.sheet = one.sheet
            checkFits(window, one.name, one.closer, noSheet)
        }
        window.view.schedule.choose(ScheduleState.Off, 3)
        tryCompare(window.view.schedule, "working", false)

        // Where the sheet scrolls, what has the keyboard is scrolled into view.
        window.view.sheet = VerandelSheet.Categories
        const categories = findChild(window, "categoriesSheet")
        tryCompare(categories, "opened", true)
        const area = findChild(categories.contentItem, "scrollArea")
        verify(area.scrolls)
        const nameField = findChild(categories.contentItem, "categoryNameField")
        tryVerify(() => nameField.activeFocus)
        tryVerify(() => inside(rectOf(nameField), rectOf(area)), 2000, "the name field in view")
        const list = findChild(categories.contentItem, "categoryList")
        list.forceActiveFocus(Qt.TabFocusReason)
        tryVerify(() => inside(rectOf(list), rectOf(area)) || rectOf(list).y >= rectOf(area).y - 0.5, 2000,
                  "the list's top in view")
        keyClick(Qt.Key_Escape)
        tryVerify(noSheet)

        // The plan, with its wrong lines taken off, and its sheets.
        verify(desktopFixture.writeCategoriesFile("[Invoices]\ninvoice*\n[Receipts]\nreceipt*\n"))
        verify(desktopFixture.writeKeepListFile(""))
        window.view.keepList.reload()
        window.view.categories.reload()
        scanned(window)
        verify(window.view.preview.hasPlan)
        window.view.preview.focused = "report.pdf"
        window.view.sheet = VerandelSheet.ExtensionCategory
        checkFits(window, "extensionCategorySheet", cancel, noSheet)
        window.view.sheet = VerandelSheet.Skipped
        checkFits(window, "skippedSheet", done, noSheet)

        window.view.preview.requestMove()
        checkFits(window, "moveConfirmation", sheet => sheet.cancelButton, () => !window.view.preview.hasPendingMove)
        window.view.preview.apply()
        idle(window)
        window.view.sheet = VerandelSheet.Issues
        checkFits(window, "issuesSheet", done, noSheet)

        window.view.page = VerandelPage.History
        idle(window)
        tryVerify(() => window.view.history.count === 1)
        window.view.history.selectRow(0)
        window.view.sheet = VerandelSheet.BatchEntries
        checkFits(window, "batchEntriesSheet", done, noSheet)
        window.view.history.requestRestore()
        checkFits(window, "undoConfirmation", sheet => sheet.cancelButton, () => !window.view.history.hasPendingRestore)
    }

    // The plan's table keeps room for rows at the smallest size: the header
    // card and the figures are compact there.
    function test_the_table_has_room_at_the_smallest_size() {
        checkRootSize()
        verify(desktopFixture.writeCategoriesFile(""))
        verify(desktopFixture.writeKeepListFile(""))
        const names = []
        for (let index = 1; index <= 30; ++index)
            names.push("file " + index + ".txt")
        const window = scanned(makeWindow(names))
        const table = part(window, "previewTable")
        tryVerify(() => !isPolishScheduled(page(window)))
        verify(table.height >= 8 * Theme.rowHeight, "table " + table.height)
        verify(findChild(window, "header").compact)
    }
}
