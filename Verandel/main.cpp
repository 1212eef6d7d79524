#include "VerandelApp.hpp"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

int main(int argc, char* argv[])
{
    if (verandel::VerandelApp::lacksDisplay()) {
        std::fputs("桌面整理器需要图形桌面才能打开窗口，但没有找到显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）。\n"
                   "Verandel needs a graphical display and found none (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "To run it without a screen, start it under a virtual one:\n"
                   "    xvfb-run -a verandel\n",
                   stderr);
        return 1;
    }

    QGuiApplication application(argc, argv);
    verandel::VerandelApp::configure(application);

    QQmlApplicationEngine engine;
    if (!verandel::VerandelApp::loadWindow(engine))
        return 1;
    return QGuiApplication::exec();
}
