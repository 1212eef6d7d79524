pragma Singleton
import QtQuick

// The look shared by the toolkit stand-ins and the views built on them. Lengths
// are in device-independent pixels, one per point of the layouts.
QtObject {
    readonly property color accent: "#0f9d9a"
    readonly property color orange: "#f28c0f"
    readonly property color green: "#2fb350"
    readonly property color red: "#e0433a"

    readonly property color primaryText: Qt.rgba(0, 0, 0, 0.86)
    readonly property color secondaryText: Qt.rgba(0.16, 0.17, 0.2, 0.62)
    readonly property color tertiaryText: Qt.rgba(0.16, 0.17, 0.2, 0.38)
    readonly property color windowBackground: "#f3f4f6"
    readonly property color contentBackground: "#ffffff"
    readonly property color alternateRow: "#f6f7f9"
    readonly property color separator: Qt.rgba(0, 0, 0, 0.09)
    readonly property color toolbarBackground: "#eceef1"

    // Text styles of the desktop toolkit, in pixels.
    readonly property int title2Size: 17
    readonly property int bodySize: 13
    readonly property int calloutSize: 12
    readonly property int captionSize: 11

    // The spacing a stack uses when its layout names none.
    readonly property int defaultSpacing: 8

    readonly property int controlHeight: 28
    readonly property int controlRadius: 8
    readonly property real disabledOpacity: 0.42
}
