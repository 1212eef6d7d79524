import QtQuick
import VerandelToolkit
import QtQuick.Controls

// A modal sheet of fixed size over the window, open exactly while `presented`
// is true; Escape closes it, and every close ends in `dismissed`. It opens with
// the keyboard on `initialFocusItem` (else on itself), and on closing gives the
// keyboard back to what had it before, if that can still take it, its focus
// ring showing when the keyboard was used last.
Popup {
    id: sheet

    property bool presented
    property Item initialFocusItem: null
    signal dismissed()

    // What had the keyboard when the sheet opened.
    property Item opener: null
    // The most a sheet may take of the window, leaving a margin all round:
    // a sheet is never taller or wider than the smallest window.
    readonly property real roomWidth: parent ? parent.width - 2 * 12 : Infinity
    readonly property real roomHeight: parent ? parent.height - 2 * 12 : Infinity

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onAboutToShow: opener = sheet.parent?.Window.window?.activeFocusItem ?? null
    onOpened: {
        if (initialFocusItem)
            initialFocusItem.forceActiveFocus(Qt.TabFocusReason)
        else
            forceActiveFocus()
    }
    onClosed: {
        const previous = opener
        opener = null
        if (previous && previous.visible && previous.enabled) {
            const reason = KeyboardUse.focusReason
            previous.forceActiveFocus(reason)
            // Qt has given it back already as the popup closed, for a reason
            // that hides a control's ring; a control is told the right one.
            if (previous instanceof Control)
                previous.focusReason = reason
        }
        dismissed()
    }

    // Keys go to it while it is open. Under Qt 6.8 `focus: true` alone leaves
    // no item with active focus once a focused item of the window has been
    // destroyed, and Escape then reaches nothing; the shortcut closes it
    // whatever holds the focus. Should another part of the window also take
    // Escape as a shortcut, the key arrives as ambiguous.
    Shortcut {
        sequence: "Escape"
        enabled: sheet.opened
        onActivated: sheet.close()
        onActivatedAmbiguously: sheet.close()
    }

    Overlay.modal: Rectangle { color: Theme.modalDimmer }

    background: Rectangle {
        radius: 14
        color: Theme.windowBackground
        border.width: 1
        border.color: Theme.popupBorder
    }
}
