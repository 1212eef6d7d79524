import QtQuick
import QtQuick.Layouts

// The standard empty state: a large symbol, a title, a description under it and
// optional action buttons under that, all centred in the space offered.
Item {
    id: view

    property string symbol
    property string title
    property string description
    default property alias actions: actionRow.data

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: title

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, view.width)
        spacing: 0

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 14
            symbol: view.symbol
            size: 46
            color: Theme.tertiaryText
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: view.width
            text: view.title
            font.pixelSize: Theme.title2Size
            font.weight: Font.Bold
            color: Theme.primaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: Math.min(view.width, 420)
            Layout.topMargin: 6
            visible: text.length > 0
            text: view.description
            font.pixelSize: Theme.bodySize
            color: Theme.secondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            id: actionRow
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: children.length > 0 ? 16 : 0
            spacing: Theme.defaultSpacing
        }
    }
}
