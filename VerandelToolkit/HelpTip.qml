import QtQuick
import QtQuick.Templates as T

// A tooltip in the window's look: `text` in a small pane under its parent,
// shown while `shown`, after the desktop's short delay, and kept inside the
// window, so never cut off at the edge of what it explains. The pane is made
// only while it is wanted: table cells by the hundred carry none.
Item {
    id: tip

    property string text
    property bool shown
    // Over its parent rather than under it: a table cell's whole text over
    // the cut one, so that a tip of the last rows covers no button under the table.
    property bool overParent: false
    // Whether the pane is on screen, once its delay has passed.
    readonly property bool visibleTip: loader.item?.visible ?? false

    Accessible.ignored: true

    Loader {
        id: loader
        active: tip.shown && tip.text.length > 0
        sourceComponent: T.ToolTip {
            id: pane

            parent: tip.parent
            x: 0
            y: !parent ? 0 : tip.overParent ? (parent.height - height) / 2 : parent.height + 3
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                    contentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                     contentHeight + topPadding + bottomPadding)
            // Inside the window, whatever the parent's place in it.
            margins: 6
            topPadding: 5
            bottomPadding: 5
            leftPadding: 8
            rightPadding: 8
            delay: 600
            text: tip.text
            // Shown and hidden by `shown` alone: Escape belongs to the window.
            closePolicy: T.Popup.NoAutoClose
            visible: true

            contentItem: Text {
                text: pane.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.calloutSize
                color: Theme.primaryText
            }
            background: Rectangle {
                radius: 6
                color: Theme.contentBackground
                border.width: 1
                border.color: Theme.popupBorder
            }
        }
    }
}
