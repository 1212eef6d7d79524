import QtQuick
import QtTest
import Verandel
import VerandelToolkit
import ".."

// The pages in English, at the window's default size: the history's status
// column fits its texts, and a category shows its folder's Chinese name with
// what it means.
Item {
    id: root
    width: 990
    height: 720

    WindowTestCase {
        name: "EnglishPages"

        function test_history_status_is_never_cut() {
            const names = []
            for (let index = 1; index <= 12; ++index)
                names.push("report " + index + ".txt")
            const window = makeWindow(names)
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            scanned(window)
            window.view.preview.apply()
            idle(window)
            verify(desktopFixture.writeFile("photo.png"))
            scanned(window)
            window.view.preview.apply()
            idle(window)
            window.view.page = VerandelPage.History
            idle(window)
            tryVerify(() => page(window) instanceof HistoryPage)
            compare(window.view.history.count, 2)
            // The newer batch undone.
            window.view.history.selectRow(0)
            window.view.history.requestRestore()
            idle(window)
            window.view.history.confirmRestore()
            window.view.history.dismissRestore()
            idle(window)
            const statuses = [0, 1].map(row => cell(window, "historyTable", HistoryTableModel.StatusColumn, row))
            compare(statuses.map(status => status.display), ["Undone", "Moved 12 entries"])
            for (const status of statuses) {
                const label = findChild(status, "label")
                verify(!label.truncated, status.display)
                compare(status.toolTip, "")
                compare(status.Accessible.name, status.display)
            }
            // A batch's time, to the second with AM or PM, shows whole too.
            for (const row of [0, 1]) {
                const time = cell(window, "historyTable", HistoryTableModel.TimeColumn, row)
                verify(/:\d\d:\d\d/.test(time.display), time.display)
                verify(!findChild(time, "label").truncated, time.display)
            }

            // The find on the same page speaks English too.
            const field = findChild(page(window), "findField")
            compare(field.placeholderText, "Find Moved Files")
            window.view.history.find.query = "report"
            tryVerify(() => !window.view.history.find.searching && !window.view.busy)
            compare(findChild(page(window), "findSummary").text, "Found 12 entries.")
            compare(findChild(page(window), "restoreMatchButton").text, "Put Back")
            compare(findChild(page(window), "revealMatchButton").text, "Show File")
            window.view.history.find.query = "nothing here"
            tryVerify(() => !window.view.history.find.searching && !window.view.busy)
            compare(findChild(page(window), "findSummary").text, "No moved entry matches “nothing here”.")
            window.view.history.find.query = ""
        }

        // Counts are written with the locale's digit grouping: the figures
        // above the plan and every count in a text.
        function test_counts_are_grouped() {
            compare(Texts.count(20000), "20,000")
            compare(Texts.moveQuestion(20000), "Move 20,000 selected entries?")
            compare(Texts.moveQuestion(1), "Move 1 selected entry?")
        }

        function test_categories_say_what_they_mean() {
            const window = scanned(makeWindow(["notes.txt", "song.mp3", "archive.zip"]))
            const groups = [0, 1, 2].map(row => cell(window, "previewTable", PreviewTableModel.GroupColumn, row).group)
            compare(groups.sort(), ["压缩包 (Archives)", "文档 (Documents)", "音频 (Audio)"])
            // A screen reader hears the meaning first, then the folder's name.
            const spoken = [0, 1, 2].map(row => cell(window, "previewTable", PreviewTableModel.GroupColumn, row).Accessible.name)
            compare(spoken.sort(), ["Archives, folder 压缩包", "Audio, folder 音频", "Documents, folder 文档"])
            const tick = cell(window, "previewTable", PreviewTableModel.TickColumn, 0)
            verify(tick.Accessible.description.includes(", folder "), tick.Accessible.description)
            // At the window's smallest width each shows whole.
            root.width = 760
            for (const row of [0, 1, 2]) {
                const label = findChild(cell(window, "previewTable", PreviewTableModel.GroupColumn, row), "label")
                tryVerify(() => !label.truncated, 5000, label.text)
            }
            root.width = 990
        }
    }
}
