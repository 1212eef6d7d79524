import QtQuick
import QtQuick.Layouts
import VerandelToolkit

// A tile with one counted figure under a caption with its symbol. An
// activatable tile is also a button: a click, Space or Return activate it, and
// Tab reaches it.
Item {
    id: metric

    property string title
    property string value
    property string icon
    property color tint: Theme.accent
    property bool activatable: false
    // Said after the caption and figure of an activatable tile: what it opens.
    property string actionDescription
    // A lower tile, for a window short of height: the figure on the caption's line.
    property bool compact: false
    // A note beside the caption, on what the figure leaves out; none when empty.
    property string detail
    readonly property real verticalPadding: compact ? 6 : 12

    signal activated()

    implicitWidth: column.implicitWidth + 2 * 15
    implicitHeight: column.implicitHeight + 2 * verticalPadding
    activeFocusOnTab: activatable

    // Screen readers read the tile as one element: its caption, then its figure.
    Accessible.role: activatable ? Accessible.Button : Accessible.StaticText
    Accessible.name: title + " " + value + (detail.length > 0 ? " " + detail : "")
    Accessible.description: activatable ? actionDescription : ""
    Accessible.onPressAction: if (activatable) metric.activated()

    Keys.onPressed: event => {
        if (activatable && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
            metric.activated()
            event.accepted = true
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: metric.activatable
        cursorShape: metric.activatable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: metric.activated()
    }

    FocusRing {
        shown: metric.activeFocus
        parentRadius: 14
    }

    Rectangle {
        objectName: "wash"
        anchors.fill: parent
        radius: 14
        color: Qt.rgba(metric.tint.r, metric.tint.g, metric.tint.b, Theme.tileWashOpacity)
        Accessible.ignored: true
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 15
        anchors.rightMargin: 15
        anchors.topMargin: metric.verticalPadding
        anchors.bottomMargin: metric.verticalPadding
        spacing: 6

        Row {
            Layout.fillWidth: true
            spacing: 4
            Accessible.ignored: true

            SymbolIcon {
                objectName: "symbol"
                anchors.verticalCenter: parent.verticalCenter
                symbol: metric.icon
                size: Theme.captionSize + 1
                color: Theme.secondaryText
            }
            Text {
                id: caption
                objectName: "caption"
                anchors.verticalCenter: parent.verticalCenter
                text: metric.title
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                font.weight: Font.Medium
                color: Theme.secondaryText
                Accessible.ignored: true
            }
            Text {
                objectName: "inlineFigure"
                anchors.verticalCenter: parent.verticalCenter
                visible: metric.compact
                leftPadding: 4
                text: metric.value
                textFormat: Text.PlainText
                font.pixelSize: Theme.title2Size
                font.weight: Font.Medium
                color: Theme.primaryText
                Accessible.ignored: true
            }
            Text {
                objectName: "detail"
                anchors.verticalCenter: parent.verticalCenter
                visible: metric.detail.length > 0
                leftPadding: 6
                text: "· " + metric.detail
                textFormat: Text.PlainText
                font.pixelSize: Theme.captionSize
                color: Theme.secondaryText
                Accessible.ignored: true
            }
        }
        Text {
            id: figure
            objectName: "figure"
            Layout.fillWidth: true
            visible: !metric.compact
            text: metric.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            font.pixelSize: Theme.figureSize
            font.weight: Font.Medium
            color: Theme.primaryText
            Accessible.ignored: true
        }
    }
}
