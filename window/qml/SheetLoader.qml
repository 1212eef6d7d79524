import QtQuick

// A sheet of the window, or a confirmation, made the first time it is
// presented rather than at startup, and named by its file, so that its types
// load with it rather than with the window. Once made it is open exactly while
// `presented` is true, and every way of closing it ends in `dismissed`.
LazyLoader {
    id: loader

    required property bool presented
    required property string file
    // What the sheet is made with: its objectName, and what it needs at once.
    property var initialProperties: ({})

    // The sheet is made: what it shows is bound here, before it first opens.
    signal made(var sheet)
    signal dismissed()

    wanted: presented
    // Made with what it shows as it is first presented, not at startup: a
    // screen reader would otherwise hear its first words (a count of 0) as
    // they change while it opens.
    onActiveChanged: if (active && source.toString().length === 0) loader.setSource(loader.file, loader.initialProperties)
    onLoaded: {
        loader.made(loader.item)
        loader.item.presented = Qt.binding(() => loader.presented)
        loader.item.dismissed.connect(loader.dismissed)
    }
}
