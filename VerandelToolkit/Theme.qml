pragma Singleton
import QtQuick

// The look shared by the toolkit stand-ins and the views built on them. Lengths
// are in device-independent pixels, one per point of the layouts. Colours follow
// the desktop's light or dark palette; text sizes follow the application font.
QtObject {
    id: theme

    // The desktop's palette; a dark one has a window darker than its text.
    readonly property SystemPalette systemPalette: SystemPalette {
        colorGroup: SystemPalette.Active
    }
    readonly property bool dark: systemPalette.window.hslLightness < systemPalette.windowText.hslLightness

    // Teal, in the shade each palette needs for text to read on it and on the
    // glass it tints: deep on light surfaces, bright on dark ones. A filled
    // control carries its label in `labelOnAccent`.
    readonly property color accent: dark ? "#6edcd6" : "#006a66"
    readonly property color labelOnAccent: dark ? "#06201f" : "#ffffff"
    readonly property color orange: dark ? "#ffa64d" : "#9a4a00"
    readonly property color green: "#2fb350"
    readonly property color red: "#e0433a"

    readonly property color primaryText: dark ? Qt.rgba(1, 1, 1, 0.9) : Qt.rgba(0, 0, 0, 0.86)
    readonly property color secondaryText: dark ? Qt.rgba(1, 1, 1, 0.66) : Qt.rgba(0.16, 0.17, 0.2, 0.74)
    // Only for large symbols that stand beside a text saying the same.
    readonly property color tertiaryText: dark ? Qt.rgba(1, 1, 1, 0.42) : Qt.rgba(0.16, 0.17, 0.2, 0.56)
    readonly property color windowBackground: dark ? "#1e1f22" : "#f3f4f6"
    readonly property color contentBackground: dark ? "#2a2b2f" : "#ffffff"
    readonly property color alternateRow: dark ? "#303135" : "#f6f7f9"
    readonly property color separator: dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.09)
    readonly property color toolbarBackground: dark ? "#26272b" : "#eceef1"

    // Glass: the frosted base under a tint, and its rim.
    readonly property color glassFill: dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(1, 1, 1, 0.55)
    readonly property color glassRim: dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.7)
    // The translucent button's base, at rest and pressed, and its outline.
    readonly property color buttonFill: dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(1, 1, 1, 0.7)
    readonly property color buttonPressedFill: dark ? Qt.rgba(1, 1, 1, 0.04) : Qt.rgba(1, 1, 1, 0.45)
    readonly property color buttonBorder: dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.06)
    // A borderless control under the pointer, and pressed.
    readonly property color hoverFill: dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.05)
    readonly property color pressedFill: dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.1)
    // The segmented picker: its track, and the raised segment.
    readonly property color trackFill: dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.06)
    readonly property color trackBorder: dark ? Qt.rgba(1, 1, 1, 0.05) : Qt.rgba(0, 0, 0, 0.04)
    readonly property color segmentFill: dark ? "#46474c" : "#ffffff"
    readonly property color segmentHoverFill: dark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(1, 1, 1, 0.45)
    // The outline of an unticked check box and of a field: at 3:1 against the
    // rows and panes it is drawn on, as a control a person must find.
    readonly property color checkBorder: dark ? Qt.rgba(1, 1, 1, 0.5) : Qt.rgba(0, 0, 0, 0.5)
    readonly property color segmentBorder: dark ? Qt.rgba(1, 1, 1, 0.08) : Qt.rgba(0, 0, 0, 0.07)
    // Dialogs and sheets: the alert's pane, the outline of both, and the dimmed window behind.
    readonly property color dialogBackground: dark ? Qt.rgba(0.17, 0.18, 0.19, 0.98) : Qt.rgba(0.99, 0.99, 0.99, 0.98)
    readonly property color popupBorder: dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.1)
    readonly property color modalDimmer: dark ? Qt.rgba(0, 0, 0, 0.4) : Qt.rgba(0, 0, 0, 0.18)

    // Text styles of the desktop toolkit, in pixels, for a 13-pixel body. That
    // body stands for the stock 9-point (12-pixel) desktop font; a larger or
    // smaller application font scales every style by the same factor. The
    // application font does not notify, so the sizes are those of the start.
    readonly property real fontPixels: Qt.application.font.pixelSize > 0
                                       ? Qt.application.font.pixelSize
                                       : Qt.application.font.pointSize * 96 / 72
    readonly property real textScale: fontPixels > 0 ? fontPixels / 12 : 1
    readonly property int largeTitleSize: Math.round(29 * textScale)
    readonly property int figureSize: Math.round(24 * textScale)
    readonly property int title2Size: Math.round(17 * textScale)
    readonly property int bodySize: Math.round(13 * textScale)
    readonly property int calloutSize: Math.round(12 * textScale)
    readonly property int captionSize: Math.round(11 * textScale)

    // The spacing a stack uses when its layout names none.
    readonly property int defaultSpacing: 8

    // Heights of a control, of a table row and of a table header: those of the
    // stock font, grown with a larger one so that its text still fits.
    readonly property int controlHeight: Math.round(28 * Math.max(1, textScale))
    readonly property int rowHeight: Math.round(30 * Math.max(1, textScale))
    readonly property int headerHeight: Math.round(28 * Math.max(1, textScale))
    readonly property int controlRadius: 8
    readonly property real disabledOpacity: 0.42
    // A disabled button drops its colour: a neutral fill and a faded label, in
    // either palette, so that it never passes for one that can be pressed.
    readonly property color disabledFill: dark ? Qt.rgba(1, 1, 1, 0.07) : Qt.rgba(0, 0, 0, 0.05)
    readonly property color disabledText: dark ? Qt.rgba(1, 1, 1, 0.32) : Qt.rgba(0, 0, 0, 0.3)

    // How strongly a tint washes what it colours: a glass button at rest, the
    // page header at its strongest, a banner, a figure tile and a selected table
    // row. The wash alone sets a selected row only faintly apart from its
    // neighbours; its outline in the accent, `selectedRowOutline` wide, is what
    // reaches 3:1 against them.
    readonly property real buttonTintOpacity: 0.1
    readonly property real headerWashOpacity: 0.11
    readonly property real noticeWashOpacity: 0.12
    readonly property real tileWashOpacity: 0.07
    readonly property real selectedRowOpacity: 0.18
    readonly property int selectedRowOutline: 2
}
