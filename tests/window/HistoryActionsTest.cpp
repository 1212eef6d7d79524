// The history's actions against real folders, real files and the real journal
// in a temporary home: reading the journal, undoing, closing and looking into
// a batch, the banner texts and the history's table.

#include "HomeFiles.hpp"
#include "JournalLockHolder.hpp"
#include "TemporaryHome.hpp"
#include "ViewFixtures.hpp"
#include "ViewWaits.hpp"
#include "WindowParts.hpp"
#include "Background.hpp"
#include "Formatting.hpp"
#include "VerandelView.hpp"
#include "VerandelViewSeam.hpp"

#include <verandel/FindEntries.hpp>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <cerrno>
#include <string>

using namespace verandel;
using namespace verandel::test;

namespace {

// In milliseconds, for the waits that can't use waitIdle because a hook is holding the runner.
// qWaitFor keeps handling events meanwhile, so results sent to the main thread still arrive.
constexpr int workTimeout = 60000;

} // namespace

// The slots run in one process, one after another, against a single journal, so a test finds
// batches of the earlier ones there. Hence a test makes a folder of its own name and looks its
// batch up by that folder with batchOf. Work runs on a runner: an action is followed by waitIdle
// before its outcome, history or files are checked. A test that changes the journal by hand either
// puts it back or leaves something the later tests can live with.
class HistoryActionsTest : public QObject {
    Q_OBJECT

private slots:
    // The history alone, given a runner: it reads the journal, undoes the
    // selected batch once confirmed and says it did, then reads it again.
    void aHistoryReadsAndUndoesOnItsOwn()
    {
        // The number is how many files the folder gets, named note1.txt, note2.txt and so on. The
        // counts in the banners and status texts below follow from it.
        const QString folder = makeFolder(QStringLiteral("history-alone"), 2);
        WindowParts parts(QUrl::fromLocalFile(folder));
        // The history shares the runner of the parts, so waiting for that runner covers its work
        // too, and what it has to say lands in parts.outcome.
        HistoryState history(&parts.runner);
        CoreCalls calls(parts.runner);
        parts.preview.scan();
        QVERIFY(waitIdle(parts.runner));
        parts.preview.apply();
        QVERIFY(waitIdle(parts.runner));

        history.load();
        QVERIFY(waitIdle(parts.runner));
        // Null when the history lists no batch for the folder, so it is checked before use. It is
        // asked for again after the undo, because the history has been read anew by then.
        const BatchSummary* batch = batchOf(history, folder);
        QVERIFY(batch);
        history.setSelection(QString::fromStdString(batch->id.text()));
        QSignalSpy restored(&history, &HistoryState::restored);
        history.requestRestore();
        history.confirmRestore();
        // Dismissing right after confirming must not call back the undo: the question closes,
        // while the confirmed work goes on and the files still return.
        history.dismissRestore();
        QVERIFY(waitIdle(parts.runner));
        QCOMPARE(restored.count(), 1);
        QCOMPARE(parts.outcome.notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(batchOf(history, folder)->isRestored);
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
        // One read is from load() and one follows the undo. The counting began before the tidy, so
        // this also shows that the tidy itself reads no history here.
        QCOMPARE(calls.count("history"), 2);
    }

    // After a tidy the history opens on the run just made, selected, its undo
    // at hand, in the place of an older batch selected before, undone or not.
    // A tidy that wrote no batch leaves the selection as it was.
    void theHistoryOpensOnTheRunJustMade()
    {
        const QString folder = makeFolder(QStringLiteral("just-made"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        view.setPage(VerandelPage::History);
        QVERIFY(waitIdle(view));
        const QString first = QString::fromStdString(batchOf(view, folder)->id.text());
        // Nothing in the test has chosen a batch so far; the selection comes from the tidy and the
        // opening of the page.
        QCOMPARE(view.history()->selection(), first);
        QVERIFY(view.history()->hasSelectedBatch());
        view.history()->requestRestore();
        view.history()->confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.history()->selection(), first);
        // A selection and a selected batch are two things: the id stays selected after the undo,
        // but hasSelectedBatch() is false once the batch has nothing left to undo.
        QVERIFY(!view.history()->hasSelectedBatch());

        view.setPage(VerandelPage::Preview);
        // The undo has put the two files back, so the same folder can be tidied once more. That
        // makes a second batch with an id of its own, while the undone one is still the selection.
        view.preview()->scan();
        QVERIFY(waitIdle(view));
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        const QString second = QString::fromStdString(view.outcome()->undoBatch()->text());
        QVERIFY(second != first);
        view.setPage(VerandelPage::History);
        QVERIFY(waitIdle(view));
        QCOMPARE(view.history()->selection(), second);
        // The newest batch is listed first, so the run just made is at row 0.
        QCOMPARE(view.history()->selectedRow(), 0);
        QVERIFY(view.history()->hasSelectedBatch());
        QCOMPARE(view.history()->selectedBatch()->count, int64_t(2));

        // A tidy the journal refuses writes nothing; the selection stays.
        view.setPage(VerandelPage::Preview);
        // The other files are in their category folder by now; a new one gives the next tidy
        // something to move, so that it gets as far as the journal.
        writeFile(folder + QStringLiteral("/late.txt"));
        view.preview()->scan();
        QVERIFY(waitIdle(view));
        {
            // The journal's lock is held just for this block. The wait has to be inside it:
            // apply() returns before the work is done, and a lock let go too early could let the
            // tidy through.
            const test::JournalLockHolder holder(view.journalFolder());
            QVERIFY(holder.locked());
            view.preview()->apply();
            QVERIFY(waitIdle(view));
        }
        QVERIFY(view.outcome()->warning());
        QCOMPARE(view.history()->selection(), second);
    }
    // The first undo goes the person's way, through the question. The second is started directly
    // with the same batch, and must end in a plain notice with no warning and no issues, as
    // nothing went wrong.
    void restoringABatchTwiceShowsNothingMovedTheSecondTime()
    {
        const QString folder = makeFolder(QStringLiteral("restore-twice"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        // A copy and not the pointer, since the batch is handed to a second undo after the history
        // has been read again.
        const BatchSummary batch = *batchOf(view, folder);
        view.history()->setSelection(QString::fromStdString(batch.id.text()));
        QVERIFY(view.history()->hasSelectedBatch());

        view.history()->requestRestore();
        QVERIFY(view.history()->hasPendingRestore());
        QCOMPARE(view.history()->pendingRestoreCount(), 2);
        view.history()->confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(!view.outcome()->warning());
        QVERIFY(!view.preview()->hasPlan());
        QVERIFY(batchOf(view, folder)->isRestored);
        QVERIFY(!view.history()->hasSelectedBatch());
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

        // The history offers no undo for a restored batch, as checked above, so requestRestore()
        // can't lead here; the seam starts the undo without the question.
        VerandelViewSeam::restore(view, batch);
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("这次整理已经撤销。"));
        QVERIFY(!view.outcome()->warning());
        QVERIFY(view.outcome()->issues().empty());
    }

    // An undo is two steps on the runner, the restore and then a read of the history. Here the
    // restore succeeds in part and the read fails, so the banner must tell of the failed read,
    // while the issue the restore found and the list shown before both stay.
    void aFailedHistoryReadAfterARestoreReplacesTheBannerButKeepsTheIssues()
    {
        const QString folder = makeFolder(QStringLiteral("restore-read-fails"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary batch = *batchOf(view, folder);
        // The list as it was before the undo, kept to compare with what is shown after the failed
        // read.
        const auto history = view.history()->batches();
        // A different file now holds one entry's old name: restore reports it.
        writeFile(folder + QStringLiteral("/note1.txt"), "another");

        CoreCalls calls(view);
        // The journal folder is a file while the history is read.
        const QString journal = view.journalFolder();
        const QString away = journal + QStringLiteral(".away");
        // The hook lets the restore pass untouched, as that needs the journal, and acts when the
        // history is about to be read. The file is written only if the folder was moved away, for
        // it takes the folder's very name.
        calls.then = [&](std::string_view operation) {
            if (operation == "history" && QDir().rename(journal, away))
                writeFile(journal, "not a folder");
        };
        VerandelViewSeam::restore(view, batch);
        QVERIFY(waitIdle(view));
        // The file must go before the folder can take its name back. The journal has to be whole
        // again here, both for the tests that follow and for the batches it holds.
        QVERIFY(QFile::remove(journal));
        QVERIFY(QDir().rename(away, journal));

        QCOMPARE(calls.count("restore"), 1);
        // A single read means the failed one isn't tried again, and that the hook swapped the
        // folder just once.
        QCOMPARE(calls.count("history"), 1);
        QVERIFY(!view.outcome()->notice().isEmpty());
        QVERIFY(!view.outcome()->notice().startsWith(QStringLiteral("已恢复")));
        // The journal folder, a file now, cannot be made as a folder.
        QCOMPARE(view.outcome()->problem().code, ProblemCode::systemError);
        QCOMPARE(view.outcome()->problem().step, ProblemStep::createFolder);
        QCOMPARE(view.outcome()->problem().errorNumber, ENOTDIR);
        QCOMPARE(QFile::decodeName(view.outcome()->problem().path.c_str()), journal);
        QVERIFY(view.outcome()->warning());
        // Of the two entries, note1.txt finds its old name taken and stays where it is, which
        // gives the one issue; note2.txt has no such obstacle.
        QCOMPARE(view.outcome()->issues().size(), size_t(1));
        QCOMPARE(QString::fromStdString(view.outcome()->issues().front().name), QStringLiteral("note1.txt"));
        QCOMPARE(view.outcome()->issues().front().problem.code, ProblemCode::nameTaken);
        // The list equals the one from before the undo, even though the undo has changed the
        // batch: a failed read leaves the old list standing and does not empty it.
        QVERIFY(view.history()->batches() == history);
        QVERIFY(!view.preview()->hasPlan());
    }

    // The history's selected batch opens the list of its entries, each with
    // its category folder and where it is now; an undone batch too.
    void theSelectedBatchListsItsEntries()
    {
        const QString folder = makeFolder(QStringLiteral("entries"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        // Moved back by hand, with no undo, so the journal knows nothing of it. That the entry
        // reads as back below shows that its place is looked up on the disk.
        QVERIFY(QFile::rename(folder + QStringLiteral("/桌面分类/文档/note2.txt"), folder + QStringLiteral("/note2.txt")));
        view.setPage(VerandelPage::History);
        view.history()->load();
        QVERIFY(waitIdle(view));
        // Row 0 is the newest batch, here the one this test has just made.
        view.history()->selectRow(0);
        QVERIFY(view.history()->hasSelection());
        view.history()->showSelectedEntries();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.sheet(), VerandelSheet::BatchEntries);
        const QVariantList entries = view.history()->entries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).toMap().value(QStringLiteral("name")).toString(), QStringLiteral("note1.txt"));
        // The reason joins the category folder and the present place with a dot between them. Both
        // entries share the folder, and differ in the place.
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
        // A scan moves nothing and writes no batch, so there is nothing to undo yet.
        QVERIFY(!view.outcome()->canUndo());
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        QVERIFY(view.outcome()->canUndo());
        // Taken by value now, because the undo's own banner replaces this one and carries no
        // batch.
        const Uuid batch = *view.outcome()->undoBatch();

        // The history has not been loaded in this test. The request reads it first and then opens
        // the question, so the wait must come before the pending batch is looked at.
        view.history()->requestUndoOfLastTidy();
        QVERIFY(waitIdle(view));
        QVERIFY(batchOf(view, folder));
        QCOMPARE(batchOf(view, folder)->id, batch);
        QVERIFY(view.history()->hasPendingRestore());
        QCOMPARE(view.history()->pendingRestore()->id, batch);
        QCOMPARE(view.history()->pendingRestoreCount(), 2);
        view.history()->confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(!view.outcome()->canUndo());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/note1.txt")));
        // The category folder is gone as well: once the undo has taken out the last entry, the
        // emptied folder is removed.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));
    }

    // The banner's undo opens its confirmation once its own batch is looked
    // up, before the other batches still in their category folders are.
    void theBannersUndoWaitsOnlyForItsOwnBatch()
    {
        const QString older = makeFolder(QStringLiteral("banner-older"), 2);
        VerandelView view;
        scanFolder(view, older);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        const QString folder = makeFolder(QStringLiteral("banner-newer"), 2);
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        const Uuid batch = *view.outcome()->undoBatch();
        // With one of the two files deleted, the looked-up figures differ from what the journal
        // alone would give, so the check of the progress below can tell the two apart.
        QVERIFY(QFile::remove(folder + QStringLiteral("/桌面分类/文档/note2.txt")));

        CoreCalls calls(view);
        QSemaphore entered, gate;
        // A lookup stops here on the runner until the gate opens. The first semaphore tells the
        // test that a lookup has got this far, the second holds it there.
        calls.then = [&](std::string_view operation) {
            if (operation == "lookup") {
                entered.release();
                gate.acquire();
            }
        };
        view.history()->requestUndoOfLastTidy();
        // The gate is still shut, so the question has to open without any held lookup finishing.
        // If it waited for the other batches, this would run into the timeout.
        QVERIFY(QTest::qWaitFor([&] { return view.history()->hasPendingRestore(); }, workTimeout));
        QVERIFY(QTest::qWaitFor([&] { return entered.available() > 0; }, workTimeout));
        QVERIFY(view.busy());
        QCOMPARE(view.history()->pendingRestore()->id, batch);
        // The figures are those already back, those in the category folder and those missing. Two
        // files were moved and note2.txt was deleted, which gives 0, 1 and 1.
        QCOMPARE(view.history()->pendingRestore()->progress, (BatchProgress{0, 1, 1, false}));
        QVERIFY(view.history()->lookingUp());
        // One permit is used up by each lookup, and the shared journal holds batches of other
        // tests too. A single permit could free the first lookup and leave the next one waiting,
        // so there are plenty.
        gate.release(1000);
        // The runner must be idle before the test returns, since the hook uses semaphores that
        // live on this function's stack.
        QVERIFY(waitIdle(view));
        QVERIFY(!view.history()->lookingUp());
        // Filling in the rest of the history leaves the open question and its batch as they were.
        QCOMPARE(view.history()->pendingRestore()->id, batch);
        QCOMPARE(view.history()->selection(), QString::fromStdString(batch.text()));
        view.history()->dismissRestore();
    }

    // Files in the journal folder that are not batches hide only themselves:
    // every batch is listed and can be undone, and the page names each file.
    void unreadableJournalFilesAreNamedAndBlockNothing()
    {
        const QString folder = makeFolder(QStringLiteral("unreadable-journal"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        const QString journal = view.journalFolder();
        // Three ways to be unreadable: valid JSON without the fields of a batch, JSON that is cut
        // off, and below them a folder bearing the name of a journal file.
        writeFile(journal + QStringLiteral("/notes.json"), R"({"title": "my notes"})");
        writeFile(journal + QStringLiteral("/cut.json"), R"({"id":)");
        QVERIFY(QDir().mkpath(journal + QStringLiteral("/x.json")));

        loadHistory(view);
        QVERIFY2(view.outcome()->notice().isEmpty(), qPrintable(view.outcome()->notice()));
        const BatchSummary* batch = batchOf(view, folder);
        QVERIFY(batch);
        const QStringList lines = view.history()->unreadableText().split(QLatin1Char('\n'));
        // One heading line and one line for each of the three files, listed by name: cut, notes,
        // x.
        QCOMPARE(lines.size(), 4);
        QVERIFY2(lines[0].startsWith(QStringLiteral("有 3 个整理记录文件无法读取")), qPrintable(lines[0]));
        QVERIFY(lines[0].contains(QStringLiteral("~/.local/share/Verandel/History")));
        const QString shown = QStringLiteral("~/.local/share/Verandel/History/");
        // The cut file holds six bytes, {"id": and no more, so the fault is placed at byte 7,
        // where a value should have begun.
        QCOMPARE(lines[1], QStringLiteral("整理记录“%1cut.json”无法读取：内容不是有效的 JSON（第 7 个字节附近）。").arg(shown));
        QCOMPARE(lines[2], QStringLiteral("整理记录“%1notes.json”无法读取：缺少字段“id”。").arg(shown));
        QVERIFY2(lines[3].startsWith(QStringLiteral("读取文件“%1x.json”失败：").arg(shown)), qPrintable(lines[3]));

        view.history()->setSelection(QString::fromStdString(batch->id.text()));
        view.history()->requestRestore();
        view.history()->confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(batchOf(view, folder)->isRestored);
        // The undo has read the history again, and the three files are still named: undoing a
        // batch neither clears nor removes them.
        QCOMPARE(view.history()->unreadable().size(), size_t(3));

        // Taken out again, as the later tests read the same journal. The folder needs
        // removeRecursively, because QFile::remove deletes files and not folders.
        QFile::remove(journal + QStringLiteral("/notes.json"));
        QFile::remove(journal + QStringLiteral("/cut.json"));
        QDir(journal + QStringLiteral("/x.json")).removeRecursively();
        loadHistory(view);
        QVERIFY(view.history()->unreadableText().isEmpty());
    }

    // Two journal files can carry one id (a copy put back beside its original):
    // the batch that can still be undone is the selected one.
    void theSelectedBatchIsTheFirstOfItsIdThatIsNotRestored()
    {
        const QString folder = makeFolder(QStringLiteral("same-id"), 2);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary applied = *batchOf(view, folder);
        // The path without its ending: the journal file of a batch is named by its id, and .json
        // is added where the file is opened.
        const QString original = view.journalFolder() + QLatin1Char('/') + QString::fromStdString(applied.id.text());
        QFile originalFile(original + QStringLiteral(".json"));
        QVERIFY(originalFile.open(QIODevice::ReadOnly));
        QJsonObject copy = QJsonDocument::fromJson(originalFile.readAll()).object();
        copy[QStringLiteral("isRestored")] = true;
        copy[QStringLiteral("createdAt")] = copy[QStringLiteral("createdAt")].toDouble() + 60; // listed first
        // The file's name is not its id, so the copy is read as a batch of its own that carries
        // the same id. It stays in the journal after this test, dated a minute ahead, so later
        // tests can't count on finding their own batch at row 0.
        writeFile(view.journalFolder() + QStringLiteral("/copy.json"), QJsonDocument(copy).toJson(QJsonDocument::Compact));
        loadHistory(view);
        QCOMPARE(view.history()->batches().front().isRestored, true);

        view.history()->setSelection(QString::fromStdString(applied.id.text()));
        QVERIFY(view.history()->hasSelectedBatch());
        QVERIFY(!view.history()->selectedBatch()->isRestored);
        // The id can't tell the two apart, but the time can: the copy is 60 seconds later than the
        // original, so an equal time means that the original was picked.
        QCOMPARE(view.history()->selectedBatch()->createdAt, applied.createdAt);
        QVERIFY(QFile::exists(original + QStringLiteral(".json")));
    }

    // One batch is followed through three states in the same model: moved with a known count,
    // moved with no count recorded, and undone. The texts come from the model's roles.
    void theHistoryTableShowsTimeFolderAndStatus()
    {
        const QString folder = makeFolder(QStringLiteral("history-table"), 3);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary batch = *batchOf(view, folder);
        const QString batchFile = view.journalFolder() + QLatin1Char('/') + QString::fromStdString(batch.id.text())
            + QStringLiteral(".json");

        HistoryTableModel& model = *view.history()->model();
        // Watched from after the first load, so the single reset counted below belongs to the
        // second.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // The row is searched for by id each time, because a model reset makes earlier indexes
        // invalid. If the batch isn't listed, the invalid index gives empty data and the
        // comparison fails without a crash.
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
        // This matches the journal's compact JSON byte for byte. Were the text not found, the file
        // would stay as it was and the status below would still read as three moved.
        json.replace(QByteArray("\"moved\":3"), QByteArray("\"moved\":null"));
        writeFile(batchFile, json);
        loadHistory(view);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(rowOf().data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("可恢复批次"));

        // The batch was copied while its count was known, but the journal file now has none. The
        // undo must manage without it.
        VerandelViewSeam::restore(view, batch);
        QVERIFY(waitIdle(view));
        QCOMPARE(rowOf().data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已撤销"));
        QVERIFY(rowOf().data(HistoryTableModel::IsRestoredRole).toBool());
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("状态"));
    }

    // The page shows at once from the summaries, a batch still in its
    // category folders as its journal has it; its figures are filled in off
    // the main thread once its entries are looked up, the same as the whole
    // history reads them, and what the selected batch allows with them.
    void aLiveBatchsFiguresAreFilledInAfterThePageShows()
    {
        const QString folder = makeFolder(QStringLiteral("filled-in"), 3);
        WindowParts parts(QUrl::fromLocalFile(folder));
        HistoryState history(&parts.runner);
        CoreCalls calls(parts.runner);
        parts.preview.scan();
        QVERIFY(waitIdle(parts.runner));
        parts.preview.apply();
        QVERIFY(waitIdle(parts.runner));
        // None of them can be found where the run put them.
        QVERIFY(QDir(folder + QStringLiteral("/桌面分类")).removeRecursively());

        QSemaphore entered, gate;
        // Holds the lookups back, so the page can be examined in the state between the summaries
        // being listed and the figures being filled in.
        calls.then = [&](std::string_view operation) {
            if (operation == "lookup") {
                entered.release();
                gate.acquire();
            }
        };
        history.load();
        QVERIFY(QTest::qWaitFor([&] { return entered.available() > 0; }, workTimeout));
        // The batch must be listed while its lookup is held, which shows that the list doesn't
        // wait for the files to be looked up.
        QVERIFY(QTest::qWaitFor([&] { return batchOf(history, folder) != nullptr; }, workTimeout));
        QVERIFY(history.lookingUp());
        QVERIFY(parts.runner.busy());
        // A copy, so that it keeps the figures from before the lookup while the history's own
        // entry changes.
        const BatchSummary listed = *batchOf(history, folder);
        history.setSelection(QString::fromStdString(listed.id.text()));
        // This index is used again after the lookups. That works because filling in figures
        // changes data in place and is told by dataChanged, with no reset that would make the
        // index invalid.
        const QModelIndex row = history.model()->index(history.selectedRow(), HistoryTableModel::StatusColumn);
        QCOMPARE(row.data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已移动 3 项"));
        // The journal's word: three moved and so three in the category folder, though the folder
        // is already deleted. After the lookup the same three are counted as missing, and the
        // figures become 0, 0 and 3.
        QCOMPARE(listed.progress, (BatchProgress{0, 3, 0, false}));

        // Both spies start after the selection is made, so what they count comes from the figures
        // being filled in.
        QSignalSpy changed(history.model(), &HistoryTableModel::dataChanged);
        QSignalSpy selection(&history, &HistoryState::selectionChanged);
        // Other tests' batches are looked up one by one after it.
        gate.release(1000);
        QVERIFY(waitIdle(parts.runner));
        QVERIFY(!history.lookingUp());
        QVERIFY(changed.count() >= 1);
        QVERIFY(selection.count() >= 1);
        QCOMPARE(parts.outcome.notice(), QString());
        QCOMPARE(batchOf(history, folder)->progress, (BatchProgress{0, 0, 3, false}));
        QCOMPARE(row.data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("3 项找不到"));
        QVERIFY(history.model()->statusColumnTexts().contains(QStringLiteral("3 项找不到")));
        // Nothing is left that an undo could bring back, so the batch can be closed and no longer
        // undone. Its selection is unchanged; the new figures alone make the difference.
        QVERIFY(!history.hasSelectedBatch());
        QVERIFY(history.canCloseSelection());
        // The same journal read in one go, directly and with the runner idle. The list filled in
        // step by step must end up equal to it.
        QVERIFY(history.batches() == historySummary(parts.runner.organizer()).batches);
        QVERIFY(calls.count("lookup") >= 1);
    }

    // A batch whose rest was deleted: the undo puts back what it can; the
    // history then says what became of it and what the person can do, offers
    // no undo, and closes it on confirmation, which moves nothing.
    void aBatchAnUndoCannotFinishIsToldAndCanBeClosed()
    {
        const QString folder = makeFolder(QStringLiteral("unfinished"), 3);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        // Deleted before the history is read, so the batch has two entries that can go back and
        // one that can't.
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
        view.history()->confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        // The figures add up to the three files: two put back, and the deleted note3.txt as the
        // one to be dealt with.
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项，有 1 项需要处理。"));
        QCOMPARE(view.history()->selection(), id);
        // The index is made after the undo, since the history was read again during it, and the
        // row is taken from the selection because other batches are listed too.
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

        // Folders are listed along with files, so the comparison after closing would also notice a
        // folder made or removed.
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QSignalSpy pending(view.history(), &HistoryState::pendingCloseChanged);
        view.history()->requestClose();
        QVERIFY(view.history()->hasPendingClose());
        QCOMPARE(view.history()->pendingCloseCount(), 1);
        view.history()->confirmClose();
        view.history()->dismissClose();
        QVERIFY(waitIdle(view));
        // One change when the question opens and one when it closes. Confirming and then
        // dismissing closes it once, with no second signal.
        QCOMPARE(pending.count(), 2);
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已关闭这批整理：剩下的项目不再恢复。没有移动或删除任何文件。"));
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        QFile file(view.journalFolder() + QLatin1Char('/') + id + QStringLiteral(".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read from the disk, so the closing is known to be recorded in the journal and not just
        // shown in the window.
        QVERIFY(file.readAll().contains(R"("isClosed":true)"));

        const QModelIndex closed = view.history()->model()->index(view.history()->selectedRow(), 0);
        // The same entry that read as not found before is now one that won't be put back; the two
        // undone ones are counted as before.
        QCOMPARE(closed.data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已撤销 2 项，1 项不再恢复"));
        QVERIFY(!view.history()->canCloseSelection());
        QVERIFY(!view.history()->hasSelectedBatch());
        QVERIFY(view.history()->selectionNote().startsWith(QStringLiteral("这批整理已关闭")));
        // Closed, it is asked nothing more.
        view.history()->requestClose();
        QVERIFY(!view.history()->hasPendingClose());
    }

    // A batch some of whose entries were put back on their own (verandel undo
    // --only) says so, and is still offered for an undo of the rest.
    void aPartlyUndoneBatchIsOfferedForTheRest()
    {
        const QString folder = makeFolder(QStringLiteral("partly"), 3);
        VerandelView view;
        scanFolder(view, folder);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        loadHistory(view);
        const BatchSummary batch = *batchOf(view, folder);
        // A second organizer on the same journal, outside the view and its runner, stands in for
        // the command line. The view hears nothing of what it does, so the history has to be
        // loaded again afterwards.
        const Organizer organizer(QFile::encodeName(view.journalFolder()).toStdString());
        QCOMPARE(restoreEntries(organizer, batch.id, {"note2.txt"}, EmptiedFolders::remove).result.moved, 1);

        loadHistory(view);
        const QString id = QString::fromStdString(batch.id.text());
        view.history()->setSelection(id);
        const QModelIndex row = view.history()->model()->index(view.history()->selectedRow(), 0);
        // Of three entries, note2.txt is back and two are still in the category folder, which
        // keeps the undo on offer and leaves nothing to close.
        QCOMPARE(row.data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已撤销 1 项，还有 2 项在分类文件夹中"));
        QVERIFY(view.history()->hasSelectedBatch());
        QVERIFY(!view.history()->canCloseSelection());

        view.history()->requestRestore();
        // The question counts the whole batch, 3, including the entry already back. The banner
        // after the undo counts what was moved this time, 2.
        QCOMPARE(view.history()->pendingRestoreCount(), 3);
        view.history()->confirmRestore();
        view.history()->dismissRestore();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        QVERIFY(batchOf(view, folder)->isRestored);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));
    }
};

int main(int argc, char* argv[])
{
    // Made before the application and the test, and so destroyed after them: the home is in place
    // before anything asks for a path, and remains until both are gone.
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    HistoryActionsTest test;
    // qExec returns the number of failed tests, so the process ends with zero when they pass.
    return QTest::qExec(&test, argc, argv);
}

#include "HistoryActionsTest.moc"
