import QtQuick
import QtQuick.Layouts
import VerandelToolkit

// The card that heads a utility window: a glass icon tile, a large title over a
// one- or two-line subtitle, and the caller's controls at the trailing edge.
Item {
    id: header

    property string title
    property string subtitle
    property string icon
    property color tint: Theme.accent
    // Controls placed at the trailing edge.
    default property alias trailing: trailingSlot.data
    // A smaller card, for a window short of height: a smaller tile and title,
    // a one-line subtitle, less padding.
    property bool compact: false
    readonly property real padding: compact ? 9 : 19

    implicitWidth: row.implicitWidth + 2 * padding
    implicitHeight: row.implicitHeight + 2 * padding

    // Gradient wash from the leading to the trailing edge: tint at 0.11, tint at
    // 0.025, primary text colour at 0.025. The card is several times wider than
    // it is tall, so a wash along its width reads as the corner-to-corner one,
    // and drawn from vertex colours it needs no painting or texture. Vertex
    // colours hold 8 bits of alpha, too coarse for such faint stops, so the stops
    // are given at full strength and the item's opacity scales them down.
    Rectangle {
        id: wash

        readonly property real strongest: Theme.headerWashOpacity

        objectName: "wash"
        anchors.fill: parent
        radius: header.compact ? 16 : 22
        opacity: strongest
        Accessible.ignored: true
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(header.tint.r, header.tint.g, header.tint.b, 0.11 / wash.strongest) }
            GradientStop { position: 0.5; color: Qt.rgba(header.tint.r, header.tint.g, header.tint.b, 0.025 / wash.strongest) }
            GradientStop { position: 1; color: Qt.rgba(Theme.primaryText.r, Theme.primaryText.g, Theme.primaryText.b, 0.025 / wash.strongest) }
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: header.padding
        spacing: header.compact ? 12 : 17

        GlassMaterial {
            id: iconTile
            objectName: "iconTile"
            Layout.preferredWidth: header.compact ? 38 : 62
            Layout.preferredHeight: header.compact ? 38 : 62
            Layout.alignment: Qt.AlignVCenter
            radius: header.compact ? 12 : 19
            tint: header.tint
            tintOpacity: 0.16
            Accessible.ignored: true

            SymbolIcon {
                objectName: "symbol"
                anchors.centerIn: parent
                symbol: header.icon
                size: header.compact ? 18 : 25
                color: header.tint
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            spacing: header.compact ? 1 : 4

            Text {
                id: titleText
                objectName: "title"
                Layout.fillWidth: true
                text: header.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: header.compact ? Theme.title2Size : Theme.largeTitleSize
                font.weight: Font.DemiBold
                color: Theme.primaryText
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            // Text elides only at the end of a wrapped paragraph, so the middle
            // cut for two lines is made here: wrapping anywhere, two lines hold
            // twice the width, less the last character that did not fit. The
            // cut is made only for a subtitle longer than one line, and its
            // width on one line is measured only when it or its font changes,
            // not at every step of the layout.
            FontMetrics {
                id: subtitleFont
                font: subtitleText.font
            }
            TextMetrics {
                id: subtitleMetrics
                font: subtitleText.font
                text: header.subtitle
                elide: Text.ElideMiddle
                elideWidth: header.compact ? subtitleText.width
                                           : Math.max(0, 2 * subtitleText.width - 1.5 * subtitleText.font.pixelSize)
            }
            Text {
                id: subtitleText

                readonly property real oneLineWidth: {
                    subtitleFont.font // read for its notification: a new font is measured anew
                    return subtitleFont.advanceWidth(header.subtitle)
                }

                objectName: "subtitle"
                Layout.fillWidth: true
                text: oneLineWidth <= width ? header.subtitle : subtitleMetrics.elidedText
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                maximumLineCount: header.compact ? 1 : 2
                elide: Text.ElideMiddle
                font.pixelSize: Theme.calloutSize
                color: Theme.secondaryText
                Accessible.role: Accessible.StaticText
                Accessible.name: header.subtitle
            }
        }

        // The flexible space keeps at least 16 between the text and the trailing
        // controls.
        Item {
            Layout.minimumWidth: 16
            Layout.preferredWidth: 16
            Layout.fillHeight: false
        }

        Row {
            id: trailingSlot
            objectName: "trailing"
            Layout.alignment: Qt.AlignVCenter
            spacing: Theme.defaultSpacing
        }
    }

    // The border is drawn over the content but lets every click through.
    Rectangle {
        objectName: "border"
        anchors.fill: parent
        radius: header.compact ? 16 : 22
        color: "transparent"
        border.width: 1
        border.color: Qt.rgba(header.tint.r, header.tint.g, header.tint.b, 0.13)
        enabled: false
        Accessible.ignored: true
    }
}
