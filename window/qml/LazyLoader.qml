import QtQuick

// Makes its item the first time `wanted` is true rather than at startup, and
// keeps it from then on: a dialog closes with its own animation and opens again
// without being made anew, a view keeps its state while hidden.
Loader {
    id: loader

    property bool wanted
    // While the items around are being made, `wanted` may pass through values
    // their bindings have yet to settle (an item is visible until its own
    // binding hides it); it counts once they are complete.
    property bool complete: false

    active: false

    Binding on active {
        when: loader.complete && loader.wanted
        value: true
        restoreMode: Binding.RestoreNone
    }

    Component.onCompleted: complete = true
}
