// VerandelView against real folders, real files and the real journal in a
// temporary home: the busy guard, the order of each action's steps, the banner
// texts and the two table models.

#include "HomeFiles.hpp"
#include "TemporaryHome.hpp"
#include "ViewWaits.hpp"
#include "Background.hpp"
#include "FileViewer.hpp"
#include "JournalLockHolder.hpp"
#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace verandel;

namespace {

constexpr int workTimeout = 60000;

using test::waitIdle;
using test::writeFile;

// A folder of plain text files named "<prefix><n>.txt", inside the temporary home.
QString makeFolder(const QString& name, int files, const QString& prefix = QStringLiteral("note"))
{
    QStringList names;
    for (int i = 1; i <= files; ++i)
        names << QStringLiteral("%1%2.txt").arg(prefix).arg(i);
    return test::makeFolder(name, names);
}

QStringList names(const std::set<std::string>& set)
{
    QStringList result;
    for (const auto& name : set)
        result << QString::fromStdString(name);
    return result;
}

// The names of the preview's rows without a conflict, as its table shows them.
QStringList movableNames(const VerandelView& view)
{
    QStringList result;
    const PreviewTableModel& model = *view.preview()->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (!index.data(PreviewTableModel::ConflictRole).toBool())
            result << index.data(PreviewTableModel::NameRole).toString();
    }
    result.sort();
    return result;
}

bool isTicked(const VerandelView& view, const QString& name)
{
    return view.preview()->tickedNames().count(name.toStdString()) != 0;
}

// Unmounts as root can, else as FUSE lets its user (fuse3's helper, then fuse's).
void unmount(const QString& folder)
{
    if (::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0)
        return;
    const QStringList arguments{QStringLiteral("-u"), QStringLiteral("-z"), folder};
    if (QProcess::execute(QStringLiteral("fusermount3"), arguments) != 0)
        QProcess::execute(QStringLiteral("fusermount"), arguments);
}

// Mounts `folder` over itself with bindfs, a FUSE file system whose rename
// refuses RENAME_NOREPLACE. Returns why it could not, or nothing once mounted.
QString mountWithoutExclusiveRename(const QString& folder)
{
    QProcess bindfs;
    bindfs.start(QStringLiteral("bindfs"), {folder, folder});
    if (!bindfs.waitForStarted())
        return QStringLiteral("bindfs is not installed (Debian package bindfs)");
    bindfs.waitForFinished(-1);
    if (bindfs.exitStatus() != QProcess::NormalExit || bindfs.exitCode() != 0)
        return QStringLiteral("bindfs could not mount, no FUSE here? ") + QString::fromLocal8Bit(bindfs.readAllStandardError());
    struct statfs fileSystem{};
    if (::statfs(QFile::encodeName(folder).constData(), &fileSystem) != 0 || fileSystem.f_type != 0x65735546) {
        unmount(folder);
        return QStringLiteral("bindfs exited without a FUSE mount");
    }
    // A newer FUSE may have the exclusive rename; then nothing here refuses it.
    writeFile(folder + QStringLiteral("/.probe"));
    const int renamed = ::renameat2(AT_FDCWD, QFile::encodeName(folder + QStringLiteral("/.probe")).constData(), AT_FDCWD,
                                    QFile::encodeName(folder + QStringLiteral("/.probed")).constData(), RENAME_NOREPLACE);
    QFile::remove(folder + QStringLiteral("/.probe"));
    QFile::remove(folder + QStringLiteral("/.probed"));
    if (renamed == 0) {
        unmount(folder);
        return QStringLiteral("this bindfs has the exclusive rename");
    }
    return {};
}

// Records every core call of one view, and on which thread.
struct CoreCalls {
    struct Call {
        std::string operation;
        bool onMainThread;
    };

    explicit CoreCalls(VerandelView& view)
    {
        view.setBackground(Background([this](std::string_view operation) {
            const QMutexLocker lock(&mutex);
            calls.push_back({std::string(operation), QThread::currentThread() == qApp->thread()});
            if (then)
                then(operation);
        }));
    }

    int count(std::string_view operation) const
    {
        const QMutexLocker lock(&mutex);
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.operation == operation; }));
    }

    mutable QMutex mutex;
    std::vector<Call> calls;
    // Runs on the worker thread just before the core call, after it was recorded.
    std::function<void(std::string_view)> then;
};


// One action of the view, given the batch it may undo.
using ViewAction = std::function<void(VerandelView&, const std::optional<BatchSummary>&)>;

} // namespace

Q_DECLARE_METATYPE(ViewAction)

// A change of the person's categories from the window, answering why not.
using CategoriesChange = std::function<QString(VerandelView&)>;
Q_DECLARE_METATYPE(CategoriesChange)

class VerandelViewTest : public QObject {
    Q_OBJECT

private:
    // A view that has scanned `folder`.
    static void scanFolder(VerandelView& view, const QString& folder)
    {
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(waitIdle(view));
        QVERIFY2(view.preview()->hasPlan(), qPrintable(view.outcome()->notice()));
    }

    static void loadHistory(VerandelView& view)
    {
        view.loadHistory();
        QVERIFY(waitIdle(view));
        QVERIFY2(view.outcome()->notice().isEmpty(), qPrintable(view.outcome()->notice()));
    }

    static const BatchSummary* batchOf(const VerandelView& view, const QString& root)
    {
        for (const auto& batch : view.history()->batches()) {
            if (QFile::decodeName(batch.root.c_str()) == root)
                return &batch;
        }
        return nullptr;
    }

private slots:
    void startsWithItsInitialStateAndRunsNothing()
    {
        VerandelView view;
        CoreCalls calls(view);
        QCOMPARE(view.journalFolder(), platform::applicationSupportFolder() + QStringLiteral("/Verandel/History"));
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

    void twoQuickScansStartOne()
    {
        const QString folder = makeFolder(QStringLiteral("two-scans"), 3);
        VerandelView view;
        CoreCalls calls(view);
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("preview"), 1);

        QSignalSpy busy(&view, &VerandelView::busyChanged);
        view.scan();
        view.scan();
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("preview"), 2);
        QCOMPARE(busy.count(), 2);
        QCOMPARE(view.preview()->model()->items().size(), size_t(3));
    }

    void aChangeOfRuleOrToggleScansOnlyWithAPreview_data()
    {
        QTest::addColumn<bool>("withPreview");
        QTest::addColumn<bool>("changeRule");
        QTest::newRow("rule, preview shown") << true << true;
        QTest::newRow("toggle, preview shown") << true << false;
        QTest::newRow("rule, no preview") << false << true;
        QTest::newRow("toggle, no preview") << false << false;
    }

    void aChangeOfRuleOrToggleScansOnlyWithAPreview()
    {
        QFETCH(bool, withPreview);
        QFETCH(bool, changeRule);
        // One entry already sits in its category folder: it conflicts and is never ticked.
        const QString folder = makeFolder(QStringLiteral("rule-change"), 3);
        QDir().mkpath(folder + QStringLiteral("/sub"));
        VerandelView view;
        CoreCalls calls(view);
        scanFolder(view, folder);
        const QString category = QString::fromStdString(view.preview()->model()->items().front().group);
        QDir().mkpath(folder + QStringLiteral("/桌面分类/") + category);
        writeFile(folder + QStringLiteral("/桌面分类/") + category + QStringLiteral("/note1.txt"));
        if (withPreview) {
            scanFolder(view, folder);
            QVERIFY(view.preview()->setTicked(1, false));
            view.preview()->setFocused(QStringLiteral("note2.txt"));
        } else {
            view.chooseFolder(QUrl::fromLocalFile(folder));
            QVERIFY(waitIdle(view));
            view.chooseFolder(QUrl::fromLocalFile(folder + QStringLiteral("/missing")));
            QVERIFY(waitIdle(view));
            QVERIFY(!view.preview()->hasPlan());
        }
        const int scansBefore = calls.count("preview");

        if (changeRule)
            view.preview()->setRule(PreviewState::Month);
        else
            view.preview()->setIncludeFolders(true);
        QVERIFY(waitIdle(view));

        QCOMPARE(calls.count("preview"), scansBefore + (withPreview ? 1 : 0));
        QCOMPARE(view.preview()->hasPlan(), withPreview);
        if (withPreview) {
            QCOMPARE(names(view.preview()->tickedNames()), movableNames(view));
            QVERIFY(view.preview()->focused().isEmpty());
            QCOMPARE(view.preview()->model()->items().size(), size_t(changeRule ? 3 : 4));
            if (!changeRule)
                QVERIFY(!isTicked(view, QStringLiteral("note1.txt")));
        }
    }

    void choosingAFolderSwitchesToItsPreview()
    {
        const QString first = makeFolder(QStringLiteral("choose-first"), 2);
        const QString second = makeFolder(QStringLiteral("choose-second"), 4, QStringLiteral("memo"));
        VerandelView view;
        scanFolder(view, first);
        view.preview()->setFocused(QStringLiteral("note1.txt"));
        view.setPage(VerandelPage::History);
        QVERIFY(waitIdle(view));
        view.folderChooserFailed(QStringLiteral("earlier"));

        view.folderChooserFinished(QUrl::fromLocalFile(second));
        QCOMPARE(view.folder(), QUrl::fromLocalFile(second));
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
        view.outcome()->show(OrganizationResult{1, {{"a", "reason"}}}, Wording::Outcome::moved);
        view.folderChooserFailed(QStringLiteral("无法打开所选位置。"));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("无法打开所选位置。"));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->issues().size(), size_t(1));
        QCOMPARE(busy.count(), 0);

        view.folderChooserFinished(QUrl(QStringLiteral("https://example.org/folder")));
        QVERIFY(view.outcome()->notice().contains(QStringLiteral("example.org")));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(busy.count(), 0);
    }

    void anApplyComposesItsOutcomeAndScansAgain_data()
    {
        QTest::addColumn<int>("deletedAfterScan");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("warning");
        QTest::newRow("five entries without trouble") << 0 << QStringLiteral("已移动 5 项。") << false;
        QTest::newRow("five entries, two gone") << 2 << QStringLiteral("已移动 3 项，有 2 项需要处理。") << true;
    }

    void anApplyComposesItsOutcomeAndScansAgain()
    {
        QFETCH(int, deletedAfterScan);
        QFETCH(QString, notice);
        QFETCH(bool, warning);
        // Six entries; the last one stays unticked and is what the follow-up scan finds.
        const QString folder = makeFolder(QStringLiteral("apply-%1").arg(deletedAfterScan), 6);
        VerandelView view;
        scanFolder(view, folder);
        QVERIFY(view.preview()->setTicked(5, false));
        QCOMPARE(view.preview()->model()->tickedCount(), 5);
        for (int i = 1; i <= deletedAfterScan; ++i)
            QVERIFY(QFile::remove(folder + QStringLiteral("/note%1.txt").arg(i)));

        view.apply();
        QVERIFY(view.busy());
        QVERIFY(waitIdle(view));

        QCOMPARE(view.outcome()->notice(), notice);
        QCOMPARE(view.outcome()->warning(), warning);
        QCOMPARE(static_cast<int>(view.outcome()->issues().size()), deletedAfterScan);
        for (const auto& issue : view.outcome()->issues())
            QCOMPARE(issue.problem.code, ProblemCode::entryChanged);
        QCOMPARE(view.outcome()->issueList().size(), deletedAfterScan);
        QVERIFY(view.preview()->hasPlan());
        QCOMPARE(names(view.preview()->tickedNames()), QStringList{QStringLiteral("note6.txt")});
        QCOMPARE(view.preview()->model()->items().size(), size_t(1));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    }

    void anApplyWhoseFollowUpScanFailsKeepsItsMessage()
    {
        const QString folder = makeFolder(QStringLiteral("follow-up"), 5);
        VerandelView view;
        scanFolder(view, folder);
        CoreCalls calls(view);
        // Right after the moves, the folder goes away: the rescan cannot open it.
        calls.then = [&](std::string_view operation) {
            if (operation == "preview")
                QDir().rename(folder, folder + QStringLiteral("-gone"));
        };
        view.apply();
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("apply"), 1);
        QCOMPARE(calls.count("preview"), 1);
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已移动 5 项。"));
        QVERIFY(!view.outcome()->warning());
        QVERIFY(!view.preview()->hasPlan());
        QVERIFY(view.preview()->tickedNames().empty());
        QVERIFY(!QDir(folder).exists());
    }

    void aTidySaysOnceWhenItIsOverWithTheViewIdle_data()
    {
        QTest::addColumn<bool>("journalLocked");
        QTest::newRow("entries moved") << false;
        QTest::newRow("the journal held by another process") << true;
    }

    // The window sends the keyboard to a tidy's outcome when the tidy says it
    // is over: once, after its follow-up scan, with the view idle so that the
    // banner's undo can take the keyboard; a failed tidy too. Other work says
    // nothing.
    void aTidySaysOnceWhenItIsOverWithTheViewIdle()
    {
        QFETCH(bool, journalLocked);
        const QString folder = makeFolder(QStringLiteral("tidy-over-%1").arg(journalLocked), 2);
        VerandelView view;
        scanFolder(view, folder);
        QList<bool> busyWhenOver;
        connect(&view, &VerandelView::tidyFinished, this, [&] { busyWhenOver << view.busy(); });
        std::optional<LockHolder> holder;
        if (journalLocked) {
            holder.emplace(view.journalFolder());
            QVERIFY(holder->locked());
        }

        view.apply();
        QVERIFY(waitIdle(view));
        QCOMPARE(busyWhenOver, QList<bool>{false});
        QCOMPARE(view.outcome()->canUndo(), !journalLocked);
        QCOMPARE(view.outcome()->warning(), journalLocked);
        holder.reset();
        view.scan();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        QCOMPARE(busyWhenOver.size(), 1);
    }

    void anotherProcessHoldingTheJournalLockMakesWorkBusy_data()
    {
        QTest::addColumn<bool>("needsBatch");
        QTest::addColumn<ViewAction>("act");
        QTest::newRow("apply") << false << ViewAction([](VerandelView& view, const auto&) { view.apply(); });
        QTest::newRow("restore") << true
                                 << ViewAction([](VerandelView& view, const auto& batch) { VerandelViewSeam::restore(view, *batch); });
        QTest::newRow("history") << false << ViewAction([](VerandelView& view, const auto&) { view.loadHistory(); });
    }

    void anotherProcessHoldingTheJournalLockMakesWorkBusy()
    {
        QFETCH(bool, needsBatch);
        QFETCH(ViewAction, act);
        const QString folder = makeFolder(QStringLiteral("locked-") + QTest::currentDataTag(), 3);
        VerandelView view;
        scanFolder(view, folder);
        std::optional<BatchSummary> batch;
        if (needsBatch) {
            view.apply();
            QVERIFY(waitIdle(view));
            loadHistory(view);
            QVERIFY(batchOf(view, folder));
            batch = *batchOf(view, folder);
        }
        const auto preview = view.preview()->plan();
        const auto ticked = view.preview()->tickedNames();
        const auto history = view.history()->batches();
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);

        const LockHolder holder(view.journalFolder());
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
        QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
    }

    void restoringABatchTwiceShowsNothingMovedTheSecondTime()
    {
        const QString folder = makeFolder(QStringLiteral("restore-twice"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary batch = *batchOf(view, folder);
        view.history()->setSelection(QString::fromStdString(batch.id.text()));
        QVERIFY(view.history()->hasSelectedBatch());

        view.history()->requestRestore();
        QVERIFY(view.history()->hasPendingRestore());
        QCOMPARE(view.history()->pendingRestoreCount(), 2);
        view.confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(!view.outcome()->warning());
        QVERIFY(!view.preview()->hasPlan());
        QVERIFY(batchOf(view, folder)->isRestored);
        QVERIFY(!view.history()->hasSelectedBatch());
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

        VerandelViewSeam::restore(view, batch);
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("这次整理已经撤销。"));
        QVERIFY(!view.outcome()->warning());
        QVERIFY(view.outcome()->issues().empty());
    }

    void aFailedHistoryReadAfterARestoreReplacesTheBannerButKeepsTheIssues()
    {
        const QString folder = makeFolder(QStringLiteral("restore-read-fails"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary batch = *batchOf(view, folder);
        const auto history = view.history()->batches();
        // A different file now holds one entry's old name: restore reports it.
        writeFile(folder + QStringLiteral("/note1.txt"), "another");

        CoreCalls calls(view);
        // The journal folder is a file while the history is read.
        const QString journal = view.journalFolder();
        const QString away = journal + QStringLiteral(".away");
        calls.then = [&](std::string_view operation) {
            if (operation == "history" && QDir().rename(journal, away))
                writeFile(journal, "not a folder");
        };
        VerandelViewSeam::restore(view, batch);
        QVERIFY(waitIdle(view));
        QVERIFY(QFile::remove(journal));
        QVERIFY(QDir().rename(away, journal));

        QCOMPARE(calls.count("restore"), 1);
        QCOMPARE(calls.count("history"), 1);
        QVERIFY(!view.outcome()->notice().isEmpty());
        QVERIFY(!view.outcome()->notice().startsWith(QStringLiteral("已恢复")));
        // The journal folder, a file now, cannot be made as a folder.
        QCOMPARE(view.outcome()->problem().code, ProblemCode::systemError);
        QCOMPARE(view.outcome()->problem().step, ProblemStep::createFolder);
        QCOMPARE(view.outcome()->problem().errorNumber, ENOTDIR);
        QCOMPARE(QFile::decodeName(view.outcome()->problem().path.c_str()), journal);
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->issues().size(), size_t(1));
        QCOMPARE(QString::fromStdString(view.outcome()->issues().front().name), QStringLiteral("note1.txt"));
        QCOMPARE(view.outcome()->issues().front().problem.code, ProblemCode::nameTaken);
        QVERIFY(view.history()->batches() == history);
        QVERIFY(!view.preview()->hasPlan());
    }

    void everyActionClearsThePreviousBanner_data()
    {
        QTest::addColumn<bool>("needsBatch");
        QTest::addColumn<bool>("showsOutcome");
        QTest::addColumn<ViewAction>("act");
        QTest::newRow("scan") << false << false << ViewAction([](VerandelView& view, const auto&) { view.scan(); });
        QTest::newRow("apply") << false << true << ViewAction([](VerandelView& view, const auto&) { view.apply(); });
        QTest::newRow("restore") << true << true
                                 << ViewAction([](VerandelView& view, const auto& batch) { VerandelViewSeam::restore(view, *batch); });
        QTest::newRow("loadHistory") << false << false << ViewAction([](VerandelView& view, const auto&) { view.loadHistory(); });
        QTest::newRow("historyPage") << false << false
                                     << ViewAction([](VerandelView& view, const auto&) { view.setPage(VerandelPage::History); });
        QTest::newRow("chooseFolder") << false << false << ViewAction([](VerandelView& view, const auto&) {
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
            view.apply();
            QVERIFY(waitIdle(view));
            loadHistory(view);
            batch = *batchOf(view, folder);
        }
        // An undo whose history could not be read afterwards: its issues, and the failure.
        view.outcome()->show(OrganizationResult{1, {{"old", "old reason"}}}, Wording::Outcome::restored);
        view.outcome()->showFailure(WorkFailure(Problem{ProblemCode::journalBusy}, QStringLiteral("old failure")));
        QVERIFY(!view.outcome()->notice().isEmpty() && view.outcome()->warning() && !view.outcome()->issues().empty());
        QCOMPARE(view.outcome()->problem().code, ProblemCode::journalBusy);

        act(view, batch);

        QVERIFY(view.busy());
        QVERIFY(view.outcome()->notice().isEmpty());
        QVERIFY(!view.outcome()->warning());
        QVERIFY(view.outcome()->issues().empty());
        QCOMPARE(view.outcome()->problem().code, ProblemCode::unknown);
        QVERIFY(waitIdle(view));
        if (!showsOutcome)
            QVERIFY(view.outcome()->notice().isEmpty());
    }

    // "始终保留" puts the focused entry's exact name on the keep list and scans
    // again: the entry leaves the plan for the skipped list. Taking it off the
    // list brings it back. A keep list with a faulty line stops every scan.
    void theKeepListFromTheWindow()
    {
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        QFile::remove(keepFile);
        const QString folder = makeFolder(QStringLiteral("keep"), 2);
        writeFile(folder + QStringLiteral("/draft [v2].txt"));
        VerandelView view;
        scanFolder(view, folder);
        QCOMPARE(view.preview()->model()->itemCount(), 3);

        view.preview()->setFocused(QStringLiteral("draft [v2].txt"));
        view.keepFocused();
        QVERIFY(waitIdle(view));
        QCOMPARE(movableNames(view), (QStringList{QStringLiteral("note1.txt"), QStringLiteral("note2.txt")}));
        QCOMPARE(view.preview()->plan()->skippedEntries, (std::vector<SkippedEntry>{{"draft [v2].txt", SkipReason::kept}}));
        QCOMPARE(view.keepList()->patterns(), QStringList{QStringLiteral("draft \\[v2\\].txt")});
        QVERIFY2(view.outcome()->notice().startsWith(QStringLiteral("已加入保留列表：draft [v2].txt。")),
                 qPrintable(view.outcome()->notice()));
        QVERIFY(!view.outcome()->warning());

        view.removeKept(QStringLiteral("draft \\[v2\\].txt"));
        QVERIFY(waitIdle(view));
        QCOMPARE(view.preview()->model()->itemCount(), 3);
        QVERIFY(view.keepList()->patterns().isEmpty());
        QVERIFY(isTicked(view, QStringLiteral("draft [v2].txt")));

        // Put on the list after the scan (from the command line, say), it stays
        // at the apply, listed with why.
        QVERIFY(QDir().mkpath(QFileInfo(keepFile).path()));
        writeFile(keepFile, "draft*\n");
        view.apply();
        QVERIFY(waitIdle(view));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/draft [v2].txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/note1.txt")));
        QCOMPARE(view.outcome()->issues().size(), 1);
        QCOMPARE(view.outcome()->issues().at(0).name, "draft [v2].txt");
        QCOMPARE(view.outcome()->issues().at(0).problem.code, ProblemCode::entryKept);

        writeFile(keepFile, "note1.txt\nnotes/old.txt\n");
        const auto preview = view.preview()->plan();
        view.scan();
        QVERIFY(waitIdle(view));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->notice(), QStringLiteral("保留列表 ~/.config/Verandel/keep 第 2 行：模式只与项目的名称比较，不能含有“/”"));
        QVERIFY(view.preview()->plan() == preview);
        view.setSheet(VerandelSheet::KeepList);
        QCOMPARE(view.keepList()->patterns(), QStringList{QStringLiteral("note1.txt")});
        QCOMPARE(view.keepList()->problems().size(), 1);
        const QVariantMap problem = view.keepList()->problems().constFirst().toMap();
        QCOMPARE(problem.value(QStringLiteral("line")).toInt(), 2);
        QVERIFY(problem.value(QStringLiteral("text")).toString().contains(QStringLiteral("第 2 行")));

        // The window mends it: the faulty line comes off and the plan is scanned again.
        view.removeKeptLine(2);
        QVERIFY(waitIdle(view));
        QVERIFY(view.keepList()->problems().isEmpty());
        QCOMPARE(view.keepList()->patterns(), QStringList{QStringLiteral("note1.txt")});
        QFile mended(keepFile);
        QVERIFY(mended.open(QIODevice::ReadOnly));
        QCOMPARE(mended.readAll(), QByteArray("note1.txt\n"));
        QVERIFY(!view.outcome()->warning());
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已从保留列表移除第 2 行。"));
        QVERIFY(view.preview()->plan() != preview);
        QCOMPARE(movableNames(view), QStringList{QStringLiteral("draft [v2].txt")});
        view.removeKeptLine(2);
        QVERIFY(view.outcome()->warning());
        QVERIFY(QFile::remove(keepFile));
    }

    void aChangeOfTheKeepListKeepsTheTicksAsLeft_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("an entry put on the keep list") << true;
        QTest::newRow("a pattern taken off the keep list") << false;
    }

    // Putting an entry on the keep list or taking a pattern off it scans
    // again: the entry concerned leaves the plan or comes back ticked, and
    // every other entry keeps the tick the person left it with, so what was
    // left out stays where it is at the next apply. Another file under an
    // old name is another entry, ticked anew. The rescan after the tidy ticks
    // every movable entry again.
    void aChangeOfTheKeepListKeepsTheTicksAsLeft()
    {
        QFETCH(bool, keep);
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        QFile::remove(keepFile);
        const QString folder = makeFolder(QStringLiteral("keep-ticks-%1").arg(keep ? QStringLiteral("on") : QStringLiteral("off")), 0);
        for (const char* name : {"a.txt", "b.png", "c.zip", "d.pdf"})
            writeFile(folder + QLatin1Char('/') + QLatin1String(name));
        if (!keep) {
            QVERIFY(QDir().mkpath(QFileInfo(keepFile).path()));
            writeFile(keepFile, "b.png\n");
        }
        VerandelView view;
        scanFolder(view, folder);
        PreviewTableModel& model = *view.preview()->model();
        QCOMPARE(model.itemCount(), keep ? 4 : 3);
        QVERIFY(view.preview()->setTicked(model.rowOf("c.zip"), false));
        QVERIFY(view.preview()->setTicked(model.rowOf("d.pdf"), false));
        writeFile(folder + QStringLiteral("/d.pdf.new"), "another");
        QCOMPARE(std::rename(QFile::encodeName(folder + QStringLiteral("/d.pdf.new")).constData(),
                             QFile::encodeName(folder + QStringLiteral("/d.pdf")).constData()),
                 0);
        const int ticked = model.tickedCount();

        if (keep) {
            view.preview()->setFocused(QStringLiteral("b.png"));
            view.keepFocused();
        } else {
            view.removeKept(QStringLiteral("b.png"));
        }
        QVERIFY(waitIdle(view));
        QVERIFY2(!view.outcome()->warning(), qPrintable(view.outcome()->notice()));

        QCOMPARE(model.rowOf("b.png") < 0, keep);
        QVERIFY(!isTicked(view, QStringLiteral("c.zip")));
        // The kept entry leaves (or the released one comes back ticked), and the
        // replaced entry counts as new.
        QCOMPARE(model.tickedCount(), ticked + (keep ? -1 : 1) + 1);
        QCOMPARE(names(view.preview()->tickedNames()), keep ? (QStringList{QStringLiteral("a.txt"), QStringLiteral("d.pdf")})
                                                 : (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.png"), QStringLiteral("d.pdf")}));

        view.apply();
        QVERIFY(waitIdle(view));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/c.zip")));
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/b.png")), keep);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/a.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/d.pdf")));
        QCOMPARE(names(view.preview()->tickedNames()), QStringList{QStringLiteral("c.zip")});
        QFile::remove(keepFile);
    }

    // The person's categories from the window: adding one, changing its
    // patterns and taking it off each rewrite the file and scan again. An
    // entry whose category changed is a new proposal and comes ticked; every
    // other entry keeps the tick the person left it with. A row a category
    // placed names the category and the pattern, and shows the category by its
    // own name.
    void thePersonsCategoriesFromTheWindow()
    {
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QFile::remove(categoriesFile);
        const QString folder = makeFolder(QStringLiteral("categories"), 0);
        for (const char* name : {"发票-3月.pdf", "report.pdf", "photo.png", "notes.txt"})
            writeFile(folder + QLatin1Char('/') + QString::fromUtf8(name));
        VerandelView view;
        scanFolder(view, folder);
        PreviewTableModel& model = *view.preview()->model();
        const auto data = [&](const char* name, int role) {
            return model.index(model.rowOf(name), PreviewTableModel::NameColumn).data(role).toString();
        };
        const QString kindOfPdf = data("report.pdf", PreviewTableModel::GroupRole);
        const QString kindOfPng = data("photo.png", PreviewTableModel::GroupRole);
        QVERIFY(data("发票-3月.pdf", PreviewTableModel::PlacedByRole).isEmpty());
        for (const char* name : {"发票-3月.pdf", "report.pdf", "notes.txt"})
            QVERIFY(view.preview()->setTicked(model.rowOf(name), false));

        QCOMPARE(view.addCategory(QStringLiteral("发票"), QStringLiteral("*发票*\n\n  invoice_*  \n")), QString());
        QVERIFY(waitIdle(view));
        QVERIFY2(!view.outcome()->warning(), qPrintable(view.outcome()->notice()));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已加入分类「发票」：*发票* invoice_*。"));
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("发票")});
        QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                 (QStringList{QStringLiteral("*发票*"), QStringLiteral("invoice_*")}));
        QCOMPARE(data("发票-3月.pdf", PreviewTableModel::GroupRole), QStringLiteral("发票"));
        QCOMPARE(data("发票-3月.pdf", PreviewTableModel::PlacedByRole), QStringLiteral("你的分类「发票」：*发票*"));
        QVERIFY(data("report.pdf", PreviewTableModel::PlacedByRole).isEmpty());
        QCOMPARE(names(view.preview()->tickedNames()), (QStringList{QStringLiteral("photo.png"), QStringLiteral("发票-3月.pdf")}));

        // The patterns change: the invoice goes back to its kind, the photo
        // into the category, both ticked as new proposals.
        QVERIFY(view.preview()->setTicked(model.rowOf("发票-3月.pdf"), false));
        QVERIFY(view.preview()->setTicked(model.rowOf("photo.png"), false));
        QCOMPARE(view.editCategory(QStringLiteral("发票"), QStringLiteral("invoice_*\n*.PNG")), QString());
        QVERIFY(waitIdle(view));
        QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                 (QStringList{QStringLiteral("invoice_*"), QStringLiteral("*.PNG")}));
        QCOMPARE(data("发票-3月.pdf", PreviewTableModel::GroupRole), kindOfPdf);
        QCOMPARE(data("photo.png", PreviewTableModel::GroupRole), QStringLiteral("发票"));
        QCOMPARE(data("photo.png", PreviewTableModel::PlacedByRole), QStringLiteral("你的分类「发票」：*.PNG"));
        QCOMPARE(names(view.preview()->tickedNames()), (QStringList{QStringLiteral("photo.png"), QStringLiteral("发票-3月.pdf")}));

        // Under the month rule the categories place nothing, and no row says they did.
        view.preview()->setRule(PreviewState::Month);
        QVERIFY(waitIdle(view));
        for (const char* name : {"photo.png", "发票-3月.pdf"})
            QVERIFY(data(name, PreviewTableModel::PlacedByRole).isEmpty());
        view.preview()->setRule(PreviewState::Kind);
        QVERIFY(waitIdle(view));
        QVERIFY(view.preview()->setTicked(model.rowOf("notes.txt"), false));

        QCOMPARE(view.removeCategory(QStringLiteral("发票")), QString());
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已移除分类「发票」。"));
        QVERIFY(view.categories()->names().isEmpty());
        QCOMPARE(data("photo.png", PreviewTableModel::GroupRole), kindOfPng);
        QVERIFY(data("photo.png", PreviewTableModel::PlacedByRole).isEmpty());
        QVERIFY(!isTicked(view, QStringLiteral("notes.txt")));

        // Without a plan on view a change only says so.
        view.preview()->clear();
        QCOMPARE(view.addCategory(QStringLiteral("课程"), QStringLiteral("lecture-*")), QString());
        QVERIFY(!view.busy());
        QVERIFY(!view.preview()->hasPlan());
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("课程")});
        QFile::remove(categoriesFile);
    }

    void aCategoryChangeThatCannotBeMadeIsRefused_data()
    {
        QTest::addColumn<CategoriesChange>("change");
        QTest::addColumn<QString>("refusal");
        const auto add = [](const char* name, const char* patterns) {
            return CategoriesChange([=](VerandelView& view) {
                return view.addCategory(QString::fromUtf8(name), QString::fromUtf8(patterns));
            });
        };
        QTest::newRow("a name with a slash") << add("a/b", "*.x") << QStringLiteral("“a/b”不能作为分类文件夹的名称");
        QTest::newRow("the output folder's name") << add("桌面分类", "*.x") << QStringLiteral("“桌面分类”不能作为分类文件夹的名称");
        QTest::newRow("no pattern") << add("扫描", " \n\n") << QStringLiteral("请至少写一个模式，例如 *.pdf。");
        QTest::newRow("a heading for a pattern") << add("扫描", "*.pdf\n[扫描]") << QStringLiteral("模式不能为空、换行、以“#”开头或写成“[…]”");
        QTest::newRow("a pattern with a slash inside")
            << add("扫描", "scans/*") << QStringLiteral("模式只与项目的名称比较，只能在末尾写“/”表示文件夹");
        QTest::newRow("patterns of a category that is not there")
            << CategoriesChange([](VerandelView& view) { return view.editCategory(QStringLiteral("没有"), QStringLiteral("*.x")); })
            << QStringLiteral("没有名为“没有”的分类。");
        QTest::newRow("every pattern taken off")
            << CategoriesChange([](VerandelView& view) { return view.editCategory(QStringLiteral("已有"), QString()); })
            << QStringLiteral("请至少写一个模式，例如 *.pdf。");
        QTest::newRow("a category that is not there")
            << CategoriesChange([](VerandelView& view) { return view.removeCategory(QStringLiteral("没有")); })
            << QStringLiteral("没有名为“没有”的分类。");
        QTest::newRow("a line that is not there")
            << CategoriesChange([](VerandelView& view) { return view.removeCategoriesLine(9); })
            << QStringLiteral("分类文件没有第 9 行。");
    }

    // A change the file cannot take is refused in words, and neither the file
    // nor the plan changes.
    void aCategoryChangeThatCannotBeMadeIsRefused()
    {
        QFETCH(CategoriesChange, change);
        QFETCH(QString, refusal);
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QVERIFY(QDir().mkpath(QFileInfo(categoriesFile).path()));
        writeFile(categoriesFile, "[已有]\n*.old\n");
        const QString folder = makeFolder(QStringLiteral("categories-refused"), 1);
        VerandelView view;
        scanFolder(view, folder);
        const auto plan = view.preview()->plan();

        QCOMPARE(change(view), refusal);
        QVERIFY(!view.busy());
        QVERIFY(view.preview()->plan() == plan);
        QFile file(categoriesFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[已有]\n*.old\n"));
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("已有")});
        QFile::remove(categoriesFile);
    }

    // A categories file with a wrong line stops every scan, as a faulty keep
    // list does, with the file and the line; the plan on view stays. Taking
    // the line off from the window mends it and scans again.
    void aFaultyCategoriesFileStopsTheScanUntilItsLineIsRemoved()
    {
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QFile::remove(categoriesFile);
        const QString folder = makeFolder(QStringLiteral("categories-faulty"), 1);
        writeFile(folder + QStringLiteral("/发票.pdf"));
        VerandelView view;
        scanFolder(view, folder);
        const auto plan = view.preview()->plan();

        QVERIFY(QDir().mkpath(QFileInfo(categoriesFile).path()));
        writeFile(categoriesFile, "# invoices\n*.pdf\n[发票]\n*发票*\n");
        view.scan();
        QVERIFY(waitIdle(view));
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.outcome()->notice(),
                 QStringLiteral("分类文件 ~/.config/Verandel/categories 第 2 行：模式前面没有“[分类名]”一行"));
        QVERIFY(view.preview()->plan() == plan);

        view.setSheet(VerandelSheet::Categories);
        QCOMPARE(view.categories()->problems().size(), 1);
        const QVariantMap problem = view.categories()->problems().at(0).toMap();
        QCOMPARE(problem.value(QStringLiteral("line")).toInt(), 2);
        QCOMPARE(problem.value(QStringLiteral("text")).toString(), view.outcome()->notice());

        QCOMPARE(view.removeCategoriesLine(2), QString());
        QVERIFY(waitIdle(view));
        QVERIFY2(!view.outcome()->warning(), qPrintable(view.outcome()->notice()));
        QVERIFY(view.categories()->problems().isEmpty());
        QCOMPARE(view.categories()->names(), QStringList{QStringLiteral("发票")});
        PreviewTableModel& model = *view.preview()->model();
        QCOMPARE(model.index(model.rowOf("发票.pdf"), 0).data(PreviewTableModel::PlacedByRole).toString(),
                 QStringLiteral("你的分类「发票」：*发票*"));
        QFile::remove(categoriesFile);
    }

    void theFocusedEntrysExtensionGoesToACategory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("extension");
        QTest::newRow("upper case") << QStringLiteral("Scan.PDF") << false << QStringLiteral("pdf");
        QTest::newRow("the last of two") << QStringLiteral("backup.tar.GZ") << false << QStringLiteral("gz");
        QTest::newRow("a leading dot only") << QStringLiteral(".bashrc") << false << QString();
        QTest::newRow("a trailing dot") << QStringLiteral("draft.") << false << QString();
        QTest::newRow("no dot") << QStringLiteral("README") << false << QString();
        QTest::newRow("a pattern's characters") << QStringLiteral("odd.[1]") << false << QString();
        QTest::newRow("a folder") << QStringLiteral("photos.2024") << true << QString();
    }

    // "以后把 .EXT 文件放进…" adds "*.EXT" to a category, a new one or one
    // there already, and scans again; the entry then goes there, and says why.
    // A name without an extension to place offers nothing.
    void theFocusedEntrysExtensionGoesToACategory()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(QString, extension);
        const QString categoriesFile = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QVERIFY(QDir().mkpath(QFileInfo(categoriesFile).path()));
        writeFile(categoriesFile, "[已有]\n*.old\n");
        const QString root = makeFolder(QStringLiteral("categories-extension"), 1);
        if (folder)
            QVERIFY(QDir(root).mkdir(name));
        else
            writeFile(root + QLatin1Char('/') + name);
        VerandelView view;
        view.preview()->setIncludeFolders(true);
        scanFolder(view, root);
        view.preview()->setFocused(name);
        QCOMPARE(view.preview()->focusedExtension(), extension);
        if (extension.isEmpty()) {
            QCOMPARE(view.placeFocusedExtension(QStringLiteral("已有")), QString());
            QVERIFY(!view.busy());
            QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                     QStringList{QStringLiteral("*.old")});
            QFile::remove(categoriesFile);
            return;
        }

        for (const QString& category : {QStringLiteral("已有"), QStringLiteral("新的")}) {
            view.preview()->setFocused(name);
            QCOMPARE(view.placeFocusedExtension(category), QString());
            QVERIFY(waitIdle(view));
            QCOMPARE(view.outcome()->notice(), QStringLiteral("以后 .%1 文件会放进「%2」。").arg(extension, category));
            PreviewTableModel& model = *view.preview()->model();
            const QModelIndex index = model.index(model.rowOf(name.toStdString()), 0);
            // The first category with a matching pattern places it.
            QCOMPARE(index.data(PreviewTableModel::GroupRole).toString(), QStringLiteral("已有"));
            QCOMPARE(index.data(PreviewTableModel::PlacedByRole).toString(), QStringLiteral("你的分类「已有」：*.") + extension);
        }
        QCOMPARE(view.categories()->categories().at(0).toMap().value(QStringLiteral("patterns")).toStringList(),
                 (QStringList{QStringLiteral("*.old"), QStringLiteral("*.") + extension}));
        QCOMPARE(view.categories()->categories().at(1).toMap().value(QStringLiteral("patterns")).toStringList(),
                 QStringList{QStringLiteral("*.") + extension});
        QFile::remove(categoriesFile);
    }

    // A folder whose file system cannot rename without the risk of replacing:
    // its plan says why, holds no tick and takes none, and nothing in it is
    // moved, whoever asks. A scan that finds the folder safe again ticks as
    // ever.
    void aPlanWhereNothingCanMoveSafelyTakesNoTick()
    {
        const QString folder = makeFolder(QStringLiteral("unsafe-plan"), 3);
        VerandelView view;
        CoreCalls calls(view);
        scanFolder(view, folder);
        PreviewTableModel& model = *view.preview()->model();
        QVERIFY(model.tickable());
        QVERIFY(model.refusal().isEmpty());
        QVERIFY(view.preview()->setTicked(0, false));

        OrganizationPreview unsafe = *view.preview()->plan();
        unsafe.unsafeFileSystem = true;
        VerandelViewSeam::updatePreview(view, std::move(unsafe));
        QVERIFY(!model.tickable());
        QCOMPARE(model.refusal(), Wording::unsafeFileSystemText());
        QCOMPARE(model.refusal(), QStringLiteral("此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此这里的项目都不能整理。"));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.tickedCount(), 0);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, PreviewTableModel::TickColumn);
            QVERIFY(!index.data(PreviewTableModel::TickableRole).toBool());
            QVERIFY(!(model.flags(index) & Qt::ItemIsEditable));
            QVERIFY(!model.setData(index, true, PreviewTableModel::TickedRole));
            QVERIFY(!view.preview()->setTicked(row, true));
        }
        view.preview()->toggleAll();
        view.preview()->setFocused(QStringLiteral("note2.txt"));
        view.preview()->toggleFocusedTick();
        QCOMPARE(model.tickedCount(), 0);
        QVERIFY(view.preview()->tickedNames().empty());

        view.preview()->requestMove();
        QVERIFY(!view.preview()->hasPendingMove());
        view.apply();
        QVERIFY(!view.busy());
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("apply"), 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));

        view.scan();
        QVERIFY(waitIdle(view));
        QVERIFY(model.tickable());
        QVERIFY(model.refusal().isEmpty());
        QCOMPARE(model.tickedCount(), 3);
    }

    // The same from the scan on, of a folder on a real FUSE mount without an
    // exclusive rename; skipped where no such mount can be made.
    void aScanOfAFolderWhereNothingCanMoveSafelyTicksNothing()
    {
        const QString folder = makeFolder(QStringLiteral("fuse-plan"), 3);
        if (const QString why = mountWithoutExclusiveRename(folder); !why.isEmpty())
            QSKIP(qPrintable(why));
        const auto unmountAfterwards = qScopeGuard([&] { unmount(folder); });
        VerandelView view;
        CoreCalls calls(view);
        scanFolder(view, folder);
        PreviewTableModel& model = *view.preview()->model();
        QVERIFY(view.preview()->plan()->unsafeFileSystem);
        QCOMPARE(model.refusal(), Wording::unsafeFileSystemText());
        QCOMPARE(model.itemCount(), 3);
        QCOMPARE(model.tickedCount(), 0);
        view.preview()->toggleAll();
        QVERIFY(!view.preview()->setTicked(0, true));
        QCOMPARE(model.tickedCount(), 0);
        view.preview()->requestMove();
        QVERIFY(!view.preview()->hasPendingMove());
        view.apply();
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("apply"), 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
    }

    // The history's selected batch opens the list of its entries, each with
    // its category folder and where it is now; an undone batch too.
    void theSelectedBatchListsItsEntries()
    {
        const QString folder = makeFolder(QStringLiteral("entries"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        QVERIFY(QFile::rename(folder + QStringLiteral("/桌面分类/文档/note2.txt"), folder + QStringLiteral("/note2.txt")));
        view.setPage(VerandelPage::History);
        view.loadHistory();
        QVERIFY(waitIdle(view));
        view.history()->selectRow(0);
        QVERIFY(view.history()->hasSelection());
        view.showSelectedBatchEntries();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.sheet(), VerandelSheet::BatchEntries);
        const QVariantList entries = view.history()->entries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("note1.txt"));
        QCOMPARE(entries.at(0).toMap().value(QStringLiteral("reason")).toString(), QStringLiteral("桌面分类/文档 · 在分类文件夹中"));
        QCOMPARE(entries.at(1).toMap().value(QStringLiteral("reason")).toString(), QStringLiteral("桌面分类/文档 · 已回到原位置"));
    }

    // After a tidy, the banner offers to undo that very batch, through the
    // history's confirmation; a banner of anything else offers nothing.
    void theBannerUndoesTheTidyItTellsOf()
    {
        const QString folder = makeFolder(QStringLiteral("banner"), 2);
        VerandelView view;
        scanFolder(view, folder);
        QVERIFY(!view.outcome()->canUndo());
        view.apply();
        QVERIFY(waitIdle(view));
        QVERIFY(view.outcome()->canUndo());
        const Uuid batch = *view.outcome()->undoBatch();

        view.requestUndoOfLastTidy();
        QVERIFY(waitIdle(view));
        QVERIFY(batchOf(view, folder));
        QCOMPARE(batchOf(view, folder)->id, batch);
        QVERIFY(view.history()->hasPendingRestore());
        QCOMPARE(view.history()->pendingRestore()->id, batch);
        QCOMPARE(view.history()->pendingRestoreCount(), 2);
        view.confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(!view.outcome()->canUndo());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/note1.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));
    }

    // A notification's "查看" opens the history with its batch selected.
    void showBatchSelectsItOnTheHistory()
    {
        const QString folder = makeFolder(QStringLiteral("shown"), 1);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        const QString id = QString::fromStdString(view.outcome()->undoBatch()->text());
        VerandelView opened;
        opened.showBatch(id.toLower());
        QVERIFY(waitIdle(opened));
        QCOMPARE(opened.page(), VerandelPage::History);
        QCOMPARE(opened.history()->selection(), id);
        QVERIFY(opened.history()->selectedRow() >= 0);
        QVERIFY(opened.history()->hasSelectedBatch());
    }

    void aFailedScanShowsItsErrorAndKeepsThePreview()
    {
        const QString folder = makeFolder(QStringLiteral("scan-fails"), 2);
        VerandelView view;
        scanFolder(view, folder);
        const auto preview = view.preview()->plan();
        QVERIFY(QDir(folder).removeRecursively());
        view.scan();
        QVERIFY(waitIdle(view));
        // The folder could not be opened, and the banner says so in words.
        const Problem& problem = view.outcome()->problem();
        QCOMPARE(problem.code, ProblemCode::systemError);
        QCOMPARE(problem.step, ProblemStep::openFolder);
        QCOMPARE(problem.errorNumber, ENOENT);
        QCOMPARE(QFile::decodeName(problem.path.c_str()), folder);
        QCOMPARE(view.outcome()->notice(), ProblemText::shown(problem, {}));
        QVERIFY(view.outcome()->warning());
        QVERIFY(view.preview()->plan() == preview);
    }

    // Files in the journal folder that are not batches hide only themselves:
    // every batch is listed and can be undone, and the page names each file.
    void unreadableJournalFilesAreNamedAndBlockNothing()
    {
        const QString folder = makeFolder(QStringLiteral("unreadable-journal"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        const QString journal = view.journalFolder();
        writeFile(journal + QStringLiteral("/notes.json"), R"({"title": "my notes"})");
        writeFile(journal + QStringLiteral("/cut.json"), R"({"id":)");
        QVERIFY(QDir().mkpath(journal + QStringLiteral("/x.json")));

        loadHistory(view);
        QVERIFY2(view.outcome()->notice().isEmpty(), qPrintable(view.outcome()->notice()));
        const BatchSummary* batch = batchOf(view, folder);
        QVERIFY(batch);
        const QStringList lines = view.history()->unreadableText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith(QStringLiteral("有 3 个整理记录文件无法读取")), qPrintable(lines[0]));
        QVERIFY(lines[0].contains(QStringLiteral("~/.local/share/Verandel/History")));
        const QString shown = QStringLiteral("~/.local/share/Verandel/History/");
        QCOMPARE(lines[1], QStringLiteral("整理记录“%1cut.json”无法读取：内容不是有效的 JSON（第 7 个字节附近）。").arg(shown));
        QCOMPARE(lines[2], QStringLiteral("整理记录“%1notes.json”无法读取：缺少字段“id”。").arg(shown));
        QVERIFY2(lines[3].startsWith(QStringLiteral("读取文件“%1x.json”失败：").arg(shown)), qPrintable(lines[3]));

        view.history()->setSelection(QString::fromStdString(batch->id.text()));
        view.history()->requestRestore();
        view.confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(batchOf(view, folder)->isRestored);
        QCOMPARE(view.history()->unreadable().size(), size_t(3));

        QFile::remove(journal + QStringLiteral("/notes.json"));
        QFile::remove(journal + QStringLiteral("/cut.json"));
        QDir(journal + QStringLiteral("/x.json")).removeRecursively();
        loadHistory(view);
        QVERIFY(view.history()->unreadableText().isEmpty());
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
        view.apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        VerandelViewSeam::restore(view, *batchOf(view, folder));
        QVERIFY(waitIdle(view));

        QStringList operations;
        for (const auto& call : calls.calls) {
            operations << QString::fromStdString(call.operation);
            QVERIFY2(!call.onMainThread, call.operation.c_str());
        }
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
        std::atomic<bool> served = false;
        calls.then = [&](std::string_view) { served = servedWhileBusy.tryAcquire(1, workTimeout); };
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [&] {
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

    void thePreviewTableResetsOncePerPreviewAndTicksOneRow()
    {
        const QString folder = makeFolder(QStringLiteral("preview-table"), 2);
        QDir().mkpath(folder + QStringLiteral("/album"));
        writeFile(folder + QStringLiteral("/note1.txt"), QByteArray(2500, 'x'));
        VerandelView view;
        view.preview()->setIncludeFolders(true);
        PreviewTableModel& model = *view.preview()->model();
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        scanFolder(view, folder);
        QCOMPARE(resets.count(), 2); // chooseFolder drops the old preview, the scan installs the new one
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 5);

        const auto row = [&](const QString& name) {
            for (int r = 0; r < model.rowCount(); ++r) {
                if (model.index(r, 0).data(PreviewTableModel::NameRole).toString() == name)
                    return r;
            }
            return -1;
        };
        const QModelIndex album = model.index(row(QStringLiteral("album")), 0);
        const QModelIndex note = model.index(row(QStringLiteral("note1.txt")), 0);
        QCOMPARE(album.data(PreviewTableModel::SizeTextRole).toString(), QStringLiteral("—"));
        QCOMPARE(album.data(PreviewTableModel::IsDirectoryRole).toBool(), true);
        QCOMPARE(note.data(PreviewTableModel::SizeTextRole).toString(), Formatting::byteCount(2500));
        QCOMPARE(note.data(PreviewTableModel::ModifiedTextRole).toString(),
                 Formatting::date(QFileInfo(folder + QStringLiteral("/note1.txt")).lastModified()));
        QCOMPARE(note.data(PreviewTableModel::GroupRole).toString(),
                 QString::fromStdString(view.preview()->model()->items()[static_cast<size_t>(note.row())].group));
        QCOMPARE(note.data(PreviewTableModel::TickedRole).toBool(), true);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("名称"));

        resets.clear();
        changes.clear();
        QVERIFY(model.setData(note, false, PreviewTableModel::TickedRole));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.front().at(0).toModelIndex().row(), note.row());
        QCOMPARE(changes.front().at(1).toModelIndex().row(), note.row());
        QCOMPARE(changes.front().at(2).value<QList<int>>(), QList<int>{PreviewTableModel::TickedRole});
        QVERIFY(!isTicked(view, QStringLiteral("note1.txt")));
        QCOMPARE(note.data(PreviewTableModel::TickedRole).toBool(), false);
        QVERIFY(!view.preview()->model()->allTicked());

        view.preview()->toggleAll();
        QVERIFY(view.preview()->model()->allTicked());
        QCOMPARE(view.preview()->model()->tickedCount(), 3);
        view.preview()->toggleAll();
        QCOMPARE(view.preview()->model()->tickedCount(), 0);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(resets.count(), 0);
    }

    void aConflictingRowCannotBeTicked()
    {
        const QString folder = makeFolder(QStringLiteral("conflict-row"), 2);
        VerandelView view;
        scanFolder(view, folder);
        const QString category = QString::fromStdString(view.preview()->model()->items().front().group);
        QDir().mkpath(folder + QStringLiteral("/桌面分类/") + category);
        writeFile(folder + QStringLiteral("/桌面分类/") + category + QStringLiteral("/note1.txt"));
        view.scan();
        QVERIFY(waitIdle(view));

        PreviewTableModel& model = *view.preview()->model();
        const QModelIndex conflict = model.index(0, 0);
        QCOMPARE(conflict.data(PreviewTableModel::NameRole).toString(), QStringLiteral("note1.txt"));
        QVERIFY(conflict.data(PreviewTableModel::ConflictRole).toBool());
        QVERIFY(!conflict.data(PreviewTableModel::TickedRole).toBool());
        QVERIFY(!model.setData(conflict, true, PreviewTableModel::TickedRole));
        QVERIFY(!(model.flags(conflict) & Qt::ItemIsEditable));
        QCOMPARE(view.preview()->model()->movableCount(), 1);
        QCOMPARE(view.preview()->model()->skippedCount(), view.preview()->plan()->skipped + 1);
        QCOMPARE(view.preview()->model()->groupCount(), 1);
        QVERIFY(view.preview()->model()->allTicked());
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
        QVERIFY(view.preview()->setTicked(0, false));

        QSemaphore started;
        QSemaphore release;
        calls.then = [&](std::string_view) {
            started.release();
            release.acquire();
        };
        view.scan();
        QVERIFY(QTest::qWaitFor([&] { return started.tryAcquire(); }, workTimeout));
        QVERIFY(view.busy());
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
        QCOMPARE(changes.count() + pages.count() + rules.count() + toggles.count() + ticks.count(), 0);

        calls.then = nullptr;
        release.release();
        QVERIFY(waitIdle(view));
        // Only the scan that was running ran, of the folder that was on view.
        QCOMPARE(calls.count("preview"), 2);
        QCOMPARE(calls.count("history"), 0);
        QCOMPARE(QFile::decodeName(view.preview()->plan()->root.c_str()), folder);
    }

    void theMoveConfirmationNeedsATick()
    {
        const QString folder = makeFolder(QStringLiteral("confirm-needs-tick"), 1);
        VerandelView view;
        view.preview()->requestMove();
        QVERIFY(!view.preview()->hasPendingMove());
        scanFolder(view, folder);
        view.preview()->toggleAll();
        QCOMPARE(view.preview()->model()->tickedCount(), 0);
        view.preview()->requestMove();
        QVERIFY(!view.preview()->hasPendingMove());
        view.preview()->toggleAll();
        view.preview()->requestMove();
        QVERIFY(view.preview()->hasPendingMove());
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
        QCOMPARE(changes.count(), 3);
    }

    // Two journal files can carry one id (a copy put back beside its original):
    // the batch that can still be undone is the selected one.
    void theSelectedBatchIsTheFirstOfItsIdThatIsNotRestored()
    {
        const QString folder = makeFolder(QStringLiteral("same-id"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary applied = *batchOf(view, folder);
        const QString original = view.journalFolder() + QLatin1Char('/') + QString::fromStdString(applied.id.text());
        QFile originalFile(original + QStringLiteral(".json"));
        QVERIFY(originalFile.open(QIODevice::ReadOnly));
        QJsonObject copy = QJsonDocument::fromJson(originalFile.readAll()).object();
        copy[QStringLiteral("isRestored")] = true;
        copy[QStringLiteral("createdAt")] = copy[QStringLiteral("createdAt")].toDouble() + 60; // listed first
        writeFile(view.journalFolder() + QStringLiteral("/copy.json"), QJsonDocument(copy).toJson(QJsonDocument::Compact));
        loadHistory(view);
        QCOMPARE(view.history()->batches().front().isRestored, true);

        view.history()->setSelection(QString::fromStdString(applied.id.text()));
        QVERIFY(view.history()->hasSelectedBatch());
        QVERIFY(!view.history()->selectedBatch()->isRestored);
        QCOMPARE(view.history()->selectedBatch()->createdAt, applied.createdAt);
        QVERIFY(QFile::exists(original + QStringLiteral(".json")));
    }

    void anEntryOfTheRootFolderHasAPlainFileUrl_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::newRow("root folder") << "/" << "notes.txt" << "file:///notes.txt";
        QTest::newRow("home folder") << "/home/ann" << "a b.png" << "file:///home/ann/a%20b.png";
        QTest::newRow("trailing slash") << "/srv/share/" << "报告.pdf" << "file:///srv/share/%E6%8A%A5%E5%91%8A.pdf";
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
        QCOMPARE(entry.toLocalFile(), QDir(folder).filePath(name));
    }

    void theHistoryTableShowsTimeFolderAndStatus()
    {
        const QString folder = makeFolder(QStringLiteral("history-table"), 3);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary batch = *batchOf(view, folder);
        const QString batchFile = view.journalFolder() + QLatin1Char('/') + QString::fromStdString(batch.id.text())
            + QStringLiteral(".json");

        HistoryTableModel& model = *view.history()->model();
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        const auto rowOf = [&] {
            for (int r = 0; r < model.rowCount(); ++r) {
                if (model.index(r, 0).data(HistoryTableModel::IdRole).toString() == QString::fromStdString(batch.id.text()))
                    return model.index(r, 0);
            }
            return QModelIndex();
        };
        QCOMPARE(model.rowCount(), view.history()->count());
        QCOMPARE(rowOf().data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已移动 3 项"));
        QCOMPARE(rowOf().data(HistoryTableModel::RootTextRole).toString(), QStringLiteral("~/history-table"));
        QCOMPARE(rowOf().data(HistoryTableModel::TimeTextRole).toString(),
                 Formatting::dateTimeToTheSecond(Formatting::dateTimeFromSeconds(batch.createdAt)));

        // A run that stopped before recording its count.
        QFile file(batchFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray json = file.readAll();
        file.close();
        json.replace(QByteArray("\"moved\":3"), QByteArray("\"moved\":null"));
        writeFile(batchFile, json);
        loadHistory(view);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(rowOf().data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("可恢复批次"));

        VerandelViewSeam::restore(view, batch);
        QVERIFY(waitIdle(view));
        QCOMPARE(rowOf().data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已撤销"));
        QVERIFY(rowOf().data(HistoryTableModel::IsRestoredRole).toBool());
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("状态"));
    }

    // A batch whose rest was deleted: the undo puts back what it can; the
    // history then says what became of it and what the person can do, offers
    // no undo, and closes it on confirmation, which moves nothing.
    void aBatchAnUndoCannotFinishIsToldAndCanBeClosed()
    {
        const QString folder = makeFolder(QStringLiteral("unfinished"), 3);
        VerandelView view;
        scanFolder(view, folder);
        view.apply();
        QVERIFY(waitIdle(view));
        QVERIFY(QFile::remove(folder + QStringLiteral("/桌面分类/文档/note3.txt")));
        loadHistory(view);
        const BatchSummary batch = *batchOf(view, folder);
        const QString id = QString::fromStdString(batch.id.text());
        view.history()->setSelection(id);
        // Two entries are still to be put back: an undo, and nothing to close.
        QVERIFY(view.history()->hasSelectedBatch());
        QVERIFY(!view.history()->canCloseSelection());
        QVERIFY(view.history()->selectionNote().isEmpty());

        view.history()->requestRestore();
        view.confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项，有 1 项需要处理。"));
        QCOMPARE(view.history()->selection(), id);
        const QModelIndex row = view.history()->model()->index(view.history()->selectedRow(), 0);
        QCOMPARE(row.data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已撤销 2 项，1 项找不到"));
        QVERIFY(view.history()->model()->statusColumnTexts().contains(QStringLiteral("已撤销 2 项，1 项找不到")));
        QVERIFY(!view.history()->hasSelectedBatch());
        QVERIFY(view.history()->canCloseSelection());
        QVERIFY2(view.history()->selectionNote().startsWith(QStringLiteral("这批整理有 1 项找不到了")),
                 qPrintable(view.history()->selectionNote()));
        // No category folder is left empty behind it.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));

        // A closing confirms the batch it was asked for: another selection (a
        // notification's "查看" of another run, say) or a reload closes the question.
        view.history()->requestClose();
        QVERIFY(view.history()->hasPendingClose());
        view.history()->setSelection(QString());
        QVERIFY(!view.history()->hasPendingClose());
        view.history()->setSelection(id);
        view.history()->requestClose();
        loadHistory(view);
        QVERIFY(!view.history()->hasPendingClose());
        view.history()->setSelection(id);

        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QSignalSpy pending(view.history(), &HistoryState::pendingCloseChanged);
        view.history()->requestClose();
        QVERIFY(view.history()->hasPendingClose());
        QCOMPARE(view.history()->pendingCloseCount(), 1);
        view.confirmClose();
        view.history()->dismissClose();
        QVERIFY(waitIdle(view));
        QCOMPARE(pending.count(), 2);
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已关闭这批整理：剩下的项目不再恢复。没有移动或删除任何文件。"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QFile file(view.journalFolder() + QLatin1Char('/') + id + QStringLiteral(".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(R"("isClosed":true)"));

        const QModelIndex closed = view.history()->model()->index(view.history()->selectedRow(), 0);
        QCOMPARE(closed.data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已撤销 2 项，1 项不再恢复"));
        QVERIFY(!view.history()->canCloseSelection());
        QVERIFY(!view.history()->hasSelectedBatch());
        QVERIFY(view.history()->selectionNote().startsWith(QStringLiteral("这批整理已关闭")));
        // Closed, it is asked nothing more.
        view.history()->requestClose();
        QVERIFY(!view.history()->hasPendingClose());
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    VerandelViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "VerandelViewTest.moc"
