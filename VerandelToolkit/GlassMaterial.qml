import QtQuick

// A translucent, tinted pane: a frosted base washed with `tint`, with a light
// rim, in the shape of `radius`.
Rectangle {
    id: material

    property color tint: Theme.accent
    property real tintOpacity: 0.16

    radius: 12
    color: Theme.glassFill
    border.width: 1
    border.color: Theme.glassRim
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: material.radius
        color: Qt.rgba(material.tint.r, material.tint.g, material.tint.b, material.tintOpacity)
        border.width: 1
        border.color: Qt.rgba(material.tint.r, material.tint.g, material.tint.b, Math.min(1, material.tintOpacity * 1.4))
    }
}
