import QtQuick
import VerandelToolkit
import Verandel

// The plan as a table in a frame, which is the table's focus ring. The header
// and the table are made the first time the plan shows: there is none at
// startup.
Rectangle {
    id: frame

    required property VerandelView view
    readonly property bool tableFocused: content.item?.table.activeFocus ?? false

    function takeFocus() {
        content.item?.table.forceActiveFocus(Qt.TabFocusReason)
    }

    radius: 10
    color: Theme.contentBackground
    // The focus ring of the table is its frame in the accent.
    border.width: tableFocused ? 2 : 1
    border.color: tableFocused ? Theme.accent : Theme.separator
    clip: true

    LazyLoader {
        id: content
        anchors.fill: parent
        anchors.margins: 1
        wanted: frame.visible
        // Named by its file, so that the table's types (and the models module
        // its cells are chosen with) load with the first plan, not at startup.
        Component.onCompleted: content.setSource("PreviewTableContent.qml", { view: frame.view })
    }
}
