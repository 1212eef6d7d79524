import QtQuick
import QtQuick.Controls
import VerandelToolkit
import Verandel

ApplicationWindow {
    id: window

    readonly property VerandelView view: VerandelView { }

    title: "桌面整理器"
    width: 990
    height: 720
    minimumWidth: 760
    minimumHeight: 540
    visible: true
    color: Theme.windowBackground

    header: WindowToolbar {
        view: window.view
    }

    VerandelFrame {
        anchors.fill: parent
        view: window.view
    }
}
