#include "CommandLine.hpp"
#include "Launch.hpp"
#include "Translation.hpp"
#include "VerandelApp.hpp"
#include "WindowHost.hpp"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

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
    using verandel::CommandLine::Launch;
    const Launch launch = verandel::CommandLine::launch(argc, argv);
    switch (launch.action) {
    case Launch::Action::command:
        // The commands run before anything of the GUI exists: over ssh or in a
        // systemd unit there is no display to find.
        return verandel::CommandLine::run(argc, argv, launch.arguments);
    case Launch::Action::refusal:
        refuse(argc, argv, [&] { return launch.refusal(); });
        return verandel::CommandLine::usageError;
    case Launch::Action::window:
        // "verandel", "verandel FOLDER" as a file manager's "open with" passes
        // it, "verandel --show-batch ID" as a notification's "查看" does, or
        // "verandel --gapplication-service" as the session bus starts it.
        break;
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
    verandel::VerandelApp::chooseRenderer();
    QGuiApplication application(argc, argv);
    verandel::VerandelApp::configure(application);

    // One window: while one is open, a launch hands it what it was asked.
    verandel::WindowHost host(launch.startedByTheBus);
    if (host.handedOver(launch.folder, launch.batch))
        return 0;
    if (!launch.startedByTheBus && !host.show(launch.folder, launch.batch))
        return 1;
    return QGuiApplication::exec();
}
