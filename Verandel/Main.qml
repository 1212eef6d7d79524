import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: window

    title: "桌面整理器"
    width: 990
    height: 720
    minimumWidth: 760
    minimumHeight: 540
    visible: true
}
