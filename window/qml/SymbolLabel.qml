import QtQuick
import VerandelToolkit

// A one-line table label: an optional symbol, then the text cut in the middle
// when it does not fit.
Item {
    id: label

    property string symbol
    property color symbolColor: Theme.secondaryText
    property string text
    property color textColor: Theme.primaryText
    property alias font: content.font
    // Whether the text is cut short: the cell then offers it whole as its tooltip.
    readonly property alias truncated: content.truncated

    implicitWidth: (icon.visible ? icon.width + row.spacing : 0) + content.implicitWidth
    implicitHeight: Math.max(icon.height, content.implicitHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: row
        anchors.fill: parent
        spacing: 5

        SymbolIcon {
            id: icon
            objectName: "symbol"
            anchors.verticalCenter: parent.verticalCenter
            visible: label.symbol.length > 0
            symbol: label.symbol
            size: 14
            color: label.symbolColor
        }
        Text {
            id: content
            objectName: "text"
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - (icon.visible ? icon.width + row.spacing : 0)
            text: label.text
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.pixelSize: Theme.bodySize
            color: label.textColor
            Accessible.ignored: true
        }
    }
}
