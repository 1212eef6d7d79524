import QtQuick
import QtTest
import Verandel

// The progress strip of a long tidy, in the smallest window: hidden at first
// (never for a blink), then the count, its bar and "停止" inside the window;
// the stop asked once, the strip gone again when the work is over, and the
// banner saying what was stopped.
Item {
    id: root
    width: 760
    height: 540

    WindowTestCase {
        name: "ProgressStrip"

        // Whether `item` lies wholly inside the window.
        function inside(window, item) {
            const corner = item.mapToItem(window, 0, 0)
            return corner.x >= 0 && corner.y >= 0 && corner.x + item.width <= window.width + 0.5
                && corner.y + item.height <= window.height + 0.5
        }

        function test_a_held_tidy_shows_its_progress_and_stops() {
            const names = ["report.pdf", "photo.png", "notes.txt"]
            const window = makeWindow(names)
            verify(desktopFixture.clearJournal(window.view.journalFolder))
            mouseClick(part(window, "scanButton"))
            idle(window)
            const strip = findChild(window, "progressStrip")
            verify(!strip.visible)

            // The move waits before its first entry, however fast the machine.
            verify(workGate.hold(window.view))
            mouseClick(part(window, "startButton"))
            const confirmation = findChild(window, "moveConfirmation")
            tryCompare(confirmation, "opened", true)
            mouseClick(confirmation.confirmButton)
            verify(window.view.busy)
            verify(!strip.visible)
            tryCompare(strip, "visible", true, 5000)

            const text = findChild(strip, "progressText")
            compare(text.text, window.view.progress.text)
            verify(text.text.startsWith("已移动 "), text.text)
            verify(text.implicitWidth <= text.width + 0.5, "the count is cut off")
            const stop = findChild(strip, "stopButton")
            compare(stop.text, "停止")
            verify(stop.enabled)
            waitForRendering(window)
            verify(inside(window, strip), "the strip leaves the window")
            verify(inside(window, stop), "停止 leaves the window")

            mouseClick(stop)
            verify(window.view.progress.stopping)
            verify(!stop.enabled)
            workGate.release()
            idle(window)
            verify(!strip.visible)
            compare(window.view.outcome.notice, "已停止：已移动 0 项，其余的留在原处。")
            for (const name of names)
                verify(desktopFixture.exists(name), name)
        }
    }
}
