import QtQuick
import QtQuick.Layouts
import VerandelToolkit

// A one-message banner: a confirmation on a green wash, or a warning on an
// orange wash with its text in the stronger primary colour.
Item {
    id: notice

    property string message
    property bool warning
    // Whether the work the banner tells of is over: screen readers hear the
    // banner then, after the keyboard has moved on.
    property bool settled: true
    // The notification that speaks for the banner.
    readonly property alias announcement: announcement

    readonly property string symbol: warning ? "exclamationmark.circle" : "checkmark.circle"
    readonly property color foreground: warning ? Theme.primaryText : Theme.secondaryText
    readonly property color wash: warning ? Theme.orange : Theme.green

    implicitWidth: row.implicitWidth + 2 * 13
    implicitHeight: row.implicitHeight + 2 * 8

    // One element for screen readers: the symbol's meaning, then the message.
    Accessible.role: Accessible.StaticText
    Accessible.name: (warning ? qsTr("警告：%1") : qsTr("完成：%1")).arg(message)

    // What screen readers speak as the banner shows, and again for each new
    // message: a notification of the same words, of no size, on the window
    // itself, shown only as it is said, never with the banner.
    Item {
        id: announcement
        objectName: "announcement"
        parent: notice.Window.contentItem ?? notice
        width: 0
        height: 0
        visible: false
        Accessible.role: Accessible.Notification
        Accessible.name: notice.Accessible.name

        AccessibleNotice {
            item: announcement
            text: notice.visible && notice.settled && notice.message.length > 0 ? announcement.Accessible.name : ""
        }
    }

    Rectangle {
        objectName: "wash"
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(notice.wash.r, notice.wash.g, notice.wash.b, Theme.noticeWashOpacity)
        Accessible.ignored: true
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 13
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 6

        SymbolIcon {
            objectName: "symbol"
            symbol: notice.symbol
            size: Theme.calloutSize + 3
            color: notice.foreground
        }
        Text {
            objectName: "message"
            Layout.fillWidth: true
            text: notice.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.calloutSize
            color: notice.foreground
            Accessible.ignored: true
        }
    }
}
