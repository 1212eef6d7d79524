import QtQuick
import QtQuick.Controls

// A modal sheet of fixed size over the window, open exactly while `presented`
// is true; Escape closes it, and every close ends in `dismissed`.
Popup {
    id: sheet

    property bool presented
    signal dismissed()

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0

    onPresentedChanged: presented ? open() : close()
    Component.onCompleted: if (presented) open()
    onClosed: dismissed()

    Overlay.modal: Rectangle { color: Theme.modalDimmer }

    background: Rectangle {
        radius: 14
        color: Theme.windowBackground
        border.width: 1
        border.color: Theme.popupBorder
    }
}
