#include "CommandLine.hpp"
#include "Translation.hpp"
#include "VerandelApp.hpp"
#include "Folders.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <optional>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

namespace {

// Says why the window cannot open, in the user's language, before any GUI
// object exists.
template <typename Message>
void refuse(int argc, char* argv[], Message message)
{
    QCoreApplication application(argc, argv);
    verandel::Translation::install(application);
    std::fprintf(stderr, "%s\n", message().toUtf8().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    // The commands run before anything of the GUI exists: over ssh or in a
    // systemd unit there is no display to find.
    if (verandel::CommandLine::wanted(argc, argv))
        return verandel::CommandLine::run(argc, argv);

    // "verandel FOLDER", as a file manager's "open with" passes it; or
    // "verandel --show-batch ID", as a notification's "查看" does.
    std::optional<QUrl> folder;
    std::optional<QString> batch;
    if (argc == 3)
        batch = QString::fromLatin1(argv[2]);
    if (argc == 2) {
        folder = verandel::Folders::fromArgument(QFile::decodeName(argv[1]), QDir::currentPath());
        if (verandel::Folders::refusal(*folder)) {
            refuse(argc, argv, [&] { return *verandel::Folders::refusal(*folder); });
            return verandel::CommandLine::usageError;
        }
    }

    if (verandel::VerandelApp::lacksDisplay()) {
        refuse(argc, argv, [] {
            return QCoreApplication::translate(
                "main", "桌面整理器需要图形桌面才能打开窗口，但没有找到显示器（DISPLAY 和 WAYLAND_DISPLAY 都未设置）。\n"
                        "要在没有屏幕的地方运行，请在虚拟显示器上启动它：\n"
                        "    xvfb-run -a verandel\n"
                        "命令（verandel --help）不需要显示器。");
        });
        return 1;
    }

    verandel::VerandelApp::chooseWaylandDecorations();
    QGuiApplication application(argc, argv);
    verandel::VerandelApp::configure(application);

    QQmlApplicationEngine engine;
    if (!verandel::VerandelApp::loadWindow(engine, folder, batch))
        return 1;
    return QGuiApplication::exec();
}
