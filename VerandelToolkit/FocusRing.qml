import QtQuick

// The keyboard focus ring: a line in `color` just outside the shape of its
// parent, shown while `shown`.
Rectangle {
    property bool shown
    property real parentRadius

    anchors.fill: parent
    anchors.margins: -3
    radius: parentRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Theme.accent
    visible: shown
    Accessible.ignored: true
}
