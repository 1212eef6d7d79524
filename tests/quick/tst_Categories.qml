import QtQuick
import QtTest
import Verandel
import VerandelToolkit

// The person's categories in the window: their sheet from the toolbar, worked
// with the keyboard alone, and the row menu's choice of a category for an
// extension; each change shows in the plan at once.
Item {
    id: root
    width: 990
    height: 720

    WindowTestCase {
        name: "Categories"

        // The window with no category of the person's, its plan scanned.
        function categoriesWindow(files, folders) {
            verify(desktopFixture.writeCategoriesFile(""))
            const window = makeWindow(files, folders)
            compare(window.view.categories.names, [])
            compare(window.view.categories.problems, [])
            return scanned(window)
        }

        // The preview table's cell of the entry named `name` in `column`.
        function entryCell(window, column, name) {
            for (let row = 0; row < window.view.preview.model.itemCount; ++row) {
                const found = cell(window, "previewTable", column, row)
                if (found.name === name)
                    return found
            }
            fail("no row for " + name)
        }

        // Types `text` a key at a time.
        function type(text) {
            for (const character of text)
                keyClick(character)
        }

        function focusedName(window) {
            let item = root.Window.activeFocusItem
            while (item && !item.objectName)
                item = item.parent
            return item ? item.objectName : ""
        }

        function test_add_a_category_with_the_keyboard() {
            const window = categoriesWindow(["invoice-march.pdf", "report.pdf", "notes.txt"])
            const before = entryCell(window, PreviewTableModel.GroupColumn, "invoice-march.pdf").group

            const button = findChild(window, "categoriesButton")
            compare(button.Accessible.name, "我的分类")
            mouseClick(button)
            const sheet = findChild(window, "categoriesSheet")
            tryCompare(sheet, "opened", true)
            verify(findChild(sheet.contentItem, "categoriesExplanation").text.includes("按修改月份时不使用你的分类。"))
            verify(findChild(sheet.contentItem, "categoriesEmpty").visible)
            const nameField = findChild(sheet.contentItem, "categoryNameField")
            const patternsField = findChild(sheet.contentItem, "categoryPatternsField")
            compare(nameField.Accessible.name, "分类名")
            compare(patternsField.Accessible.name, "模式，每行一个")
            verify(patternsField.placeholderText.startsWith("每行一个模式"))
            tryVerify(() => nameField.activeFocus)

            type("Invoices")
            keyClick(Qt.Key_Tab)
            tryVerify(() => patternsField.activeFocus)
            type("invoice*")
            keyClick(Qt.Key_Return)
            type("*.txt")
            keyClick(Qt.Key_Tab)
            compare(focusedName(window), "submitCategoryButton")
            keyClick(Qt.Key_Return)
            idle(window)

            compare(findChild(sheet.contentItem, "categoriesRefusal").text, "")
            const list = findChild(sheet.contentItem, "categoryList")
            compare(list.count, 1)
            tryVerify(() => list.itemAtIndex(0) !== null)
            compare(findChild(list.itemAtIndex(0), "categoryName").text, "Invoices")
            compare(findChild(list.itemAtIndex(0), "removeCategoryButton").Accessible.name, "移除分类 Invoices")
            compare(nameField.text, "")
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)

            // The plan changed with it: the invoice and the notes are placed by
            // the category, and say so; the report is not.
            const invoice = entryCell(window, PreviewTableModel.GroupColumn, "invoice-march.pdf")
            verify(invoice.group !== before)
            compare(invoice.group, "Invoices")
            compare(invoice.toolTip, "你的分类「Invoices」：invoice*")
            verify(entryCell(window, PreviewTableModel.TickColumn, "notes.txt").Accessible.description
                   .endsWith("你的分类「Invoices」：*.txt"))
            verify(!entryCell(window, PreviewTableModel.TickColumn, "report.pdf").Accessible.description
                   .includes("你的分类"))
            compare(window.view.categories.remove("Invoices"), "")
            idle(window)
        }

        // The list takes the arrows; Return edits the current category's
        // patterns in the form, Delete takes the category off.
        function test_edit_and_remove_from_the_list() {
            const window = categoriesWindow(["a.pdf", "b.png"])
            compare(window.view.categories.add("One", "a*"), "")
            idle(window)
            compare(window.view.categories.add("Two", "b*"), "")
            idle(window)
            window.view.sheet = VerandelSheet.Categories
            const sheet = findChild(window, "categoriesSheet")
            tryCompare(sheet, "opened", true)
            const list = findChild(sheet.contentItem, "categoryList")
            compare(list.count, 2)
            list.forceActiveFocus(Qt.TabFocusReason)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Down)
            compare(list.currentIndex, 1)
            // The current category is read out as the focused object.
            verify(list.currentItem.Accessible.focused)
            compare(list.currentItem.Accessible.name, "Two：b*")
            keyClick(Qt.Key_End)
            compare(list.currentIndex, 1)
            keyClick(Qt.Key_Home)
            compare(list.currentIndex, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            const patternsField = findChild(sheet.contentItem, "categoryPatternsField")
            tryVerify(() => patternsField.activeFocus)
            compare(patternsField.text, "b*")
            compare(findChild(sheet.contentItem, "categoryNameField").text, "Two")
            compare(findChild(sheet.contentItem, "submitCategoryButton").text, "保存模式")
            patternsField.text = "*.png\n*.gif"
            keyClick(Qt.Key_Tab)
            compare(focusedName(window), "submitCategoryButton")
            keyClick(Qt.Key_Return)
            idle(window)
            compare(window.view.categories.categories[1].patterns, ["*.png", "*.gif"])
            compare(entryCell(window, PreviewTableModel.GroupColumn, "b.png").toolTip, "你的分类「Two」：*.png")

            list.forceActiveFocus(Qt.TabFocusReason)
            list.currentIndex = 0
            keyClick(Qt.Key_Delete)
            idle(window)
            compare(window.view.categories.names, ["Two"])
            compare(entryCell(window, PreviewTableModel.GroupColumn, "a.pdf").toolTip.startsWith("你的分类"), false)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.categories.remove("Two"), "")
            idle(window)
        }

        // Every control of the sheet is on the way through with Tab.
        function test_every_control_is_reached_with_tab() {
            const window = categoriesWindow(["a.pdf"])
            compare(window.view.categories.add("One", "a*"), "")
            idle(window)
            window.view.sheet = VerandelSheet.Categories
            const sheet = findChild(window, "categoriesSheet")
            tryCompare(sheet, "opened", true)
            tryVerify(() => findChild(sheet.contentItem, "categoryNameField").activeFocus)
            const order = []
            for (let press = 0; press < 8; ++press) {
                const name = focusedName(window)
                if (order[order.length - 1] !== name)
                    order.push(name)
                keyClick(Qt.Key_Tab)
            }
            for (const name of ["categoryList", "editCategoryButton", "removeCategoryButton", "categoryNameField",
                                "categoryPatternsField", "submitCategoryButton", "doneButton"])
                verify(order.includes(name), name + " in " + order)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.categories.remove("One"), "")
            idle(window)
        }

        // A wrong line of the file stops the scan; the sheet names it with a
        // button that takes the line off, and the scan then goes through.
        function test_a_wrong_line_is_taken_off_from_the_sheet() {
            const window = categoriesWindow(["invoice.pdf"])
            verify(desktopFixture.writeCategoriesFile("*.pdf\n[Invoices]\ninvoice*\n"))
            scanned(window)
            verify(window.view.outcome.warning)
            verify(window.view.outcome.notice.includes("第 1 行"), window.view.outcome.notice)

            // The banner offers the sheet where the file is mended.
            const mend = findChild(window, "mendSettingsButton")
            verify(mend.visible)
            compare(mend.text, "我的分类")
            mouseClick(mend)
            const sheet = findChild(window, "categoriesSheet")
            tryCompare(sheet, "opened", true)
            const problems = findChild(sheet.contentItem, "categoriesProblems")
            compare(problems.count, 1)
            compare(findChild(problems.itemAt(0), "problemText").text, window.view.outcome.notice)
            // The line itself shows beside the button that takes it off.
            compare(findChild(problems.itemAt(0), "problemLine").text, "*.pdf")
            const remove = findChild(problems.itemAt(0), "removeLineButton")
            compare(remove.Accessible.name, "从分类文件删除第 1 行")
            remove.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            idle(window)
            compare(problems.count, 0)
            verify(!window.view.outcome.warning, window.view.outcome.notice)
            compare(window.view.categories.names, ["Invoices"])
            verify(!mend.visible)
            keyClick(Qt.Key_Escape)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(entryCell(window, PreviewTableModel.GroupColumn, "invoice.pdf").toolTip, "你的分类「Invoices」：invoice*")
            compare(window.view.categories.remove("Invoices"), "")
            idle(window)
        }

        // The row menu offers the focused file's extension, lower-cased, and
        // never for a folder; the choice adds "*.pdf" to a category and the
        // plan is scanned again.
        function test_an_extension_from_the_row_menu() {
            const window = categoriesWindow(["Scan.PDF", "notes.txt"], ["Projects"])
            window.view.preview.includeFolders = true
            idle(window)
            compare(window.view.categories.add("Papers", "paper-*"), "")
            idle(window)
            const menu = findChild(window, "rowMenu")
            const item = findChild(menu, "placeExtensionItem")
            const table = part(window, "previewTable")

            window.view.preview.focused = "Projects"
            table.forceActiveFocus()
            keyClick(Qt.Key_Menu)
            tryCompare(menu, "opened", true)
            verify(!item.visible)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "opened", false)

            window.view.preview.focused = "Scan.PDF"
            keyClick(Qt.Key_Menu)
            tryCompare(menu, "opened", true)
            verify(item.visible)
            compare(item.text, "以后把 .pdf 文件放进…")
            for (let press = 0; press < menu.count && menu.itemAt(menu.currentIndex) !== item; ++press)
                keyClick(Qt.Key_Down)
            compare(menu.itemAt(menu.currentIndex), item)
            keyClick(Qt.Key_Return)
            const sheet = findChild(window, "extensionCategorySheet")
            tryCompare(sheet, "opened", true)
            const choices = findChild(sheet.contentItem, "categoryChoices")
            compare(choices.count, 1)
            compare(choices.itemAt(0).Accessible.name, "放进分类 Papers")
            tryVerify(() => choices.itemAt(0).activeFocus)
            keyClick(Qt.Key_Return)
            idle(window)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.categories.categories[0].patterns, ["paper-*", "*.pdf"])
            compare(entryCell(window, PreviewTableModel.GroupColumn, "Scan.PDF").toolTip, "你的分类「Papers」：*.pdf")

            // A new category by name.
            window.view.preview.focused = "notes.txt"
            window.view.sheet = VerandelSheet.ExtensionCategory
            tryCompare(sheet, "opened", true)
            const field = findChild(sheet.contentItem, "newCategoryField")
            field.forceActiveFocus(Qt.TabFocusReason)
            type("Notes")
            keyClick(Qt.Key_Return)
            idle(window)
            tryCompare(window.view, "sheet", VerandelSheet.None)
            compare(window.view.categories.names, ["Papers", "Notes"])
            compare(entryCell(window, PreviewTableModel.GroupColumn, "notes.txt").group, "Notes")
            for (const name of ["Papers", "Notes"])
                compare(window.view.categories.remove(name), "")
            idle(window)
        }
    }
}
