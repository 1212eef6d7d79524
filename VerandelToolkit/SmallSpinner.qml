pragma ComponentBehavior: Bound
import QtQuick

// A small indeterminate progress spinner: twelve ticks turning in steps.
Item {
    id: spinner

    property color color: Theme.secondaryText
    property bool running: visible

    implicitWidth: 16
    implicitHeight: 16
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("正在进行")

    // The ticks exist only while the spinner turns: it is hidden for most of
    // a window's life, and at startup.
    Item {
        id: ticks

        anchors.fill: parent

        Repeater {
            model: spinner.running ? 12 : 0

            Rectangle {
                id: tick

                required property int index

                x: (ticks.width - width) / 2
                y: 0
                width: Math.max(1.5, ticks.width / 10)
                height: ticks.height * 0.28
                radius: width / 2
                color: spinner.color
                opacity: 1 - tick.index / 13
                transform: Rotation {
                    origin.x: tick.width / 2
                    origin.y: ticks.height / 2
                    angle: -tick.index * 30
                }
            }
        }

        RotationAnimator on rotation {
            running: spinner.running
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
