import QtQuick
import QtTest
import VerandelToolkit

// The toolkit stand-ins: the program's symbols, the glass button plain and prominent,
// the empty-state view, the spinner, the segmented picker and the pop-up picker.
Item {
    id: root
    width: 640
    height: 480

    Component {
        id: symbolComponent
        SymbolIcon { size: 24 }
    }
    Component {
        id: glassComponent
        GlassButton { text: "扫描"; symbol: "arrow.clockwise" }
    }
    Component {
        id: prominentComponent
        GlassButton { prominent: true; text: "开始整理"; symbol: "arrow.right.circle" }
    }
    Component {
        id: emptyComponent
        EmptyStateView {
            anchors.fill: parent
            symbol: "tray"
            title: "当前没有可整理的项目"
            description: "可切换文件夹，或勾选「包含文件夹」。"
        }
    }
    Component {
        id: emptyWithActionComponent
        EmptyStateView {
            anchors.fill: parent
            symbol: "folder.badge.magnifyingglass"
            title: "预览桌面分类"
            description: "先扫描查看文件去向，再确认要移动的项目。"
            GlassButton { prominent: true; objectName: "action"; text: "扫描当前文件夹" }
        }
    }
    Component {
        id: pickerComponent
        SegmentedPicker { title: "视图"; model: ["整理预览", "整理历史"]; currentIndex: 0 }
    }
    Component {
        id: popUpComponent
        PopUpPicker { model: ["按文件类型", "按修改月份的很长的名称"]; currentIndex: 0 }
    }
    Component {
        id: spinnerComponent
        SmallSpinner { width: 32; height: 32; color: "#0f9d9a" }
    }
    Component {
        id: spyComponent
        SignalSpy { }
    }

    TestCase {
        name: "Toolkit"
        when: windowShown

        function test_symbol_data() {
            return ["arrow.clockwise", "arrow.down.circle", "arrow.right.circle", "arrow.turn.up.right", "arrow.up",
                    "arrow.up.right.square", "arrow.uturn.backward", "calendar.badge.clock", "checkmark.circle", "checkmark.circle.fill", "chevron.up.chevron.down",
                    "clock.arrow.circlepath",
                    "doc", "exclamationmark.circle", "exclamationmark.triangle", "exclamationmark.triangle.fill",
                    "folder", "folder.badge.magnifyingglass", "folder.badge.plus", "folder.fill",
                    "house", "menubar.dock.rectangle", "pin", "rectangle.3.group", "square.stack", "tag", "tray"].map(symbol => ({ tag: symbol, symbol: symbol }))
        }

        // The pixels of `item`'s rendering: `full` are `colour`, `partial` are
        // neither `colour` nor the blank corner's (edges blended with it).
        function inkOf(item, colour) {
            const image = grabImage(item)
            const blank = image.pixel(0, 0)
            const near = (a, b) => Math.abs(a.r - b.r) < 8 / 255 && Math.abs(a.g - b.g) < 8 / 255
                                   && Math.abs(a.b - b.b) < 8 / 255
            const ink = { full: 0, partial: 0 }
            for (let y = 0; y < image.height; ++y) {
                for (let x = 0; x < image.width; ++x) {
                    const pixel = image.pixel(x, y)
                    if (near(pixel, colour))
                        ++ink.full
                    else if (!near(pixel, blank))
                        ++ink.partial
                }
            }
            return ink
        }
        function pixelsOf(item, colour) {
            return inkOf(item, colour).full
        }

        // Every symbol the window uses is one of the program's own drawings, so
        // no icon theme can leave it blank, and it is drawn in the given colour.
        function test_symbol(data) {
            const icon = createTemporaryObject(symbolComponent, root, { symbol: data.symbol, color: "#0f9d9a" })
            verify(icon.known, data.symbol)
            compare(icon.width, 24)
            compare(icon.Accessible.ignored, true)
            waitForRendering(icon)
            const teal = inkOf(icon, Qt.color("#0f9d9a"))
            // At least a full stroke's worth of ink, and never a filled square.
            verify(teal.full >= 24, data.symbol + ": " + teal.full)
            verify(teal.full < 24 * 24 * 0.8, data.symbol + ": " + teal.full)

            icon.color = "#d7263d"
            waitForRendering(icon)
            compare(pixelsOf(icon, Qt.color("#0f9d9a")), 0)
            // The same drawing: the same pixels touched, give or take the
            // faintest edges, which one colour may blend into the blank.
            const red = inkOf(icon, Qt.color("#d7263d"))
            verify(red.full >= 24, data.symbol + ": " + red.full)
            fuzzyCompare(red.full + red.partial, teal.full + teal.partial, (teal.full + teal.partial) / 10)
        }

        // A name without a drawing shows nothing rather than a stand-in.
        function test_unknown_symbol() {
            const icon = createTemporaryObject(symbolComponent, root, { symbol: "no.such.symbol", color: "#0f9d9a" })
            verify(!icon.known)
            waitForRendering(icon)
            compare(pixelsOf(icon, Qt.color("#0f9d9a")), 0)
        }

        // The drawing is rendered at the size asked, not scaled up from a small
        // picture: four times the size gives about sixteen times the ink, but
        // at most about four times the blended edge pixels, not a wider blur.
        function test_symbol_scales_sharply() {
            const ink = Qt.color("#0f9d9a")
            const small = createTemporaryObject(symbolComponent, root, { symbol: "folder.fill", color: ink })
            const large = createTemporaryObject(symbolComponent, root,
                                                { symbol: "folder.fill", color: ink, size: 96, x: 100 })
            waitForRendering(large)
            const smallInk = inkOf(small, ink)
            const largeInk = inkOf(large, ink)
            const area = largeInk.full / smallInk.full
            const edge = largeInk.partial / smallInk.partial
            verify(area > 14 && area < 19, area)
            verify(edge < 6, edge)
        }

        // A symbol made larger is drawn again at its new size, not stretched
        // from the drawing made for the old one.
        function test_symbol_redrawn_when_resized() {
            const ink = Qt.color("#0f9d9a")
            const icon = createTemporaryObject(symbolComponent, root, { symbol: "folder.fill", color: ink })
            waitForRendering(icon)
            const before = inkOf(icon, ink)
            icon.size = 96
            waitForRendering(icon)
            const after = inkOf(icon, ink)
            verify(after.full / before.full > 14 && after.full / before.full < 19, after.full / before.full)
            verify(after.partial / before.partial < 6, after.partial / before.partial)
        }

        function test_buttons_data() {
            return [
                { tag: "glass", component: glassComponent, text: "扫描", symbol: "arrow.clockwise" },
                { tag: "prominent glass", component: prominentComponent, text: "开始整理", symbol: "arrow.right.circle" },
            ]
        }

        function test_buttons(data) {
            const button = createTemporaryObject(data.component, root)
            const clicks = createTemporaryObject(spyComponent, root, { target: button, signalName: "clicked" })
            compare(button.text, data.text)
            compare(button.symbol, data.symbol)
            compare(button.Accessible.role, Accessible.Button)
            compare(button.Accessible.name, data.text)
            mouseClick(button)
            compare(clicks.count, 1)
            // From the keyboard: Space, Return and Enter press it.
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            compare(clicks.count, 4)

            // Disabled, it shows the neutral disabled colours (tst_Contrast
            // measures them) and ignores the pointer.
            button.enabled = false
            verify(Qt.colorEqual(button.labelColor, Theme.disabledText))
            mouseClick(button)
            compare(clicks.count, 4)
        }

        function test_empty_state_data() {
            return [
                { tag: "without actions", component: emptyComponent, title: "当前没有可整理的项目", actions: 0 },
                { tag: "with one action", component: emptyWithActionComponent, title: "预览桌面分类", actions: 1 },
            ]
        }

        function test_empty_state(data) {
            const view = createTemporaryObject(data.component, root)
            waitForRendering(view)
            compare(view.title, data.title)
            compare(view.actions.length, data.actions)
            // Centred in the space offered.
            const column = view.children[0]
            fuzzyCompare(column.x + column.width / 2, view.width / 2, 1)
            fuzzyCompare(column.y + column.height / 2, view.height / 2, 1)
            if (data.actions > 0) {
                const action = findChild(view, "action")
                verify(action.visible)
                verify(action.mapToItem(view, 0, 0).y > column.y + column.height / 2)
            }
        }

        // The picker shows what it is given and only reports clicks.
        function test_segmented_picker() {
            const picker = createTemporaryObject(pickerComponent, root)
            const activations = createTemporaryObject(spyComponent, root, { target: picker, signalName: "activated" })
            compare(picker.Accessible.name, "视图")
            mouseClick(picker, picker.width * 3 / 4, picker.height / 2)
            compare(activations.count, 1)
            compare(activations.signalArguments[0][0], 1)
            compare(picker.currentIndex, 0)

            picker.enabled = false
            mouseClick(picker, picker.width * 3 / 4, picker.height / 2)
            compare(activations.count, 1)
        }

        // A turning spinner draws its ticks; a stopped one draws nothing.
        function test_spinner() {
            const spinner = createTemporaryObject(spinnerComponent, root, { running: false })
            waitForRendering(spinner)
            const still = inkOf(spinner, Qt.color("#0f9d9a"))
            compare(still.full + still.partial, 0)
            spinner.running = true
            waitForRendering(spinner)
            const turning = inkOf(spinner, Qt.color("#0f9d9a"))
            verify(turning.full + turning.partial > 12 * 4, JSON.stringify(turning))
        }

        // The pop-up picker is as wide as its widest choice whichever is shown,
        // changes the choice from its menu or in place with the arrow keys, and
        // reports each change through `activated`.
        function test_pop_up_picker() {
            const picker = createTemporaryObject(popUpComponent, root, { x: 20, y: 20 })
            const activations = createTemporaryObject(spyComponent, root, { target: picker, signalName: "activated" })
            compare(picker.displayText, "按文件类型")
            const widest = picker.contentItem.implicitWidth
            picker.currentIndex = 1
            verify(picker.contentItem.implicitWidth > widest)
            fuzzyCompare(picker.availableWidth, picker.contentItem.implicitWidth, 1)
            const width = picker.width
            picker.currentIndex = 0
            compare(picker.width, width)

            // The menu, by mouse: the second choice under the first.
            mouseClick(picker)
            tryCompare(picker.popup, "opened", true)
            verify(picker.popup.y >= picker.height)
            tryVerify(() => picker.popup.contentItem.itemAtIndex(1) !== null)
            const second = picker.popup.contentItem.itemAtIndex(1)
            compare(second.text, "按修改月份的很长的名称")
            mouseClick(second)
            tryCompare(picker.popup, "visible", false)
            compare(picker.currentIndex, 1)
            compare(activations.count, 1)
            compare(activations.signalArguments[0][0], 1)

            // The keyboard: reached with Tab it shows the focus ring; Up changes
            // the choice in place; Space opens the menu, Down and Return choose.
            root.forceActiveFocus()
            picker.forceActiveFocus(Qt.TabFocusReason)
            verify(picker.visualFocus)
            verify(Qt.colorEqual(picker.background.border.color, Theme.accent))
            keyClick(Qt.Key_Up)
            compare(picker.currentIndex, 0)
            compare(activations.count, 2)
            // Heard as the desktop's combo boxes are: named by its choice.
            compare(picker.Accessible.name, "按文件类型")
            keyClick(Qt.Key_Space)
            tryCompare(picker.popup, "opened", true)
            // The highlighted choice of the open menu is the focused object.
            const choices = picker.popup.contentItem
            tryVerify(() => choices.itemAtIndex(0)?.Accessible.focused ?? false)
            compare(choices.itemAtIndex(0).Accessible.name, "按文件类型")
            verify(choices.itemAtIndex(0).Accessible.selected)
            keyClick(Qt.Key_Down)
            tryVerify(() => choices.itemAtIndex(1)?.Accessible.focused ?? false)
            verify(!choices.itemAtIndex(0).Accessible.focused)
            verify(!choices.itemAtIndex(1).Accessible.selected)
            keyClick(Qt.Key_Return)
            tryCompare(picker.popup, "visible", false)
            compare(picker.currentIndex, 1)
            compare(activations.count, 3)
            compare(picker.Accessible.name, "按修改月份的很长的名称")
            // Closed, the menu gives its choices back: none reads focused.
            verify(!(choices.itemAtIndex(1)?.Accessible.focused ?? false))
            keyClick(Qt.Key_Space)
            tryCompare(picker.popup, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(picker.popup, "visible", false)
            compare(picker.currentIndex, 1)

            picker.enabled = false
            verify(picker.opacity < 1)
            mouseClick(picker)
            verify(!picker.popup.visible)
        }
    }
}
