// Measures the window's side of a large preview: storing a 100,000-entry scan in
// the state and its table model on the main thread, against copying the items
// once, and the longest time the main thread is blocked while the window scans,
// shows and applies 100,000 entries. Prints figures and "RATIO" lines.
//
// With --screen-reader (run by bench/screen_reader.py, with Orca listening on
// the accessibility bus) the window is shown on the display with Qt's
// accessibility bridge on, and the figure is the longest block while it scans
// the 100,000 entries again, as Ctrl+R does, and answers the reader; with
// --screen-reader --without-bridge, the same with the bridge off, its floor.

#include "VerandelApp.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <verandel/Organizer.hpp>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <qpa/qwindowsysteminterface.h>
#include <QtQml/qqmlextensionplugin.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

Q_IMPORT_QML_PLUGIN(VerandelPlugin)

using namespace verandel;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void makeFolder(const fs::path& root, int count)
{
    static const char* const extensions[] = {"txt", "png", "mp4", "mp3", "zip", "iso", "docx", "qqq"};
    fs::create_directories(root);
    for (int i = 0; i < count; ++i) {
        const std::string name = "entry " + std::to_string(i) + "." + extensions[i % 8];
        const int fd = ::open((root / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
}

// Runs the event loop until `done` holds, and returns the longest gap between
// two ticks of a 1 ms timer meanwhile: how long the main thread was blocked.
template <typename Done>
double longestBlockWhile(Done done)
{
    QTimer ticker;
    ticker.setInterval(1);
    Clock::time_point last = Clock::now();
    double longest = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, milliseconds(now - last));
        last = now;
    });
    ticker.start();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    longest = std::max(longest, milliseconds(Clock::now() - last));
    return longest;
}

// Keeps the event loop going for `duration`: what the window is asked meanwhile
// is answered.
double longestBlockFor(std::chrono::milliseconds duration)
{
    const Clock::time_point end = Clock::now() + duration;
    return longestBlockWhile([&] { return Clock::now() >= end; });
}

// The window on the display, its accessibility bridge on, and a screen reader
// listening: the longest block while it scans 100,000 entries again.
int screenReaderBench(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "--screen-reader needs a display and a session bus: run bench/screen_reader.py\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The floor: the same window, the reader still there, but no bridge to
    // tell it anything (the bridge looks for the accessibility bus on the
    // session bus).
    const bool bridged = !(argc > 2 && std::string_view(argv[2]) == "--without-bridge");
    if (bridged) {
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    } else {
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    }
    // The home the screen reader was set up in, or one of its own.
    QTemporaryDir ownHome;
    const QString home = qEnvironmentVariableIsSet("VERANDEL_BENCH_HOME") ? qEnvironmentVariable("VERANDEL_BENCH_HOME")
                                                                          : ownHome.path();
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    QGuiApplication application(argc, argv);
    VerandelApp::configure(application);
    const fs::path root = fs::path(home.toStdString()) / "Desktop-100k";
    makeFolder(root, 100000);

    QQmlApplicationEngine engine;
    if (!VerandelApp::loadWindow(engine))
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    VerandelView* view = window ? window->findChild<VerandelView*>() : nullptr;
    if (view == nullptr)
        return 1;
    // The reader follows the active window: the one it is told of, and walks,
    // before the folder is there.
    const Clock::time_point given = Clock::now() + std::chrono::seconds(30);
    longestBlockWhile([&] { return window->isActive() || Clock::now() > given; });
    longestBlockFor(std::chrono::seconds(3));
    view->chooseFolder(QUrl::fromLocalFile(QString::fromStdString(root.string())));
    const double first = longestBlockWhile([&] { return !view->busy() && view->preview()->hasPlan(); });
    // The person is in the table, on its first row, when they scan again.
    if (auto* table = window->findChild<QQuickItem*>(QStringLiteral("previewTable")))
        table->forceActiveFocus(Qt::TabFocusReason);
    view->preview()->focusRow(0);
    longestBlockFor(std::chrono::seconds(2));

    std::vector<double> blocks;
    for (int run = 0; run < 3; ++run) {
        // Ctrl+R as the keyboard gives it, through the bridge's look at each key.
        QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, Qt::Key_R, Qt::ControlModifier, QStringLiteral("r"));
        QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_R, Qt::ControlModifier, QStringLiteral("r"));
        const Clock::time_point pressed = Clock::now();
        double longest = longestBlockWhile([&] { return view->busy() || Clock::now() - pressed > std::chrono::seconds(5); });
        longest = std::max(longest, longestBlockWhile([&] { return !view->busy(); }));
        // What the reader asks once it hears of the new rows.
        longest = std::max(longest, longestBlockFor(std::chrono::seconds(1)));
        blocks.push_back(longest);
    }
    if (bridged != QAccessible::isActive() || !window->isActive()) {
        std::fprintf(stderr, "the bridge is %s and the window %s\n", QAccessible::isActive() ? "on" : "off",
                     window->isActive() ? "active" : "not active");
        return 1;
    }
    const char* const name = bridged ? "screen_reader" : "screen_reader_floor";
    std::printf("%s: main thread longest block with the 100,000 entries, %s: first scan %.1f ms, "
                "scanning again (Ctrl+R) %.1f ms median, %.1f ms at most\n",
                name, bridged ? "told to the screen reader" : "the bridge off", first, median(blocks),
                *std::max_element(blocks.begin(), blocks.end()));
    std::printf("MS %s_rescan_100k %.1f\n", name, *std::max_element(blocks.begin(), blocks.end()));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::string_view(argv[1]) == "--screen-reader")
        return screenReaderBench(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toLocal8Bit());
    QGuiApplication application(argc, argv);
    VerandelApp::configure(application);

    const int runs = 5;
    const fs::path root = fs::path(home.path().toStdString()) / "Desktop";
    makeFolder(root, 100000);
    const Organizer organizer(fs::path(home.path().toStdString()) / "journal");
    const OrganizationPreview scanned = organizer.preview(root, FolderRule::kind, false);

    // Storing the answer of a scan: the view takes the preview as the scan's
    // continuation hands it over (moved), resets its table and ticks every entry.
    std::vector<double> stores, copies;
    VerandelView view;
    for (int run = 0; run < runs; ++run) {
        OrganizationPreview answer = scanned;
        auto start = Clock::now();
        VerandelViewSeam::updatePreview(view, std::move(answer));
        stores.push_back(milliseconds(Clock::now() - start));

        start = Clock::now();
        std::vector<OrganizationItem> copy = scanned.items;
        copies.push_back(milliseconds(Clock::now() - start));
        if (copy.size() != scanned.items.size())
            return 1;
    }
    const double store = median(stores), copy = median(copies);
    std::printf("window_100k   store %8.2f ms   floor (copy the items once) %8.2f ms\n", store, copy);

    // The whole window, offscreen: scan, show and apply 100,000 entries.
    QQmlApplicationEngine engine;
    double longestBlock = -1;
    if (VerandelApp::loadWindow(engine)) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        auto* shown = window ? window->findChild<VerandelView*>() : nullptr;
        VerandelView* driven = shown ? shown : &view;
        driven->chooseFolder(QUrl::fromLocalFile(QString::fromStdString(root.string())));
        longestBlock = longestBlockWhile([&] { return !driven->busy() && driven->preview()->hasPlan(); });
        driven->preview()->apply();
        longestBlock = std::max(longestBlock, longestBlockWhile([&] { return !driven->busy(); }));
        std::printf("main thread longest block while scanning, showing and applying 100,000 entries: %.1f ms%s\n",
                    longestBlock, shown ? "" : " (state only: the window holds no view)");
    }

    std::printf("\nRATIO window_100k %.2f\n", store / copy);
    return 0;
}
