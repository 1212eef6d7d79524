import QtQuick
import QtTest
import LarkspanUI
import VerandelToolkit

// The three kit views: their texts, sizes, line limits, looks and how assistive
// technologies see them.
Item {
    id: root
    width: 720
    height: 480

    Component {
        id: headerComponent
        UtilityHeader {
            width: 640
            title: "桌面整理器"
            subtitle: "~/Desktop"
            icon: "rectangle.3.group"
            tint: "#0f9d9a"

            GlassButton {
                objectName: "trailingButton"
                text: "选择文件夹"
                symbol: "folder.badge.plus"
            }
        }
    }
    Component {
        id: metricComponent
        UtilityMetric {
            width: 200
            icon: "square.stack"
            tint: "#0f9d9a"
        }
    }
    Component {
        id: noticeComponent
        UtilityNotice {
            width: 500
        }
    }

    TestCase {
        name: "UtilityViews"
        when: windowShown

        function test_header_composition() {
            const header = createTemporaryObject(headerComponent, root)
            waitForRendering(header)
            const title = findChild(header, "title")
            const subtitle = findChild(header, "subtitle")
            const tile = findChild(header, "iconTile")
            const border = findChild(header, "border")
            const button = findChild(header, "trailingButton")

            compare(title.text, "桌面整理器")
            compare(title.font.pixelSize, 29)
            compare(title.font.weight, Font.DemiBold)
            compare(title.Accessible.role, Accessible.Heading)
            compare(subtitle.text, "~/Desktop")
            compare(subtitle.maximumLineCount, 2)
            compare(subtitle.elide, Text.ElideMiddle)
            compare(subtitle.lineCount, 1)

            compare(tile.width, 62)
            compare(tile.height, 62)
            compare(tile.radius, 19)
            fuzzyCompare(tile.tintOpacity, 0.16, 1e-9)
            compare(tile.Accessible.ignored, true)
            compare(findChild(header, "symbol").size, 25)
            compare(String(findChild(header, "symbol").color), "#0f9d9a")

            // Padding 19, 17 between the tile and the text, trailing control at
            // the trailing edge with at least 16 before it.
            const tileOrigin = tile.mapToItem(header, 0, 0)
            compare(tileOrigin.x, 19)
            const titleOrigin = title.mapToItem(header, 0, 0)
            compare(titleOrigin.x, 19 + 62 + 17)
            const buttonOrigin = button.mapToItem(header, 0, 0)
            compare(buttonOrigin.x + button.width, header.width - 19)
            verify(buttonOrigin.x - (titleOrigin.x + title.width) >= 16)
            compare(header.implicitHeight, 62 + 2 * 19)

            compare(border.radius, 22)
            compare(border.border.width, 1)
            fuzzyCompare(border.border.color.a, 0.13, 0.01)
            compare(border.enabled, false)
            compare(border.Accessible.ignored, true)
        }

        function test_header_clicks_pass_the_border() {
            const header = createTemporaryObject(headerComponent, root)
            const button = findChild(header, "trailingButton")
            const clicks = createTemporaryObject(signalSpyComponent, root, { target: button, signalName: "clicked" })
            mouseClick(button)
            compare(clicks.count, 1)
        }

        function test_header_text_limits_data() {
            const longPath = "/srv/" + "很长的文件夹名称/".repeat(30) + "末尾"
            return [
                { tag: "short subtitle takes one line", title: "桌面整理器", subtitle: "~/Desktop", titleLines: 1, subtitleLines: 1, cut: false },
                { tag: "long subtitle is cut in the middle to two lines", title: "桌面整理器", subtitle: longPath, titleLines: 1, subtitleLines: 2, cut: true },
                { tag: "long title wraps without a limit", title: "整理".repeat(40), subtitle: "~/Desktop", titleLines: 3, subtitleLines: 1, cut: false },
            ]
        }

        function test_header_text_limits(data) {
            const header = createTemporaryObject(headerComponent, root, { title: data.title, subtitle: data.subtitle })
            waitForRendering(header)
            const title = findChild(header, "title")
            const subtitle = findChild(header, "subtitle")
            verify(title.lineCount >= data.titleLines, "title lines: " + title.lineCount)
            compare(subtitle.lineCount, data.subtitleLines)
            if (data.cut) {
                const shown = subtitle.text
                verify(shown.indexOf("…") > 0 && shown.indexOf("…") < shown.length - 1, shown)
                verify(shown.startsWith("/srv/"))
                verify(shown.endsWith("末尾"))
                compare(subtitle.Accessible.name, data.subtitle)
            } else {
                compare(subtitle.text, data.subtitle)
            }
        }

        function test_metric_data() {
            return [
                { tag: "small figure", title: "待整理", value: "12" },
                { tag: "zero", title: "跳过", value: "0" },
                { tag: "figure too long stays on one line", title: "分类", value: "1234567890123456789012345" },
            ]
        }

        function test_metric(data) {
            const metric = createTemporaryObject(metricComponent, root, { title: data.title, value: data.value })
            waitForRendering(metric)
            const caption = findChild(metric, "caption")
            const figure = findChild(metric, "figure")
            compare(caption.text, data.title)
            compare(caption.font.weight, Font.Medium)
            compare(String(caption.color), String(Theme.secondaryText))
            compare(figure.text, data.value)
            compare(figure.font.pixelSize, 24)
            compare(figure.font.weight, Font.Medium)
            compare(figure.lineCount, 1)
            compare(figure.maximumLineCount, 1)
            compare(figure.mapToItem(metric, 0, 0).x, 15)
            compare(caption.parent.mapToItem(metric, 0, 0).y, 12)
            compare(findChild(metric, "wash").radius, 14)
            fuzzyCompare(findChild(metric, "wash").color.a, 0.07, 0.01)
            compare(metric.Accessible.name, data.title + " " + data.value)
            compare(figure.Accessible.ignored, true)
        }

        function test_notice_looks_data() {
            return [
                { tag: "confirmation", warning: false, symbol: "checkmark.circle", colour: Theme.secondaryText, wash: Theme.green },
                { tag: "warning", warning: true, symbol: "exclamationmark.circle", colour: Theme.primaryText, wash: Theme.orange },
            ]
        }

        function test_notice_looks(data) {
            const notice = createTemporaryObject(noticeComponent, root, { message: "已移动 3 项。", warning: data.warning })
            waitForRendering(notice)
            const symbol = findChild(notice, "symbol")
            const message = findChild(notice, "message")
            const wash = findChild(notice, "wash")
            compare(message.text, "已移动 3 项。")
            compare(message.font.pixelSize, Theme.calloutSize)
            compare(String(message.color), String(data.colour))
            compare(symbol.symbol, data.symbol)
            compare(String(symbol.color), String(data.colour))
            compare(wash.radius, 10)
            compare(String(Qt.rgba(wash.color.r, wash.color.g, wash.color.b, 1)), String(Qt.rgba(data.wash.r, data.wash.g, data.wash.b, 1)))
            fuzzyCompare(wash.color.a, 0.12, 0.01)
            compare(message.mapToItem(notice, 0, 0).x, 13 + symbol.width + 6)
            compare(notice.implicitHeight, Math.max(symbol.height, message.implicitHeight) + 16)
            verify(notice.Accessible.name.endsWith("已移动 3 项。"))
            compare(message.Accessible.ignored, true)
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy { }
    }
}
