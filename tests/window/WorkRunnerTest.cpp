// The window's one runner on its own, with a banner and a progress of its own:
// one unit of work at a time, a new one refused while one runs; the unit's
// failure in the banner, its progress shown and ended with it; the banner
// cleared at the start, or kept for work that tells its own outcome.

#include "TemporaryHome.hpp"
#include "ViewFixtures.hpp"
#include "ViewWaits.hpp"

#include "Folders.hpp"
#include "OutcomeState.hpp"
#include "ProgressState.hpp"
#include "WorkRunner.hpp"

#include <QGuiApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <stdexcept>

using namespace verandel;
using namespace verandel::test;

namespace {

constexpr int workTimeout = 60000;

// A runner over the user's journal whose progress shows at once.
struct Runner {
    OutcomeState outcome;
    ProgressState progress{nullptr, std::chrono::milliseconds(0)};
    WorkRunner runner{Organizer(Folders::journal()), &outcome, &progress};
};

// A unit of work of one core call that waits on its worker thread until let go.
std::function<QFuture<void>()> heldCall(const WorkRunner& runner, QSemaphore& started, QSemaphore& release)
{
    return [&runner, &started, &release] {
        return runner.background().run("held", [&started, &release] {
            started.release();
            release.acquire();
        });
    };
}

} // namespace

class WorkRunnerTest : public QObject {
    Q_OBJECT

private slots:
    // While a unit runs, another is refused: its work never runs and its
    // `afterwards` neither. The first ends with the runner idle.
    void aNewUnitIsRefusedWhileOneRuns()
    {
        Runner parts;
        WorkRunner& runner = parts.runner;
        QSemaphore started, release;
        QSignalSpy busy(&runner, &WorkRunner::busyChanged);
        QList<bool> busyAfterwards;
        QVERIFY(runner.perform(heldCall(runner, started, release), [&] { busyAfterwards << runner.busy(); }));
        QVERIFY(runner.busy());
        QVERIFY(QTest::qWaitFor([&] { return started.tryAcquire(); }, workTimeout));

        bool refusedRan = false;
        QVERIFY(!runner.perform(
            [&] {
                refusedRan = true;
                return QFuture<void>();
            },
            [&] { refusedRan = true; }));
        release.release();
        QVERIFY(waitIdle(runner));
        QVERIFY(!refusedRan);
        QCOMPARE(busy.count(), 2);
        QCOMPARE(busyAfterwards, QList<bool>{false});
        QVERIFY(runner.perform([] { return finishedWork(); }));
        QVERIFY(waitIdle(runner));
        QCOMPARE(busy.count(), 4);
    }

    // The work starts from the event loop, never inside perform(): a unit
    // that is over at once still returns busy.
    void aUnitOverAtOnceReturnsBusy()
    {
        Runner parts;
        bool after = false;
        QVERIFY(parts.runner.perform([] { return finishedWork(); }, [&] { after = true; }));
        QVERIFY(parts.runner.busy());
        QVERIFY(!after);
        QVERIFY(waitIdle(parts.runner));
        QVERIFY(after);
    }

    void aFailureGoesToTheBanner_data()
    {
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("a core call on the thread pool") << true;
        QTest::newRow("a continuation on the main thread") << false;
    }

    // A failure, wherever in the unit it is thrown, is the banner's warning,
    // and the unit ends as any other.
    void aFailureGoesToTheBanner()
    {
        QFETCH(bool, onWorker);
        Runner parts;
        WorkRunner& runner = parts.runner;
        bool after = false;
        runner.perform(
            [&] {
                QFuture<void> call = runner.background().run("failing", [onWorker] {
                    if (onWorker)
                        throw std::runtime_error("the call failed");
                });
                return call.then(&runner, [onWorker] {
                    if (!onWorker)
                        throw std::runtime_error("the answer failed");
                });
            },
            [&] { after = true; });
        QVERIFY(waitIdle(runner));
        QVERIFY(after);
        QVERIFY(parts.outcome.warning());
        QCOMPARE(parts.outcome.notice(), onWorker ? QStringLiteral("the call failed") : QStringLiteral("the answer failed"));
        QCOMPARE(parts.outcome.problem().code, ProblemCode::unknown);
    }

    void theBannerIsClearedOrKept_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("the person's work") << false;
        QTest::newRow("work that tells its outcome where it is shown") << true;
    }

    void theBannerIsClearedOrKept()
    {
        QFETCH(bool, kept);
        Runner parts;
        parts.outcome.showFailure(QStringLiteral("earlier"));
        parts.runner.perform([] { return finishedWork(); }, {},
                             kept ? WorkRunner::Banner::kept : WorkRunner::Banner::cleared);
        QCOMPARE(parts.outcome.notice(), kept ? QStringLiteral("earlier") : QString());
        QCOMPARE(parts.outcome.warning(), kept);
        QVERIFY(waitIdle(parts.runner));
        QCOMPARE(parts.outcome.notice(), kept ? QStringLiteral("earlier") : QString());
    }

    // A unit's progress shows while it runs and ends with it, however it ends.
    void theProgressEndsWithTheUnit()
    {
        Runner parts;
        WorkRunner& runner = parts.runner;
        QSemaphore started, release;
        runner.perform([&] {
            parts.progress.begin(Wording::Outcome::moved);
            return heldCall(runner, started, release)();
        });
        QVERIFY(QTest::qWaitFor([&] { return started.tryAcquire(); }, workTimeout));
        QVERIFY(QTest::qWaitFor([&] { return parts.progress.shown(); }, workTimeout));
        parts.progress.stop();
        QVERIFY(parts.progress.stopping());
        release.release();
        QVERIFY(waitIdle(runner));
        QVERIFY(!parts.progress.shown());
        QVERIFY(!parts.progress.stopping());
    }

    // Every core call runs where the runner's background says, off the main thread.
    void theCoreCallsRunOnTheBackgroundItIsGiven()
    {
        Runner parts;
        CoreCalls calls(parts.runner);
        parts.runner.perform([&] { return parts.runner.background().run("watched", [] {}); });
        QVERIFY(waitIdle(parts.runner));
        QCOMPARE(calls.count("watched"), 1);
        QVERIFY(!calls.calls.front().onMainThread);
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    WorkRunnerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WorkRunnerTest.moc"
