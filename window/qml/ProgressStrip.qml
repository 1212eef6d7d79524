import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import VerandelToolkit
import Verandel

// How far a long move or undo has got, with its stop; shown only once the
// work has run for a moment.
RowLayout {
    id: strip

    required property ProgressState progress

    objectName: "progressStrip"
    visible: progress.shown
    spacing: Theme.defaultSpacing

    Label {
        objectName: "progressText"
        Layout.alignment: Qt.AlignVCenter
        text: strip.progress.text
        Accessible.role: Accessible.StatusBar
        Accessible.name: text
    }
    ProgressBar {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        value: strip.progress.fraction
        Accessible.name: strip.progress.text
    }
    GlassButton {
        objectName: "stopButton"
        Layout.alignment: Qt.AlignVCenter
        text: strip.progress.stopLabel
        enabled: !strip.progress.stopping
        onClicked: strip.progress.stop()
    }
}
