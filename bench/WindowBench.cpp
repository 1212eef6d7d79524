// Measures the window's side of a large preview: storing a 100,000-entry scan in
// the state and its table model on the main thread, against copying the items
// once, and the longest time the main thread is blocked while the window scans,
// shows and applies 100,000 entries. Prints figures and "RATIO" lines.

#include "VerandelApp.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <verandel/Organizer.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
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

} // namespace

int main(int argc, char* argv[])
{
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
    }

    std::printf("\nRATIO window_100k %.2f\n", store / copy);
    return 0;
}
