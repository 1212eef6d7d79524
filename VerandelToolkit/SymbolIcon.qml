import QtQuick
import VerandelToolkit

// A symbol by its catalogue name ("folder.badge.plus"), drawn for this program
// and tinted with `color`, so that no icon theme can leave it blank. Purely
// decorative: hidden from assistive technologies; the control around it
// carries the name.
SymbolArtwork {
    property real size: 16

    color: Theme.primaryText
    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true
}
