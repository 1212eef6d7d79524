import QtQuick

// Makes its dialog the first time `wanted` is true rather than at startup, and
// keeps it from then on, so that the dialog closes with its own animation and
// opens again without being made anew.
Loader {
    id: loader

    property bool wanted

    active: false

    Binding on active {
        when: loader.wanted
        value: true
        restoreMode: Binding.RestoreNone
    }
}
