import QtQuick
import QtQuick.Templates as T
import VerandelToolkit

// A context menu in the window's look: PopUpMenuItem entries in a pane like a
// pop-up picker's, kept inside the window so that it is never cut off at the
// edge of the table it opens over. It takes the keyboard while open: Up and
// Down move through the entries, Return or Space choose, Escape closes.
T.Menu {
    id: menu

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    margins: 6
    overlap: 1
    padding: 4

    delegate: PopUpMenuItem { }

    // Opened from the keyboard, it starts on its first entry, which a screen
    // reader then announces with the menu; from a pointer, on none.
    onOpened: if (KeyboardUse.last && currentIndex < 0) currentIndex = 0

    contentItem: ListView {
        implicitHeight: contentHeight
        implicitWidth: {
            // As wide as the widest entry.
            let widest = 0
            for (let i = 0; i < menu.count; ++i) {
                const entry = menu.itemAt(i)
                if (entry && entry.visible)
                    widest = Math.max(widest, entry.implicitWidth)
            }
            return widest
        }
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
    }

    background: Rectangle {
        implicitWidth: 160
        radius: 8
        color: Theme.contentBackground
        border.width: 1
        border.color: Theme.popupBorder
    }
}
