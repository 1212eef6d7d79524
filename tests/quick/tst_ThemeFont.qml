import QtQuick
import QtTest
import LarkspanUI
import VerandelToolkit

// Under an 18-pixel application font (set by the runner from the test's
// environment), every text size grows by the same factor as the body.
Item {
    id: root
    width: 640
    height: 480

    Component {
        id: metricComponent
        UtilityMetric { width: 200; title: "待整理"; value: "128"; icon: "square.stack" }
    }

    TestCase {
        name: "ThemeFont"
        when: windowShown

        function test_sizes_follow_a_larger_font() {
            compare(Qt.application.font.pixelSize, 18)
            compare(Theme.bodySize, 20)
            compare(Theme.title2Size, 26)
            compare(Theme.calloutSize, 18)
            compare(Theme.captionSize, 17)
            compare(Theme.largeTitleSize, 44)
            compare(Theme.figureSize, 36)
            // Controls and rows grow with the text they hold.
            compare(Theme.controlHeight, 42)
            compare(Theme.rowHeight, 45)
            compare(Theme.headerHeight, 42)
            const metric = createTemporaryObject(metricComponent, root)
            verify(metric)
            compare(findChild(metric, "figure").font.pixelSize, 36)
        }
    }
}
