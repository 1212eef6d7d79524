// The floor of the startup benchmark: the smallest Qt Quick Controls window of
// the program's size and style, a label in an ApplicationWindow.

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            title: "minimal"
            width: 990
            height: 720
            visible: true
            Label { anchors.centerIn: parent; text: "桌面" }
        }
    )");
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
