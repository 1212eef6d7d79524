import QtQuick
import QtTest
import VerandelToolkit

// The theme follows the desktop: a dark palette turns every surface and text
// dark-on-light into light-on-dark; the stock font gives the text sizes the
// layouts were drawn at (tst_ThemeFont tests a larger one).
Item {
    id: root
    width: 640
    height: 480

    Component {
        id: pickerComponent
        SegmentedPicker { model: ["整理预览", "整理历史"]; currentIndex: 0 }
    }

    TestCase {
        name: "Theme"
        when: windowShown

        function cleanup() {
            appearanceFixture.restore()
            tryCompare(Theme, "dark", false)
        }

        function test_light_by_default() {
            verify(!Theme.dark)
            verify(Qt.colorEqual(Theme.windowBackground, "#f3f4f6"))
            verify(Qt.colorEqual(Theme.contentBackground, "#ffffff"))
            verify(Qt.colorEqual(Theme.segmentFill, "#ffffff"))
            verify(Qt.colorEqual(Theme.primaryText, Qt.rgba(0, 0, 0, 0.86)))
        }

        function test_dark_palette() {
            appearanceFixture.useDarkPalette()
            tryCompare(Theme, "dark", true)
            verify(Qt.colorEqual(Theme.windowBackground, "#1e1f22"))
            verify(Qt.colorEqual(Theme.contentBackground, "#2a2b2f"))
            verify(Qt.colorEqual(Theme.primaryText, Qt.rgba(1, 1, 1, 0.9)))
            verify(Qt.colorEqual(Theme.secondaryText, Qt.rgba(1, 1, 1, 0.66)))
            verify(Qt.colorEqual(Theme.separator, Qt.rgba(1, 1, 1, 0.1)))
            verify(Qt.colorEqual(Theme.accent, "#6edcd6"))
            // Every surface under text stays dark, so that light text reads on it.
            for (const surface of [Theme.windowBackground, Theme.contentBackground, Theme.alternateRow,
                                   Theme.toolbarBackground, Theme.segmentFill, Theme.dialogBackground])
                verify(surface.hslLightness < 0.3, surface.toString())
            for (const fill of [Theme.glassFill, Theme.buttonFill, Theme.trackFill, Theme.hoverFill])
                verify(fill.a < 0.15, fill.toString())
        }

        function test_controls_follow_the_palette() {
            const picker = createTemporaryObject(pickerComponent, root)
            verify(picker)
            const selected = picker.children[0].children[0]
            verify(Qt.colorEqual(selected.color, "#ffffff"))
            appearanceFixture.useDarkPalette()
            tryCompare(Theme, "dark", true)
            verify(Qt.colorEqual(selected.color, Theme.segmentFill))
            verify(selected.color.hslLightness < 0.5)
            verify(Qt.colorEqual(picker.color, Qt.rgba(1, 1, 1, 0.07)))
        }

        function test_sizes_at_the_stock_font() {
            compare(Theme.bodySize, 13)
            compare(Theme.title2Size, 17)
            compare(Theme.calloutSize, 12)
            compare(Theme.captionSize, 11)
            compare(Theme.largeTitleSize, 29)
            compare(Theme.figureSize, 24)
        }
    }
}
