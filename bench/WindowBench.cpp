// Measures the window's side of a large preview: storing a 100,000-entry scan in
// the state and its table model on the main thread, against copying the items
// once, and the longest time the main thread is blocked while the window scans,
// shows and applies 100,000 entries; then, beside that tidy's batch, eleven
// older ones of 100,000 entries: how long the banner's undo takes to open its
// confirmation, and the history page to show and to fill in every figure.
// Prints figures and "RATIO" lines.
//
// With --screen-reader (run by bench/screen_reader.py, with Orca listening on
// the accessibility bus) the window is shown on the display with Qt's
// accessibility bridge on, and the figure is the longest block while it scans
// the 100,000 entries again, as Ctrl+R does, and answers the reader; with
// --screen-reader --without-bridge, the same with the bridge off, its floor.

#include "Folders.hpp"
#include "Journal.hpp"
#include "VerandelApp.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/Uuid.hpp>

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
#include <optional>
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

// The banner's undo and the history page over a dozen batches of 100,000
// entries: the tidy just made, and eleven older ones of the same folder, never
// undone, written beside it (each entry since gone). Prints how long the
// confirmation takes to open, how long the page takes to show and to have
// every figure, and the longest main-thread block meanwhile.
void historyOverADozenBatches(VerandelView& view, const fs::path& root, const FileIdentity& identity)
{
    const fs::path journalFolder = Folders::journal();
    for (int b = 0; b < 11; ++b) {
        MoveBatch older;
        older.id = Uuid::random();
        older.createdAt = 1.7e9 + b;
        older.root = fs::canonical(root);
        older.identity = identity;
        older.moved = 100000;
        for (int i = 0; i < 100000; ++i) {
            OrganizationItem item;
            item.name = "older " + std::to_string(i) + " from a camera roll.png";
            item.group = "图片";
            item.modified = 1.7e9 + i + 0.123456789;
            item.bytes = 1000 + i;
            item.identity = {1234, uint64_t(100000 + i), 1700000000 + i, 123456789};
            older.items.push_back(std::move(item));
        }
        journal::save(journalFolder, older);
    }
    // The summaries, as an earlier opening of the history leaves them.
    (void)historySummary(Organizer(journalFolder));

    // Once: the banner offers the undo until the next work clears it.
    const Clock::time_point asked = Clock::now();
    view.history()->requestUndoOfLastTidy();
    double bannerBlock = longestBlockWhile([&] { return view.history()->hasPendingRestore() || !view.busy(); });
    const double open = milliseconds(Clock::now() - asked);
    bannerBlock = std::max(bannerBlock, longestBlockWhile([&] { return !view.busy(); }));
    const bool opened = view.history()->hasPendingRestore();
    view.history()->dismissRestore();
    std::printf("banner_undo_12x100k: the banner's undo to its confirmation over a dozen batches of 100,000 entries: "
                "%.1f ms%s, main thread longest block %.1f ms\n",
                open, opened ? "" : " (no confirmation opened)", bannerBlock);

    std::vector<double> blocks;
    std::vector<double> shownAfter, filledAfter;
    blocks.clear();
    for (int run = 0; run < 3; ++run) {
        bool shown = false;
        const QMetaObject::Connection listed
            = QObject::connect(view.history(), &HistoryState::batchesChanged, [&] { shown = true; });
        const Clock::time_point start = Clock::now();
        view.history()->load();
        double block = longestBlockWhile([&] { return shown; });
        shownAfter.push_back(milliseconds(Clock::now() - start));
        block = std::max(block, longestBlockWhile([&] { return !view.busy(); }));
        filledAfter.push_back(milliseconds(Clock::now() - start));
        blocks.push_back(block);
        QObject::disconnect(listed);
    }
    std::printf("history_page_12x100k: shown %.1f ms, every figure in %.1f ms (medians), main thread longest block %.1f ms\n",
                median(shownAfter), median(filledAfter), *std::max_element(blocks.begin(), blocks.end()));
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

    // The window over an empty Desktop: the longest the main thread is
    // blocked from its making until a second after its first frame, while
    // nothing is asked of it.
    {
        fs::create_directories(root);
        QQmlApplicationEngine engine;
        const Clock::time_point made = Clock::now();
        if (VerandelApp::loadWindow(engine)) {
            auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
            std::optional<Clock::time_point> firstFrame;
            if (window)
                QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
                    if (!firstFrame)
                        firstFrame = Clock::now();
                });
            const double loaded = milliseconds(Clock::now() - made);
            const double block = longestBlockWhile([&] {
                return !window || (firstFrame && Clock::now() - *firstFrame > std::chrono::seconds(1))
                       || Clock::now() - made > std::chrono::seconds(10);
            });
            std::printf("window over an empty Desktop: made in %.1f ms, first frame after %.1f ms, then the main thread "
                        "blocked %.1f ms at most\n",
                        loaded, firstFrame ? milliseconds(*firstFrame - made) : -1.0, block);
        }
    }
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
        if (driven->outcome()->canUndo())
            historyOverADozenBatches(*driven, root, scanned.identity);
    }

    std::printf("\nRATIO window_100k %.2f\n", store / copy);
    return 0;
}
