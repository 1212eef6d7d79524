// The window's root against real folders, real files and the real journal in
// a temporary home: its initial state, the folder on view and its chooser, the
// page and the sheets, the busy guard every part's work goes through, and the
// threads the work runs on.

#include "HomeFiles.hpp"
#include "JournalLockHolder.hpp"
#include "TemporaryHome.hpp"
#include "ViewFixtures.hpp"
#include "ViewWaits.hpp"
#include "Background.hpp"
#include "FileViewer.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <optional>
#include <string>

using namespace verandel;
using namespace verandel::test;

namespace {

// In milliseconds: the longest a wait may last before its test fails. A passing wait ends as soon
// as its condition holds, so a generous limit costs nothing.
constexpr int workTimeout = 60000;

// One action of the view, given the batch it may undo.
using ViewAction = std::function<void(VerandelView&, const std::optional<BatchSummary>&)>;

} // namespace

// Lets a ViewAction be a column of test data, put in by addColumn and taken out by QFETCH. The
// macro has to stand at global scope, after the anonymous namespace that holds the alias.
Q_DECLARE_METATYPE(ViewAction)

class VerandelViewTest : public QObject {
    Q_OBJECT

private slots:
    // The root keeps the folder, the page, the sheets and what reaches outside
    // the window; every other action is its part's.
    void theRootKeepsOnlyItsOwnActions()
    {
        const QMetaObject& meta = VerandelView::staticMetaObject;
        QStringList invokables;
        // Starting at methodOffset() leaves out what QObject itself brings, such as deleteLater().
        for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
            // Signals and slots have method types of their own, so only Q_INVOKABLE functions are
            // collected. name() comes without the signature: an overload, or a form with a default
            // argument left out, counts as a further entry towards the limit.
            if (meta.method(index).methodType() == QMetaMethod::Method)
                invokables << QString::fromLatin1(meta.method(index).name());
        }
        QVERIFY2(invokables.size() <= 8, qPrintable(invokables.join(QLatin1Char(' '))));
        // Names that belong to the preview, the history or another part. One of them on the root
        // would pass the limit on the number, so they are looked for by name as well.
        for (const char* action : {"scan", "apply", "load", "confirmRestore", "keepFocused", "add", "choose"})
            QVERIFY2(!invokables.contains(QLatin1String(action)), action);
    }

    void startsWithItsInitialStateAndRunsNothing()
    {
        VerandelView view;
        CoreCalls calls(view);
        QCOMPARE(view.journalFolder(), platform::applicationSupportFolder() + QStringLiteral("/Verandel/History"));
        // The line before follows whatever the platform call answers; this one pins the path
        // itself, so a change inside applicationSupportFolder() is noticed too.
        QCOMPARE(view.journalFolder(), QDir::homePath() + QStringLiteral("/.local/share/Verandel/History"));
        QCOMPARE(Wording::outputName(), QStringLiteral("桌面分类"));
        QCOMPARE(view.folder(), QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)));
        QCOMPARE(view.page(), VerandelPage::Preview);
        QCOMPARE(view.pageTitles(), (QStringList{QStringLiteral("整理预览"), QStringLiteral("整理历史")}));
        QCOMPARE(view.preview()->rule(), PreviewState::Kind);
        QVERIFY(!view.preview()->includeFolders());
        QVERIFY(!view.preview()->hasPlan());
        QVERIFY(view.preview()->tickedNames().empty());
        QVERIFY(movableNames(view).isEmpty());
        QVERIFY(view.preview()->focused().isEmpty());
        QVERIFY(view.history()->batches().empty());
        QVERIFY(view.history()->selection().isEmpty());
        QVERIFY(!view.history()->hasPendingRestore());
        QCOMPARE(view.sheet(), VerandelSheet::None);
        QVERIFY(!view.preview()->hasPendingMove());
        QVERIFY(!view.busy());
        QVERIFY(view.outcome()->notice().isEmpty());
        QVERIFY(!view.outcome()->warning());
        QVERIFY(view.outcome()->issues().empty());
        QCOMPARE(view.preview()->model()->rowCount(), 0);
        QCOMPARE(view.history()->model()->rowCount(), 0);
        // Work starts only through perform(), which sets busy at once.
        QCOMPARE(calls.count("preview") + calls.count("history"), 0);
    }

    void choosingAFolderSwitchesToItsPreview()
    {
        const QString first = makeFolder(QStringLiteral("choose-first"), 2);
        // Another stem and another number of files than in the first folder, so a leftover of the
        // first scan can't pass for the second's answer.
        const QString second = makeFolder(QStringLiteral("choose-second"), 4, QStringLiteral("memo"));
        VerandelView view;
        scanFolder(view, first);
        // From here on the view gets something to lose: a focused entry, the other page and a
        // banner, besides the plan from the scan. Without them the checks for empty values below
        // would pass on a view that resets nothing.
        view.preview()->setFocused(QStringLiteral("note1.txt"));
        view.setPage(VerandelPage::History);
        QVERIFY(waitIdle(view));
        // Set last, once the history has loaded, because switching to the history page clears the
        // banner.
        view.folderChooserFailed(QStringLiteral("earlier"));

        // No event is served between this call and waitIdle(), so the checks in between see what
        // the call does by itself: the old plan, ticks and focus go at once, not when the new scan
        // answers, and the view is already busy.
        view.folderChooserFinished(QUrl::fromLocalFile(second));
        QCOMPARE(view.folder(), QUrl::fromLocalFile(second));
        // The home folder is shortened to a tilde.
        QCOMPARE(view.folderText(), QStringLiteral("~/choose-second"));
        QCOMPARE(view.page(), VerandelPage::Preview);
        QVERIFY(!view.preview()->hasPlan());
        QVERIFY(view.preview()->tickedNames().empty());
        QVERIFY(view.preview()->focused().isEmpty());
        QVERIFY(view.busy());
        QVERIFY(view.outcome()->notice().isEmpty());
        QVERIFY(waitIdle(view));
        QCOMPARE(QFile::decodeName(view.preview()->plan()->root.c_str()), second);
        QCOMPARE(names(view.preview()->tickedNames()),
                 (QStringList{QStringLiteral("memo1.txt"), QStringLiteral("memo2.txt"), QStringLiteral("memo3.txt"),
                              QStringLiteral("memo4.txt")}));
    }

    void aFailingFolderChooserOnlySetsTheBanner()
    {
        VerandelView view;
        QSignalSpy busy(&view, &VerandelView::busyChanged);
        // Leaves one issue in place, so the check below can tell that a chooser's failure replaces
        // the notice and turns on the warning but keeps the issues of the work before it.
        view.outcome()->show(OrganizationResult{1, {{"a", "reason"}}}, Wording::Outcome::moved);
        view.folderChooserFailed(QStringLiteral("无法打开所选位置。"));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("无法打开所选位置。"));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->issues().size(), size_t(1));
        QCOMPARE(busy.count(), 0);

        // An address that is no local folder is refused with a notice that names it. The busy
        // signal stays at zero: no scan was started for it.
        view.folderChooserFinished(QUrl(QStringLiteral("https://example.org/folder")));
        QVERIFY(view.outcome()->notice().contains(QStringLiteral("example.org")));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(busy.count(), 0);
    }

    // Each row is one action that needs the journal. `needsBatch` tells the test to move files
    // first, while the journal can still be locked by the view.
    void anotherProcessHoldingTheJournalLockMakesWorkBusy_data()
    {
        QTest::addColumn<bool>("needsBatch");
        QTest::addColumn<ViewAction>("act");
        QTest::newRow("apply") << false << ViewAction([](VerandelView& view, const auto&) { view.preview()->apply(); });
        // Dereferences the optional without a check, which holds only because this row sets
        // `needsBatch`.
        QTest::newRow("restore") << true
                                 << ViewAction([](VerandelView& view, const auto& batch) { VerandelViewSeam::restore(view, *batch); });
        // Loading only reads the journal for the person, yet it is expected to report the held
        // lock like the two actions that move files.
        QTest::newRow("history") << false << ViewAction([](VerandelView& view, const auto&) { view.history()->load(); });
    }

    void anotherProcessHoldingTheJournalLockMakesWorkBusy()
    {
        QFETCH(bool, needsBatch);
        QFETCH(ViewAction, act);
        // The rows share one temporary home and one journal, so each has a folder of its own, by
        // which batchOf() finds its batch.
        const QString folder = makeFolder(QStringLiteral("locked-") + QTest::currentDataTag(), 3);
        VerandelView view;
        scanFolder(view, folder);
        std::optional<BatchSummary> batch;
        if (needsBatch) {
            view.preview()->apply();
            QVERIFY(waitIdle(view));
            loadHistory(view);
            QVERIFY(batchOf(view, folder));
            // A copy, so the action has a batch of its own, whatever happens to the history's
            // list.
            batch = *batchOf(view, folder);
        }
        // What work that fails on the lock must leave as it was, taken before the lock is held.
        const auto preview = view.preview()->plan();
        const auto ticked = view.preview()->tickedNames();
        const auto history = view.history()->batches();
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);

        // A named object, so that it lives to the end of the test and the lock is still held when
        // the work gets to run inside waitIdle().
        const test::JournalLockHolder holder(view.journalFolder());
        QVERIFY(holder.locked());
        act(view, batch);
        QVERIFY(waitIdle(view));

        QCOMPARE(view.outcome()->problem().code, ProblemCode::journalBusy);
        QVERIFY(!view.outcome()->notice().isEmpty());
        QVERIFY(view.outcome()->warning());
        QVERIFY(view.outcome()->issues().empty());
        QVERIFY(view.preview()->plan() == preview);
        QVERIFY(view.preview()->tickedNames() == ticked);
        QVERIFY(view.history()->batches() == history);
        // Lists only files directly in the folder. A move would take the three out of the list and
        // an undo would bring them back, so either shows as a difference.
        QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
    }

    void everyActionClearsThePreviousBanner_data()
    {
        QTest::addColumn<bool>("needsBatch");
        // True for the rows whose work ends with a notice of its own. For the others the banner
        // must still be empty once the work is over.
        QTest::addColumn<bool>("showsOutcome");
        QTest::addColumn<ViewAction>("act");
        QTest::newRow("scan") << false << false << ViewAction([](VerandelView& view, const auto&) { view.preview()->scan(); });
        QTest::newRow("apply") << false << true << ViewAction([](VerandelView& view, const auto&) { view.preview()->apply(); });
        QTest::newRow("restore") << true << true
                                 << ViewAction([](VerandelView& view, const auto& batch) { VerandelViewSeam::restore(view, *batch); });
        QTest::newRow("loadHistory") << false << false << ViewAction([](VerandelView& view, const auto&) { view.history()->load(); });
        QTest::newRow("historyPage") << false << false
                                     << ViewAction([](VerandelView& view, const auto&) { view.setPage(VerandelPage::History); });
        QTest::newRow("chooseFolder") << false << false << ViewAction([](VerandelView& view, const auto&) {
            // The folder already on view, chosen again, starts a scan like any other: the test
            // requires the view to be busy after each action.
            view.chooseFolder(view.folder());
        });
    }

    void everyActionClearsThePreviousBanner()
    {
        QFETCH(bool, needsBatch);
        QFETCH(bool, showsOutcome);
        QFETCH(ViewAction, act);
        const QString folder = makeFolder(QStringLiteral("clears-") + QTest::currentDataTag(), 2);
        VerandelView view;
        scanFolder(view, folder);
        std::optional<BatchSummary> batch;
        if (needsBatch) {
            view.preview()->apply();
            QVERIFY(waitIdle(view));
            loadHistory(view);
            batch = *batchOf(view, folder);
        }
        // An undo whose history could not be read afterwards: its issues, and the failure.
        view.outcome()->show(OrganizationResult{1, {{"old", "old reason"}}}, Wording::Outcome::restored);
        // The order matters: a failure shown after an outcome keeps that outcome's issues, so
        // notice, warning, issues and problem code are all set at the same time.
        view.outcome()->showFailure(WorkFailure(Problem{ProblemCode::journalBusy}, QStringLiteral("old failure")));
        // Makes sure there is something to clear; otherwise the checks after the action would
        // prove nothing.
        QVERIFY(!view.outcome()->notice().isEmpty() && view.outcome()->warning() && !view.outcome()->issues().empty());
        QCOMPARE(view.outcome()->problem().code, ProblemCode::journalBusy);

        act(view, batch);

        // Nothing has served events since the action, so the banner was cleared at its start and
        // not when its work ended.
        QVERIFY(view.busy());
        QVERIFY(view.outcome()->notice().isEmpty());
        QVERIFY(!view.outcome()->warning());
        QVERIFY(view.outcome()->issues().empty());
        // `unknown` is the code of a banner without a failure, but also that of a failure without
        // a known cause, so the notice and the warning are checked beside it.
        QCOMPARE(view.outcome()->problem().code, ProblemCode::unknown);
        QVERIFY(waitIdle(view));
        if (!showsOutcome)
            QVERIFY(view.outcome()->notice().isEmpty());
    }

    // A notification's "查看" opens the history with its batch selected.
    void showBatchSelectsItOnTheHistory()
    {
        const QString folder = makeFolder(QStringLiteral("shown"), 1);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        const QString id = QString::fromStdString(view.outcome()->undoBatch()->text());
        // A second view with no history loaded yet. It finds the batch through the journal, which
        // both views share in the temporary home.
        VerandelView opened;
        // The id goes in as lowercase and has to come back from selection() in the journal's own
        // spelling.
        opened.showBatch(id.toLower());
        QVERIFY(waitIdle(opened));
        QCOMPARE(opened.page(), VerandelPage::History);
        QCOMPARE(opened.history()->selection(), id);
        // A selection is only an id; the row shows that the loaded list really holds a batch for
        // it.
        QVERIFY(opened.history()->selectedRow() >= 0);
        QVERIFY(opened.history()->hasSelectedBatch());
    }

    // Asked for while work runs, the batch is shown once the work is over.
    void showBatchWaitsForTheWorkThatRuns()
    {
        const QString folder = makeFolder(QStringLiteral("shown-later"), 1);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        const QString id = QString::fromStdString(view.outcome()->undoBatch()->text());
        // Empties the selection, so that the id found at the end can only come from showBatch().
        view.history()->setSelection(QString());
        CoreCalls calls(view);
        QSemaphore started, release;
        // Runs on the worker thread within the core call: it reports that the scan has begun, then
        // holds it until the test lets go.
        calls.then = [&](std::string_view) {
            started.release();
            release.acquire();
        };
        view.preview()->scan();
        // Waits by serving events. A plain acquire() would block the main thread, whose event loop
        // has to start the work in the first place.
        QVERIFY(QTest::qWaitFor([&] { return started.tryAcquire(); }, workTimeout));
        view.showBatch(id);
        QCOMPARE(view.page(), VerandelPage::Preview);
        QVERIFY(view.history()->selection().isEmpty());
        calls.then = nullptr;
        // One permit, for the one scan that is held. The hook has been taken off by now, so the
        // history's load that follows doesn't stop at the semaphore.
        release.release();
        // Waits for the page as well as for idle, since the view may be idle for a moment between
        // the end of the scan and the start of the history's load.
        QVERIFY(QTest::qWaitFor([&] { return view.page() == VerandelPage::History && !view.busy(); }, workTimeout));
        QCOMPARE(view.history()->selection(), id);
        QVERIFY(view.history()->hasSelectedBatch());
        // Turning to the page and selecting the batch share a single load.
        QCOMPARE(calls.count("history"), 1);
    }

    void switchingToTheHistoryPageReloadsEveryTime()
    {
        VerandelView view;
        CoreCalls calls(view);
        view.setPage(VerandelPage::History);
        QVERIFY(waitIdle(view));
        view.setPage(VerandelPage::Preview);
        QVERIFY(waitIdle(view));
        view.setPage(VerandelPage::History);
        QVERIFY(waitIdle(view));
        // Two visits, two loads. The return to the preview in between starts no scan, as the next
        // check shows.
        QCOMPARE(calls.count("history"), 2);
        QCOMPARE(calls.count("preview"), 0);
        QCOMPARE(view.history()->model()->rowCount(), view.history()->count());
    }

    void noCoreCallRunsOnTheMainThread()
    {
        const QString folder = makeFolder(QStringLiteral("threads"), 2);
        VerandelView view;
        CoreCalls calls(view);
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        VerandelViewSeam::restore(view, *batchOf(view, folder));
        QVERIFY(waitIdle(view));

        QStringList operations;
        for (const auto& call : calls.calls) {
            operations << QString::fromStdString(call.operation);
            QVERIFY2(!call.onMainThread, call.operation.c_str());
        }
        // The batch still in its category folders has its entries looked up
        // after each history is shown; other tests' batches may too.
        QCOMPARE(operations.indexOf(QStringLiteral("lookup")), operations.indexOf(QStringLiteral("history")) + 1);
        // How many lookups there are depends on the batches other tests left in the shared
        // journal, so they are taken out before the whole order is compared.
        operations.removeAll(QStringLiteral("lookup"));
        // The scan, the move with the fresh scan that follows it, the load asked for, then the
        // undo with the fresh load that follows it.
        QCOMPARE(operations, (QStringList{QStringLiteral("preview"), QStringLiteral("apply"), QStringLiteral("preview"),
                                          QStringLiteral("history"), QStringLiteral("restore"), QStringLiteral("history")}));
    }

    void theMainThreadServesEventsWhileAScanRuns()
    {
        const QString folder = makeFolder(QStringLiteral("served"), 3, QStringLiteral("file"));
        VerandelView view;
        CoreCalls calls(view);
        // The scan waits on its worker thread until the main thread's timer has
        // fired while the view is busy: it can only finish if the main thread
        // serves events during the work.
        QSemaphore servedWhileBusy;
        // Written on the worker thread and read on the main thread.
        std::atomic<bool> served = false;
        // Gives up after the limit instead of waiting forever: a main thread that serves no events
        // then fails the check of `served` and doesn't hang the test.
        calls.then = [&](std::string_view) { served = servedWhileBusy.tryAcquire(1, workTimeout); };
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [&] {
            // Releases only while no permit is waiting, so a timer that fires every millisecond
            // doesn't pile them up.
            if (view.busy() && servedWhileBusy.available() == 0)
                servedWhileBusy.release();
        });
        timer.start();
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(waitIdle(view));
        timer.stop();
        QVERIFY(served);
        QVERIFY2(view.outcome()->notice().isEmpty(), qPrintable(view.outcome()->notice()));
        QCOMPARE(view.preview()->model()->rowCount(), 3);
        QDir(folder).removeRecursively();
    }

    // The controls are disabled while work runs; the state holds still on its own
    // as well, whoever asks.
    void whileBusyTheStateIgnoresChangesOfFolderPageRuleToggleAndTicks()
    {
        const QString folder = makeFolder(QStringLiteral("busy-holds"), 3);
        const QString other = makeFolder(QStringLiteral("busy-other"), 1, QStringLiteral("other"));
        VerandelView view;
        CoreCalls calls(view);
        scanFolder(view, folder);
        // Leaves two of three ticked, a state that neither a fresh scan nor toggleAll() would
        // produce.
        QVERIFY(view.preview()->setTicked(0, false));

        QSemaphore started;
        QSemaphore release;
        calls.then = [&](std::string_view) {
            started.release();
            release.acquire();
        };
        view.preview()->scan();
        QVERIFY(QTest::qWaitFor([&] { return started.tryAcquire(); }, workTimeout));
        QVERIFY(view.busy());
        // The spies are set up once the scan is running, so they count nothing of its start.
        QSignalSpy changes(&view, &VerandelView::folderChanged);
        QSignalSpy pages(&view, &VerandelView::pageChanged);
        QSignalSpy rules(view.preview(), &PreviewState::ruleChanged);
        QSignalSpy toggles(view.preview(), &PreviewState::includeFoldersChanged);
        QSignalSpy ticks(view.preview()->model(), &PreviewTableModel::ticksChanged);

        view.chooseFolder(QUrl::fromLocalFile(other));
        view.folderChooserFinished(QUrl::fromLocalFile(other));
        view.setPage(VerandelPage::History);
        view.preview()->setRule(PreviewState::Month);
        view.preview()->setIncludeFolders(true);
        // Had both changes been taken, the count would go from 2 to 3 and back to 2. The return
        // values and the spy on the ticks catch what the count alone would miss.
        QVERIFY(!view.preview()->setTicked(0, true));
        QVERIFY(!view.preview()->setTicked(1, false));
        view.preview()->toggleAll();
        view.preview()->requestMove();

        QCOMPARE(view.folder(), QUrl::fromLocalFile(folder));
        QCOMPARE(view.page(), VerandelPage::Preview);
        QCOMPARE(view.preview()->rule(), PreviewState::Kind);
        QVERIFY(!view.preview()->includeFolders());
        QCOMPARE(view.preview()->model()->tickedCount(), 2);
        QVERIFY(!view.preview()->hasPendingMove());
        // Counts can't be negative, so a sum of zero means that none of the five signals was sent.
        QCOMPARE(changes.count() + pages.count() + rules.count() + toggles.count() + ticks.count(), 0);

        calls.then = nullptr;
        release.release();
        QVERIFY(waitIdle(view));
        // Only the scan that was running ran, of the folder that was on view.
        QCOMPARE(calls.count("preview"), 2);
        // Shows that the refused page change wasn't kept for later either: no history was loaded
        // after the scan ended.
        QCOMPARE(calls.count("history"), 0);
        QCOMPARE(QFile::decodeName(view.preview()->plan()->root.c_str()), folder);
    }

    // At most one sheet is open. A sheet that has closed says which it was, and
    // only that one closes: a sheet that closed as another opened leaves the
    // other open. The skipped entries open only when there are some.
    void oneSheetIsOpenAtATime()
    {
        const QString folder = makeFolder(QStringLiteral("sheets"), 1);
        VerandelView view;
        scanFolder(view, folder);
        QCOMPARE(view.preview()->model()->skippedCount(), 0);
        view.setSheet(VerandelSheet::Skipped);
        QCOMPARE(view.sheet(), VerandelSheet::None);

        // Folders aren't included by default, so the new scan lists this one as skipped and the
        // sheet has something to show.
        QDir().mkpath(folder + QStringLiteral("/sub"));
        scanFolder(view, folder);
        QSignalSpy changes(&view, &VerandelView::sheetChanged);
        view.setSheet(VerandelSheet::Issues);
        view.setSheet(VerandelSheet::Skipped);
        QCOMPARE(view.sheet(), VerandelSheet::Skipped);
        view.dismissSheet(VerandelSheet::Issues);
        QCOMPARE(view.sheet(), VerandelSheet::Skipped);
        view.dismissSheet(VerandelSheet::Skipped);
        QCOMPARE(view.sheet(), VerandelSheet::None);
        view.dismissSheet(VerandelSheet::None);
        // Issues, Skipped, None: three changes. Dismissing a sheet that isn't the open one, or
        // dismissing None when none is open, sends no signal.
        QCOMPARE(changes.count(), 3);
    }

    void anEntryOfTheRootFolderHasAPlainFileUrl_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // The root already ends in a slash. Joined with another it would give `//notes.txt`, where
        // a URL reads `notes.txt` as the host.
        QTest::newRow("root folder") << "/" << "notes.txt" << "file:///notes.txt";
        QTest::newRow("home folder") << "/home/ann" << "a b.png" << "file:///home/ann/a%20b.png";
        QTest::newRow("trailing slash") << "/srv/share/" << "报告.pdf" << "file:///srv/share/%E6%8A%A5%E5%91%8A.pdf";
        // Unescaped, the hash would begin the URL's fragment and cut the name off the path.
        QTest::newRow("hash in name") << "/tmp" << "#1.txt" << "file:///tmp/%231.txt";
    }

    void anEntryOfTheRootFolderHasAPlainFileUrl()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, url);
        const QUrl entry = FileViewer::entryUrl(QUrl::fromLocalFile(folder), name);
        QCOMPARE(entry.toString(QUrl::FullyEncoded), url);
        QVERIFY(entry.host().isEmpty());
        // The way back: the encoded URL has to name the same file that QDir finds by joining
        // folder and name.
        QCOMPARE(entry.toLocalFile(), QDir(folder).filePath(name));
    }
};

int main(int argc, char* argv[])
{
    // Built before the application and the test, so every standard path they ask for lies in the
    // temporary home. As locals go in reverse order, it is also the last to be destroyed.
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    VerandelViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "VerandelViewTest.moc"
