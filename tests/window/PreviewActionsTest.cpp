// The preview's actions against real folders, real files and the real journal
// in a temporary home: scans and tidies, the order of their steps, the banner
// texts and the preview's table.

#include "HomeFiles.hpp"
#include "JournalLockHolder.hpp"
#include "LogRecorder.hpp"
#include "TemporaryHome.hpp"
#include "ViewFixtures.hpp"
#include "ViewWaits.hpp"
#include "WindowParts.hpp"
#include "Background.hpp"
#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>

using namespace verandel;
using namespace verandel::test;

namespace {

constexpr int workTimeout = 60000;

// Unmounts as root can, else as FUSE lets its user (fuse3's helper, then fuse's).
void unmount(const QString& folder)
{
    // MNT_DETACH, like -z below, detaches lazily: the mount leaves the tree at once even while
    // something still holds a file in it open, so the cleanup is not turned down as busy.
    if (::umount2(QFile::encodeName(folder).constData(), MNT_DETACH) == 0)
        return;
    const QStringList arguments{QStringLiteral("-u"), QStringLiteral("-z"), folder};
    // execute() gives a negative number when the helper cannot be started and its exit code
    // otherwise, so a missing fusermount3 and a failing one both lead to the older helper.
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
    // bindfs goes to the background once its mount is up, so the process waited for here ends
    // early and its exit code tells how the mounting went; -1 waits without a limit.
    bindfs.waitForFinished(-1);
    if (bindfs.exitStatus() != QProcess::NormalExit || bindfs.exitCode() != 0)
        return QStringLiteral("bindfs could not mount, no FUSE here? ") + QString::fromLocal8Bit(bindfs.readAllStandardError());
    struct statfs fileSystem{};
    // A clean exit alone is not enough: the file system now found at the path must be of FUSE's
    // type. Otherwise the test would run on the plain folder underneath, where nothing is refused.
    if (::statfs(QFile::encodeName(folder).constData(), &fileSystem) != 0 || fileSystem.f_type != 0x65735546) {
        unmount(folder);
        return QStringLiteral("bindfs exited without a FUSE mount");
    }
    // A newer FUSE may have the exclusive rename; then nothing here refuses it.
    writeFile(folder + QStringLiteral("/.probe"));
    // The target name is free, so a refusal comes from the flag and not from a name already taken.
    const int renamed = ::renameat2(AT_FDCWD, QFile::encodeName(folder + QStringLiteral("/.probe")).constData(), AT_FDCWD,
                                    QFile::encodeName(folder + QStringLiteral("/.probed")).constData(), RENAME_NOREPLACE);
    // The file bears one of the two names, depending on the rename, so both are removed. A
    // leftover would turn up as a fourth entry in the test that counts three, hidden ones
    // included.
    QFile::remove(folder + QStringLiteral("/.probe"));
    QFile::remove(folder + QStringLiteral("/.probed"));
    if (renamed == 0) {
        unmount(folder);
        return QStringLiteral("this bindfs has the exclusive rename");
    }
    return {};
}

} // namespace

// Qt Test runs the private slots one after another in one process and one temporary home, and
// feeds a slot the rows of its namesake ending in _data. Scans and tidies end later than the call
// that starts them, so a test starts one, waits until the view or the runner is idle, and only
// then compares. CoreCalls counts the operations that reached the core, which tells a request that
// was dropped from one that ran.
class PreviewActionsTest : public QObject {
    Q_OBJECT

private slots:
    // The preview alone, given a runner and a folder: its scan reads the
    // folder a link leads to and puts it in the link's place; its tidy moves
    // the ticked entries, says which batch it wrote, and is over with the
    // runner idle, its follow-up scan installed.
    void aPreviewScansAndTidiesOnItsOwn()
    {
        const QString folder = makeFolder(QStringLiteral("alone"), 3);
        const QString link = QDir::homePath() + QStringLiteral("/alone-link");
        QVERIFY(QFile::link(folder, link));
        WindowParts parts(QUrl::fromLocalFile(link));
        QSignalSpy folders(&parts.folder, &FolderOnView::changed);
        QSignalSpy scans(&parts.preview, &PreviewState::scanFinished);
        parts.preview.scan();
        // The runner is busy as soon as scan() returns. The wait below relies on it: were the work
        // to start later, the wait could end before it began.
        QVERIFY(parts.runner.busy());
        QVERIFY(waitIdle(parts.runner));
        QCOMPARE(scans.count(), 1);
        QCOMPARE(parts.folder.url(), QUrl::fromLocalFile(folder));
        QCOMPARE(folders.count(), 1);
        QCOMPARE(names(parts.preview.tickedNames()), movableNames(parts.preview));
        QCOMPARE(parts.preview.model()->itemCount(), 3);

        // Unticking the third of three rows leaves two to move, hence the notice of 2 entries and
        // the single item that the follow-up scan finds.
        QVERIFY(parts.preview.setTicked(2, false));
        QSignalSpy tidied(&parts.preview, &PreviewState::tidied);
        QList<bool> busyWhenOver;
        connect(&parts.preview, &PreviewState::tidyFinished, this, [&] { busyWhenOver << parts.runner.busy(); });
        parts.preview.apply();
        QVERIFY(waitIdle(parts.runner));
        // One comparison checks two things: the list's length, that the signal came once, and its
        // value, that the runner was already idle when it came.
        QCOMPARE(busyWhenOver, QList<bool>{false});
        QCOMPARE(parts.outcome.notice(), QStringLiteral("已移动 2 项。"));
        QCOMPARE(tidied.count(), 1);
        QCOMPARE(tidied.front().front().toString(), QString::fromStdString(parts.outcome.undoBatch()->text()));
        QCOMPARE(parts.preview.model()->itemCount(), 1);
        // Still the one from the first scan: the follow-up scan of a tidy fills the table, as the
        // item count above shows, but does not emit scanFinished.
        QCOMPARE(scans.count(), 1);
        QFile::remove(link);
    }
    // The second request comes while the first scan still runs and starts nothing: the core's
    // count goes from 1 to 2, not 3, and busy changes twice, once on and once off.
    void twoQuickScansStartOne()
    {
        const QString folder = makeFolder(QStringLiteral("two-scans"), 3);
        VerandelView view;
        CoreCalls calls(view);
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("preview"), 1);

        QSignalSpy busy(&view, &VerandelView::busyChanged);
        view.preview()->scan();
        view.preview()->scan();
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

    // With a plan on view, a changed rule or toggle costs exactly one more scan, which starts
    // afresh with every movable entry ticked and no focus. Without a plan the change is only a
    // setting and no scan runs.
    void aChangeOfRuleOrToggleScansOnlyWithAPreview()
    {
        QFETCH(bool, withPreview);
        QFETCH(bool, changeRule);
        // One entry already sits in its category folder: it conflicts and is never ticked.
        const QString folder = makeFolder(QStringLiteral("rule-change"), 3);
        // This folder is listed only when folders are included, which is what makes the toggle's
        // effect visible in the item count.
        QDir().mkpath(folder + QStringLiteral("/sub"));
        VerandelView view;
        CoreCalls calls(view);
        scanFolder(view, folder);
        // The group's name is taken from a first scan, so the file planted below lies exactly
        // where the plan would move note1.txt, whatever the category is called.
        const QString category = QString::fromStdString(view.preview()->model()->items().front().group);
        QDir().mkpath(folder + QStringLiteral("/桌面分类/") + category);
        writeFile(folder + QStringLiteral("/桌面分类/") + category + QStringLiteral("/note1.txt"));
        if (withPreview) {
            scanFolder(view, folder);
            // A tick taken away and a focus set by hand, so that the checks after the change can
            // see both being reset.
            QVERIFY(view.preview()->setTicked(1, false));
            view.preview()->setFocused(QStringLiteral("note2.txt"));
        } else {
            view.chooseFolder(QUrl::fromLocalFile(folder));
            QVERIFY(waitIdle(view));
            // Choosing a folder that does not exist leaves the view without a plan, the state the
            // two rows without a preview need.
            view.chooseFolder(QUrl::fromLocalFile(folder + QStringLiteral("/missing")));
            QVERIFY(waitIdle(view));
            QVERIFY(!view.preview()->hasPlan());
        }
        // Taken after the preparations, since these scan too, and a different number of times in
        // each branch.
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
            // A changed rule still lists the three notes; including folders adds sub and makes
            // four. The category folder itself is not listed, or there would be one more.
            QCOMPARE(view.preview()->model()->items().size(), size_t(changeRule ? 3 : 4));
            // Checked for the toggle alone: the planted file lies in the folder of the first
            // scan's rule, and grouping by month leads elsewhere.
            if (!changeRule)
                QVERIFY(!isTicked(view, QStringLiteral("note1.txt")));
        }
    }

    void anApplyComposesItsOutcomeAndScansAgain_data()
    {
        QTest::addColumn<int>("deletedAfterScan");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("warning");
        QTest::newRow("five entries without trouble") << 0 << QStringLiteral("已移动 5 项。") << false;
        QTest::newRow("five entries, two gone") << 2 << QStringLiteral("已移动 3 项，有 2 项需要处理。") << true;
    }

    // Traced for the second row: of six files five are ticked, two of those vanish, so 3 move and
    // 2 become issues. In both rows only note6.txt is left in the folder for the follow-up scan.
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
        // The files go after the plan was made, so the plan still names them and the tidy itself
        // has to notice. It reports each as a changed entry and carries on with the others.
        for (int i = 1; i <= deletedAfterScan; ++i)
            QVERIFY(QFile::remove(folder + QStringLiteral("/note%1.txt").arg(i)));

        view.preview()->apply();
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
        // Made after the first scan, so the one preview counted below is the follow-up scan.
        CoreCalls calls(view);
        // Right after the moves, the folder goes away: the rescan cannot open it.
        calls.then = [&](std::string_view operation) {
            if (operation == "preview")
                QDir().rename(folder, folder + QStringLiteral("-gone"));
        };
        const LogRecorder log;
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("apply"), 1);
        QCOMPARE(calls.count("preview"), 1);
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已移动 5 项。"));
        // The failure the banner does not show is in the log.
        const QStringList warnings = log.warnings("verandel.window");
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().startsWith(QStringLiteral("the scan after a tidy failed: ")), qPrintable(warnings.front()));
        QVERIFY(!view.outcome()->warning());
        // The old plan is not kept here, unlike after a failed scan that was asked for directly:
        // it would list entries that have already been moved.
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
        // Optional, so that the lock can be let go in the middle of the test, before the scan and
        // the history that follow.
        std::optional<test::JournalLockHolder> holder;
        if (journalLocked) {
            holder.emplace(view.journalFolder());
            QVERIFY(holder->locked());
        }

        view.preview()->apply();
        QVERIFY(waitIdle(view));
        QCOMPARE(busyWhenOver, QList<bool>{false});
        // With the journal locked the tidy leaves nothing to undo and ends in a warning; without
        // the lock it is the other way round.
        QCOMPARE(view.outcome()->canUndo(), !journalLocked);
        QCOMPARE(view.outcome()->warning(), journalLocked);
        holder.reset();
        view.preview()->scan();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        // The scan and the loading of the history since then have added nothing: the signal
        // belongs to tidies alone.
        QCOMPARE(busyWhenOver.size(), 1);
    }

    // A failed scan reports which step failed, on which path and with which error number, and
    // leaves the plan on view untouched.
    void aFailedScanShowsItsErrorAndKeepsThePreview()
    {
        const QString folder = makeFolder(QStringLiteral("scan-fails"), 2);
        VerandelView view;
        scanFolder(view, folder);
        const auto preview = view.preview()->plan();
        QVERIFY(QDir(folder).removeRecursively());
        view.preview()->scan();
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

    // The table is filled by a reset, but a change of ticks must reach it as dataChanged: a reset
    // would make an attached table build all its rows anew.
    void thePreviewTableResetsOncePerPreviewAndTicksOneRow()
    {
        const QString folder = makeFolder(QStringLiteral("preview-table"), 2);
        QDir().mkpath(folder + QStringLiteral("/album"));
        writeFile(folder + QStringLiteral("/note1.txt"), QByteArray(2500, 'x'));
        VerandelView view;
        view.preview()->setIncludeFolders(true);
        // The same model object is refilled by each scan, so this reference and the two spies stay
        // good throughout the test.
        PreviewTableModel& model = *view.preview()->model();
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        scanFolder(view, folder);
        QCOMPARE(resets.count(), 2); // chooseFolder drops the old preview, the scan installs the new one
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 5);

        // Rows are looked up by name, so the test does not depend on where the folder is sorted
        // among the files. A missing name gives -1, hence an invalid index with empty data, and
        // the comparisons below fail.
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

        // While a row is unticked this ticks them all, from 2 to 3; with all ticked the second
        // call clears them, from 3 to 0.
        view.preview()->toggleAll();
        QVERIFY(view.preview()->model()->allTicked());
        QCOMPARE(view.preview()->model()->tickedCount(), 3);
        view.preview()->toggleAll();
        QCOMPARE(view.preview()->model()->tickedCount(), 0);
        // One change from setData and one from each toggleAll: a toggle of all rows is announced
        // in a single signal, not row by row.
        QCOMPARE(changes.count(), 3);
        QCOMPARE(resets.count(), 0);
    }

    // The conflict comes from a file of the same name already in the category folder. Its row
    // stays listed but refuses a tick, and counts as skipped rather than movable.
    void aConflictingRowCannotBeTicked()
    {
        const QString folder = makeFolder(QStringLiteral("conflict-row"), 2);
        VerandelView view;
        scanFolder(view, folder);
        const QString category = QString::fromStdString(view.preview()->model()->items().front().group);
        QDir().mkpath(folder + QStringLiteral("/桌面分类/") + category);
        writeFile(folder + QStringLiteral("/桌面分类/") + category + QStringLiteral("/note1.txt"));
        view.preview()->scan();
        QVERIFY(waitIdle(view));

        PreviewTableModel& model = *view.preview()->model();
        const QModelIndex conflict = model.index(0, 0);
        QCOMPARE(conflict.data(PreviewTableModel::NameRole).toString(), QStringLiteral("note1.txt"));
        QVERIFY(conflict.data(PreviewTableModel::ConflictRole).toBool());
        QVERIFY(!conflict.data(PreviewTableModel::TickedRole).toBool());
        QVERIFY(!model.setData(conflict, true, PreviewTableModel::TickedRole));
        QVERIFY(!(model.flags(conflict) & Qt::ItemIsEditable));
        QCOMPARE(view.preview()->model()->movableCount(), 1);
        // The plan's own count covers what it left out of the list; the conflicting row is listed,
        // so the model adds it, here one.
        QCOMPARE(view.preview()->model()->skippedCount(), view.preview()->plan()->skipped + 1);
        QCOMPARE(view.preview()->model()->groupCount(), 1);
        // Only movable rows matter for this: note2.txt is ticked, and the conflicting row does not
        // keep the answer from being yes.
        QVERIFY(view.preview()->model()->allTicked());
    }

    // The request is refused before any scan and again with nothing ticked. A fresh scan ticks its
    // only entry, so the first toggleAll clears it and the second sets it again.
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
        // A tick taken away by hand, to show at the end that the new scan ticks all three again,
        // this row included.
        QVERIFY(view.preview()->setTicked(0, false));

        OrganizationPreview unsafe = *view.preview()->plan();
        unsafe.unsafeFileSystem = true;
        // The seam installs a copy of the scanned plan that differs only in the flag, so the test
        // runs on any file system and the refusals that follow stem from the flag alone.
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
        // The ways that name no row must be refused as well: ticking all, and the tick of the
        // focused row.
        view.preview()->toggleAll();
        view.preview()->setFocused(QStringLiteral("note2.txt"));
        view.preview()->toggleFocusedTick();
        QCOMPARE(model.tickedCount(), 0);
        QVERIFY(view.preview()->tickedNames().empty());

        view.preview()->requestMove();
        QVERIFY(!view.preview()->hasPendingMove());
        view.preview()->apply();
        // Checked before any waiting: apply() returned without starting work, not merely with work
        // that moved nothing.
        QVERIFY(!view.busy());
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("apply"), 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 3);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));

        view.preview()->scan();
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
        // Set only once the mount exists. It also runs when a check fails, since those macros
        // return from the function, and, being declared before the view, after the view is gone.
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
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        QCOMPARE(calls.count("apply"), 0);
        // Folders and hidden entries count too, so three means that the notes are still there and
        // that no category folder was made.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
    }
};

// The temporary home comes first, so it is in place before the application and the tests look up
// any path, and it is taken down last, after both are gone.
int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    PreviewActionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreviewActionsTest.moc"
