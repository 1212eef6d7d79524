import QtQuick
import QtQuick.Controls
import VerandelToolkit
import Verandel

ApplicationWindow {
    id: window

    readonly property VerandelView view: VerandelView { }

    title: Texts.applicationName
    width: 990
    height: 720
    minimumWidth: 760
    minimumHeight: 540
    visible: true
    color: Theme.windowBackground

    // The stock controls (tooltips, scroll bars, the folder chooser) keep the
    // style's light colours unless told otherwise; under a dark desktop they
    // take the theme's. `undefined` restores the style's own.
    palette.window: Theme.dark ? Theme.windowBackground : undefined
    palette.windowText: Theme.dark ? Theme.primaryText : undefined
    palette.base: Theme.dark ? Theme.contentBackground : undefined
    palette.alternateBase: Theme.dark ? Theme.alternateRow : undefined
    palette.text: Theme.dark ? Theme.primaryText : undefined
    palette.button: Theme.dark ? Theme.toolbarBackground : undefined
    palette.buttonText: Theme.dark ? Theme.primaryText : undefined
    palette.light: Theme.dark ? Theme.alternateRow : undefined
    palette.midlight: Theme.dark ? Theme.alternateRow : undefined
    palette.mid: Theme.dark ? Theme.secondaryText : undefined
    palette.dark: Theme.dark ? Theme.secondaryText : undefined
    palette.shadow: Theme.dark ? Theme.windowBackground : undefined
    // The accent marks focus and selection in both palettes.
    palette.highlight: Theme.accent
    palette.highlightedText: Theme.labelOnAccent
    palette.toolTipBase: Theme.dark ? Theme.toolbarBackground : undefined
    palette.toolTipText: Theme.dark ? Theme.primaryText : undefined
    palette.placeholderText: Theme.dark ? Theme.tertiaryText : undefined

    header: WindowToolbar {
        view: window.view
    }

    VerandelFrame {
        anchors.fill: parent
        view: window.view
    }

    // Ctrl+W and Ctrl+Q close the window, as in every desktop application.
    Shortcut {
        objectName: "closeShortcut"
        sequences: ["Ctrl+W", "Ctrl+Q"]
        onActivated: window.close()
    }
}
