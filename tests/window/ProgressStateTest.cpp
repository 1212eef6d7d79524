// The window's progress of a long move: shown with its count once the work
// has run a moment, and its stop, on a real apply of a real folder.

#include "ProgressState.hpp"

#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace verandel;

namespace {

// Only an upper bound: the waits end as soon as their condition holds, so a long limit costs time
// only when a test fails.
constexpr int generousMs = 120000;

// Leaves the digits alone, in their order, so the counts can be compared whatever words or
// separators stand between them: 256 of 400 becomes 256400.
QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar character : text) {
        if (character.isDigit())
            digits += character;
    }
    return digits;
}

class ProgressStateTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheCountAfterAMomentAndStopsBetweenEntries_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("heldAt");
        QTest::newRow("entry by entry") << 400 << 256;
        QTest::newRow("checked ahead") << 20000 << 1024;
    }

    void showsTheCountAfterAMomentAndStopsBetweenEntries()
    {
        QFETCH(int, entries);
        QFETCH(int, heldAt);
        const QTemporaryDir tree;
        const QString root = tree.path() + QStringLiteral("/Desktop");
        QDir().mkpath(root);
        std::set<std::string> names;
        for (int index = 0; index < entries; ++index) {
            const QString name = QStringLiteral("entry-%1.txt").arg(index);
            QFile file(root + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            names.insert(name.toStdString());
        }
        const Organizer organizer(QFile::encodeName(tree.path() + QStringLiteral("/History")).toStdString());
        const OrganizationPreview plan = organizer.preview(QFile::encodeName(root).toStdString(), FolderRule::kind, false);

        ProgressState progress;
        QSignalSpy shown(&progress, &ProgressState::shownChanged);
        const std::shared_ptr<WorkControl> control = progress.begin(Wording::Outcome::moved);
        QVERIFY(!progress.shown());

        // The work waits at `heldAt` until the window has shown its count and asked the stop.
        std::mutex mutex;
        std::condition_variable released;
        bool stopAsked = false;
        // The callback that begin() set is kept and called first, so the window still learns of
        // each count. It is wrapped before the thread starts, as the work calls it from there.
        const auto told = control->progress;
        control->progress = [&](std::size_t done, std::size_t total) {
            told(done, total);
            if (done != std::size_t(heldAt))
                return;
            std::unique_lock lock(mutex);
            // The condition is checked before sleeping, so a stop asked earlier is not missed.
            released.wait(lock, [&] { return stopAsked; });
        };
        ControlledResult result;
        std::thread work([&] {
            result = applyWithControl(organizer, plan, names, KeepList{}, std::nullopt, LockWait{}, *control);
        });

        // These waits keep the event loop running, which the progress needs in order to show
        // itself while the work is held on its own thread.
        QTRY_VERIFY_WITH_TIMEOUT(progress.shown(), generousMs);
        QTRY_COMPARE_WITH_TIMEOUT(digitsOf(progress.text()), QString::number(heldAt) + QString::number(entries), generousMs);
        QVERIFY(progress.text().contains(QStringLiteral("已移动")));
        QVERIFY(!progress.stopping());
        // Asked while the work is held at `heldAt`, so no further entry moves: of 400 files 256
        // are moved and 144 stay.
        progress.stop();
        QVERIFY(progress.stopping());
        QVERIFY(control->stopRequested());
        {
            const std::lock_guard lock(mutex);
            stopAsked = true;
        }
        released.notify_all();
        // The thread writes `result`, so it may be read only after this.
        work.join();

        QVERIFY(result.stopped);
        QCOMPARE(result.result.moved, int64_t(heldAt));
        QCOMPARE(QDir(root).entryList(QDir::Files).size(), entries - heldAt);
        progress.finish();
        QVERIFY(!progress.shown());
        QVERIFY(!progress.stopping());
        // Once when the progress appeared and once when it was finished; the counts and the stop
        // in between did not change it.
        QCOMPARE(shown.count(), 2);
    }

    // A stop before any work, or after the work is finished, must not reach a control. The test
    // holds the control itself, so it can still ask it after finish().
    void aStopWithNoWorkAsksNothing()
    {
        ProgressState progress;
        progress.stop();
        QVERIFY(!progress.stopping());
        const std::shared_ptr<WorkControl> control = progress.begin(Wording::Outcome::restored);
        progress.finish();
        progress.stop();
        QVERIFY(!control->stopRequested());
    }
};

} // namespace

QTEST_GUILESS_MAIN(ProgressStateTest)
#include "ProgressStateTest.moc"
