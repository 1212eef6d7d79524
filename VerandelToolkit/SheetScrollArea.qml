import QtQuick
import QtQuick.Controls

// The part of a sheet that scrolls when the window is too small for all of it,
// while its title and its buttons stay in view. It holds one item, the body,
// as wide as the area and at least as tall: a body with a list that fills the
// height gives the list what is left, down to the list's own minimum, and
// scrolls past that. The scroll bar sits in the sheet's padding, beside the
// body, and whatever takes the keyboard inside the body is scrolled into view.
Item {
    id: area

    default property Item body
    // Whether the body is taller than the area.
    readonly property bool scrolls: flickable.contentHeight > flickable.height + 0.5
    readonly property alias contentY: flickable.contentY

    // Scrolls just enough to show `item`, a descendant of the body.
    function show(item: Item) {
        if (!body || !item)
            return
        const top = item.mapToItem(body, 0, 0).y
        const margin = 6
        if (top - margin < flickable.contentY)
            flickable.contentY = Math.max(0, top - margin)
        else if (top + item.height + margin > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(flickable.contentHeight - flickable.height,
                                          top + item.height + margin - flickable.height)
    }

    function isInBody(item: Item): bool {
        for (let ancestor = item; ancestor; ancestor = ancestor.parent) {
            if (ancestor === area.body)
                return true
        }
        return false
    }

    implicitWidth: body ? body.implicitWidth : 0
    implicitHeight: body ? body.implicitHeight : 0

    onBodyChanged: {
        if (!body)
            return
        body.parent = flickable.contentItem
        body.width = Qt.binding(() => flickable.width)
        body.height = Qt.binding(() => Math.max(flickable.height, area.body.implicitHeight))
    }

    Flickable {
        id: flickable
        objectName: "sheetScroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: area.body ? area.body.height : 0
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        // A scroll bar attached to the clipped view would be clipped with it.
        ScrollBar.vertical: bar
    }
    ScrollBar {
        id: bar
        objectName: "sheetScrollBar"
        x: area.width + 4
        y: 0
        height: area.height
        policy: area.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    Connections {
        target: area.Window.window
        function onActiveFocusItemChanged() {
            const item = area.Window.window.activeFocusItem
            if (item && area.isInBody(item))
                area.show(item)
        }
    }
}
