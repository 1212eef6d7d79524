import QtQuick
import QtQuick.Templates as T

// An entry of a PopUpMenu: its text, filled with the accent while highlighted,
// like a choice of the pop-up picker; faded while disabled.
T.MenuItem {
    id: entry

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Theme.controlHeight - 2
    leftPadding: 10
    rightPadding: 10
    font.pixelSize: Theme.bodySize
    opacity: enabled ? 1 : Theme.disabledOpacity

    contentItem: Text {
        text: entry.text
        font: entry.font
        color: entry.highlighted ? Theme.labelOnAccent : Theme.primaryText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 5
        color: entry.highlighted ? Theme.accent : "transparent"
    }
}
