import QtQuick
import QtTest
import VerandelToolkit

// Every text and symbol the window draws, on every surface it is drawn on, in
// the light and the dark palette, reads at the ratios readers need: 4.5:1 for
// text, 3:1 for symbols, focus rings and the parts a person must see to use a
// control (a selected row's outline, an unticked box's border). The surfaces are built up from the
// theme's own colours and washes, translucent layers over what is beneath.
Item {
    id: root
    width: 320
    height: 240

    Component {
        id: buttonComponent
        GlassButton { text: "开始整理" }
    }

    TestCase {
        name: "Contrast"
        when: windowShown

        function cleanup() {
            appearanceFixture.restore()
            tryCompare(Theme, "dark", false)
        }

        // A translucent colour over an opaque one.
        function over(top, bottom) {
            const a = top.a
            return Qt.rgba(top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a),
                           top.b * a + bottom.b * (1 - a), 1)
        }
        function layered(layers) {
            let colour = layers[0]
            for (let i = 1; i < layers.length; ++i)
                colour = over(layers[i], colour)
            return colour
        }
        function washed(tint, opacity) {
            return Qt.rgba(tint.r, tint.g, tint.b, opacity)
        }
        function luminance(c) {
            const channel = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
            return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
        }
        function ratio(foreground, background) {
            const a = luminance(over(foreground, background))
            const b = luminance(background)
            return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
        }

        // The surfaces under text, by name, each one opaque.
        function surfaces() {
            const window = Theme.windowBackground
            const dialog = over(Theme.dialogBackground, window)
            return {
                "window": window,
                "content": Theme.contentBackground,
                "alternate row": Theme.alternateRow,
                "selected row": over(washed(Theme.accent, Theme.selectedRowOpacity), Theme.contentBackground),
                "toolbar": Theme.toolbarBackground,
                "dialog": dialog,
                "page header": over(washed(Theme.accent, Theme.headerWashOpacity), window),
                "figure tile": over(washed(Theme.accent, Theme.tileWashOpacity), window),
                "done banner": over(washed(Theme.green, Theme.noticeWashOpacity), window),
                "warning banner": over(washed(Theme.orange, Theme.noticeWashOpacity), window),
            }
        }
        function glassButtonOn(ground, hovered) {
            return layered([ground, Theme.buttonFill, washed(Theme.accent, hovered ? 0.16 : Theme.buttonTintOpacity)])
        }

        // Each case: what is drawn, its colour, the surfaces it is drawn on, and the least ratio.
        function cases() {
            const s = surfaces()
            const all = Object.keys(s)
            const tables = ["content", "alternate row", "selected row"]
            return [
                { what: "primary text", colour: Theme.primaryText, on: all, least: 4.5 },
                { what: "secondary text", colour: Theme.secondaryText, on: all, least: 4.5 },
                { what: "a conflict in the table", colour: Theme.orange, on: tables.concat(["dialog", "window"]), least: 4.5 },
                { what: "an accent symbol in the table", colour: Theme.accent, on: tables, least: 3 },
                { what: "the empty state's symbol", colour: Theme.tertiaryText, on: ["window", "content"], least: 3 },
                { what: "a focus ring", colour: Theme.accent, on: ["window", "content", "toolbar", "dialog"], least: 3 },
                { what: "the page header's symbol", colour: Theme.accent,
                  on: ["page header"], least: 3 },
                // The selected row is told from the rows around it, and from
                // its own wash, by its outline.
                { what: "a selected row's outline", colour: Theme.accent, on: tables, least: 3 },
                { what: "an unticked box's border", colour: Theme.checkBorder,
                  on: tables.concat(["window", "dialog"]), least: 3 },
            ].map(c => ({ what: c.what, colour: c.colour, least: c.least,
                          grounds: c.on.map(name => ({ name: name, colour: s[name] })) }))
            .concat([
                { what: "a glass button's label", colour: Theme.accent, least: 4.5,
                  grounds: ["window", "toolbar", "dialog"].map(name => ({ name: name, colour: glassButtonOn(s[name], false) })) },
                { what: "a glass button's label under the pointer", colour: Theme.accent, least: 4.5,
                  grounds: ["window", "toolbar", "dialog"].map(name => ({ name: name, colour: glassButtonOn(s[name], true) })) },
                { what: "a filled button's label", colour: Theme.labelOnAccent, least: 4.5,
                  grounds: [{ name: "accent", colour: Theme.accent }] },
                { what: "the selected segment's label", colour: Theme.accent, least: 4.5,
                  grounds: [{ name: "segment", colour: Theme.segmentFill }] },
                { what: "an unselected segment's label", colour: Theme.primaryText, least: 4.5,
                  grounds: [{ name: "track", colour: over(Theme.trackFill, Theme.toolbarBackground) }] },
            ])
        }

        function checkEveryCase() {
            const failures = []
            for (const c of cases()) {
                for (const ground of c.grounds) {
                    const r = ratio(c.colour, ground.colour)
                    if (r < c.least)
                        failures.push(c.what + " on " + ground.name + ": " + r.toFixed(2) + " < " + c.least)
                }
            }
            compare(failures, [], (Theme.dark ? "dark: " : "light: ") + failures.join("; "))
        }

        function test_light_palette() {
            verify(!Theme.dark)
            checkEveryCase()
        }

        function test_dark_palette() {
            appearanceFixture.useDarkPalette()
            tryCompare(Theme, "dark", true)
            checkEveryCase()
        }

        // A disabled button drops its colour: neither its fill nor its label
        // keeps the accent, and its label is fainter than an enabled one's, in
        // either palette.
        function test_disabled_buttons_look_disabled_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }
        function test_disabled_buttons_look_disabled(data) {
            if (data.dark) {
                appearanceFixture.useDarkPalette()
                tryCompare(Theme, "dark", true)
            }
            for (const prominent of [true, false]) {
                const button = createTemporaryObject(buttonComponent, root, { prominent: prominent })
                const ground = Theme.windowBackground
                const enabledLabel = ratio(button.labelColor, over(button.background.color, ground))
                button.enabled = false
                const fill = over(button.background.color, ground)
                verify(fill.hslSaturation < 0.1, "fill " + fill)
                verify(button.labelColor.hslSaturation < 0.1, "label " + button.labelColor)
                const disabledLabel = ratio(button.labelColor, fill)
                verify(disabledLabel < 3 && disabledLabel < enabledLabel - 1.5,
                       "disabled " + disabledLabel.toFixed(2) + ", enabled " + enabledLabel.toFixed(2))
            }
        }
    }
}
