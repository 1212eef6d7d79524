#include "CommandLine.hpp"
#include "VerandelApp.hpp"
#include "Wording.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <optional>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

int main(int argc, char* argv[])
{
    // The commands run before anything of the GUI exists: over ssh or in a
    // systemd unit there is no display to find.
    if (verandel::CommandLine::wanted(argc, argv))
        return verandel::CommandLine::run(argc, argv);

    // "verandel FOLDER", as a file manager's "open with" passes it.
    std::optional<QUrl> folder;
    if (argc == 2) {
        folder = verandel::Wording::folderUrl(QFile::decodeName(argv[1]), QDir::currentPath());
        if (const auto refusal = verandel::Wording::folderRefusal(*folder)) {
            std::fprintf(stderr, "%s\n", refusal->toUtf8().constData());
            return verandel::CommandLine::usageError;
        }
    }

    if (verandel::VerandelApp::lacksDisplay()) {
        std::fputs("桌面整理器需要图形桌面才能打开窗口，但没有找到显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）。\n"
                   "Verandel needs a graphical display and found none (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "To run it without a screen, start it under a virtual one:\n"
                   "    xvfb-run -a verandel\n"
                   "The commands (verandel --help) need no display.\n",
                   stderr);
        return 1;
    }

    QGuiApplication application(argc, argv);
    verandel::VerandelApp::configure(application);

    QQmlApplicationEngine engine;
    if (!verandel::VerandelApp::loadWindow(engine, folder))
        return 1;
    return QGuiApplication::exec();
}
