// The history's find against real folders, real files and the real journal in
// a temporary home: entries of every batch found by a part of their names as
// the person types, where each is now, and some of them put back alone, from
// the matches or from a batch's list. Every test names its files apart, for
// the journal holds the runs of all of them.

#include "HomeFiles.hpp"
#include "TemporaryHome.hpp"
#include "ViewFixtures.hpp"
#include "ViewWaits.hpp"
#include "WindowParts.hpp"
#include "FindState.hpp"
#include "HistoryState.hpp"
#include "VerandelView.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using namespace verandel;
using namespace verandel::test;

namespace {

// Whether no find waits or runs, and the runner is free, within a minute.
bool settled(const FindState& find, const WorkRunner& runner)
{
    return QTest::qWaitFor([&] { return !find.searching() && !runner.busy(); }, 60000);
}

bool settled(const VerandelView& view)
{
    return QTest::qWaitFor([&] { return !view.history()->find()->searching() && !view.busy(); }, 60000);
}

QString field(const QVariant& match, const char* key)
{
    return match.toMap().value(QLatin1String(key)).toString();
}

QStringList namesOf(const FindState& find)
{
    QStringList names;
    for (const QVariant& match : find.matches())
        names << field(match, "name");
    return names;
}

// Tidies `folder` on the view, and the history reads it.
void tidy(VerandelView& view, const QString& folder)
{
    scanFolder(view, folder);
    view.preview()->apply();
    QVERIFY(waitIdle(view));
    QVERIFY2(!view.outcome()->warning(), qPrintable(view.outcome()->notice()));
}

void findNow(VerandelView& view, const QString& query)
{
    view.history()->find()->setQuery(query);
    QVERIFY(settled(view));
}

// The row of the match named `name`, or -1.
int rowOf(const FindState& find, const QString& name)
{
    return static_cast<int>(namesOf(find).indexOf(name));
}

} // namespace

class FindActionsTest : public QObject {
    Q_OBJECT

private slots:
    // The find alone, given a runner: it waits for the typing to pause, then
    // finds once, on the runner, with the banner left as it was.
    void aFindRunsOnceTheTypingPauses()
    {
        const QString folder = makeFolder(QStringLiteral("find-alone"), {QStringLiteral("alone-a.txt"), QStringLiteral("alone-b.txt")});
        WindowParts parts(QUrl::fromLocalFile(folder));
        HistoryState history(&parts.runner);
        FindState& find = *history.find();
        parts.preview.scan();
        QVERIFY(waitIdle(parts.runner));
        parts.preview.apply();
        QVERIFY(waitIdle(parts.runner));
        const QString banner = parts.outcome.notice();
        QVERIFY(!banner.isEmpty());

        CoreCalls calls(parts.runner);
        for (const QString& typed : {QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("alo"), QStringLiteral("alone-")})
            find.setQuery(typed);
        QVERIFY(find.searching());
        QVERIFY(settled(find, parts.runner));
        QCOMPARE(calls.count("find"), 1);
        QVERIFY(!calls.calls.front().onMainThread);
        QCOMPARE(namesOf(find), (QStringList{QStringLiteral("alone-a.txt"), QStringLiteral("alone-b.txt")}));
        QCOMPARE(find.total(), 2);
        QCOMPARE(find.summary(), QStringLiteral("找到 2 项。"));
        QCOMPARE(parts.outcome.notice(), banner);

        // An emptied field empties the list at once, and finds nothing.
        find.setQuery(QStringLiteral("  "));
        QVERIFY(!find.searching());
        QVERIFY(find.matches().isEmpty());
        QVERIFY(find.summary().isEmpty());
        QCOMPARE(calls.count("find"), 1);
    }

    // Matches across batches of two folders, newest first, by a part of the
    // name, by a glob without regard to case, by a CJK name; and a name in no
    // batch. Each says its run, its category folder and where it is now.
    void findsAcrossBatchesAndFolders()
    {
        const QString first = makeFolder(QStringLiteral("find-first"),
                                         {QStringLiteral("span-report.txt"), QStringLiteral("旅行 照片.png")});
        const QString second = makeFolder(QStringLiteral("find-second"), {QStringLiteral("span-REPORT.pdf")});
        VerandelView view;
        tidy(view, first);
        tidy(view, second);

        const struct {
            QString query;
            QStringList names;
            QString summary;
        } cases[] = {
            {QStringLiteral("span-report"), {QStringLiteral("span-REPORT.pdf"), QStringLiteral("span-report.txt")},
             QStringLiteral("找到 2 项。")},
            {QStringLiteral("SPAN-*.PDF"), {QStringLiteral("span-REPORT.pdf")}, QStringLiteral("找到 1 项。")},
            {QStringLiteral("旅行"), {QStringLiteral("旅行 照片.png")}, QStringLiteral("找到 1 项。")},
            {QStringLiteral("span-nowhere"), {}, QStringLiteral("没有找到与「span-nowhere」相符的项目。")},
        };
        for (const auto& each : cases) {
            findNow(view, each.query);
            QCOMPARE(namesOf(*view.history()->find()), each.names);
            QCOMPARE(view.history()->find()->summary(), each.summary);
        }

        findNow(view, QStringLiteral("span-report"));
        const QVariantList matches = view.history()->find()->matches();
        QCOMPARE(field(matches[1], "category"), QStringLiteral("桌面分类/文档"));
        QCOMPARE(field(matches[1], "where"), QStringLiteral("在分类文件夹中"));
        QCOMPARE(field(matches[1], "place"), QStringLiteral("category-folder"));
        QCOMPARE(field(matches[1], "folder"), QStringLiteral("~/find-first"));
        QCOMPARE(field(matches[1], "path"), QStringLiteral("~/find-first/桌面分类/文档/span-report.txt"));
        QVERIFY(!field(matches[1], "run").isEmpty());
        QCOMPARE(field(matches[0], "folder"), QStringLiteral("~/find-second"));
        QVERIFY(field(matches[0], "batch") != field(matches[1], "batch"));
    }

    // An entry moved on by hand, one deleted and one already back: each where
    // it is; the missing one cannot be shown, the one back cannot go back.
    void eachMatchSaysWhereItIsNow()
    {
        const QString folder = makeFolder(QStringLiteral("find-where"), {QStringLiteral("where-kept.txt"), QStringLiteral("where-moved.txt"),
                                                                          QStringLiteral("where-gone.txt"), QStringLiteral("where-back.txt")});
        VerandelView view;
        tidy(view, folder);
        const QString category = folder + QStringLiteral("/桌面分类/文档/");
        QVERIFY(QDir().mkpath(category + QStringLiteral("inside")));
        QVERIFY(QFile::rename(category + QStringLiteral("where-moved.txt"), category + QStringLiteral("inside/where-moved.txt")));
        QVERIFY(QFile::remove(category + QStringLiteral("where-gone.txt")));
        QVERIFY(QFile::rename(category + QStringLiteral("where-back.txt"), folder + QStringLiteral("/where-back.txt")));

        findNow(view, QStringLiteral("where-"));
        FindState& find = *view.history()->find();
        const struct {
            QString name;
            QString where;
            bool reveal;
            bool restore;
        } cases[] = {
            {QStringLiteral("where-kept.txt"), QStringLiteral("在分类文件夹中"), true, true},
            {QStringLiteral("where-moved.txt"), QStringLiteral("找不到"), false, true},
            {QStringLiteral("where-gone.txt"), QStringLiteral("找不到"), false, true},
            {QStringLiteral("where-back.txt"), QStringLiteral("已回到原位置"), true, false},
        };
        for (const auto& each : cases) {
            const int row = rowOf(find, each.name);
            QVERIFY2(row >= 0, qPrintable(each.name));
            QCOMPARE(field(find.matches()[row], "where"), each.where);
            find.selectOnly(row);
            QCOMPARE(find.selectedRows(), QVariantList{row});
            QCOMPARE(find.canReveal(), each.reveal);
            QCOMPARE(find.canRestore(), each.restore);
        }
        // Only the entries not back are asked about.
        find.setRowSelected(rowOf(find, QStringLiteral("where-kept.txt")), true);
        find.requestRestoreOfSelected();
        QVERIFY(find.hasPendingRestore());
        QCOMPARE(find.pendingRestoreCount(), 1);
        find.dismissRestore();
        QVERIFY(!find.hasPendingRestore());
        find.clearSelection();
        find.requestRestoreOfSelected();
        QVERIFY(!find.hasPendingRestore());
    }

    // One match put back alone, with the undo's question, its banner and the
    // history and matches read again; then the rest from the batch's list,
    // after which the batch reads as undone.
    void oneMatchGoesBackAloneThenTheRest()
    {
        const QString folder = makeFolder(QStringLiteral("find-one"), {QStringLiteral("one-lost.txt"), QStringLiteral("one-other.txt"),
                                                                        QStringLiteral("one-third.png")});
        VerandelView view;
        tidy(view, folder);
        view.setPage(VerandelPage::History);
        QVERIFY(waitIdle(view));
        FindState& find = *view.history()->find();
        findNow(view, QStringLiteral("one-lost"));
        QCOMPARE(find.total(), 1);
        find.selectOnly(0);
        find.requestRestoreOfSelected();
        QCOMPARE(find.pendingRestoreCount(), 1);
        QSignalSpy restored(view.history(), &HistoryState::restored);
        CoreCalls calls(view);
        find.confirmRestore();
        find.dismissRestore();
        QVERIFY(settled(view));
        QCOMPARE(restored.count(), 1);
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 1 项。"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/one-lost.txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/one-other.txt")));
        QVERIFY(!view.preview()->hasPlan());
        // The history and the matches are read again, and the batch stays to be undone.
        QCOMPARE(calls.count("history"), 1);
        QCOMPARE(calls.count("find"), 1);
        QCOMPARE(field(find.matches()[0], "where"), QStringLiteral("已回到原位置"));
        const BatchSummary* batch = batchOf(view, folder);
        QVERIFY(batch && !batch->isRestored);
        QCOMPARE(batch->progress.back, int64_t(1));
        view.history()->setSelection(QString::fromStdString(batch->id.text()));
        QVERIFY(view.history()->hasSelectedBatch());

        // The rest from the batch's list, which is read again after.
        view.history()->showSelectedEntries();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.history()->entriesBatch(), QString::fromStdString(batch->id.text()));
        find.requestRestoreOfEntries(view.history()->entriesBatch(),
                                     {QStringLiteral("one-other.txt"), QStringLiteral("one-third.png")});
        QCOMPARE(find.pendingRestoreCount(), 2);
        find.confirmRestore();
        find.dismissRestore();
        QVERIFY(settled(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 2 项。"));
        for (const QVariant& entry : view.history()->entries())
            QCOMPARE(field(entry, "place"), QStringLiteral("original-place"));
        QVERIFY(batchOf(view, folder)->isRestored);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));
    }

    // Matches of two batches go back in one undo; a name taken at the old
    // place keeps its entry where it is, told as an undo tells it.
    void matchesOfTwoBatchesGoBackTogetherAndARefusalIsTold()
    {
        const QString first = makeFolder(QStringLiteral("find-two-a"), {QStringLiteral("two-x.txt"), QStringLiteral("two-taken.txt")});
        const QString second = makeFolder(QStringLiteral("find-two-b"), {QStringLiteral("two-y.txt")});
        VerandelView view;
        tidy(view, first);
        tidy(view, second);
        writeFile(first + QStringLiteral("/two-taken.txt"), "another");
        FindState& find = *view.history()->find();
        findNow(view, QStringLiteral("two-"));
        QCOMPARE(find.total(), 3);
        for (int row = 0; row < 3; ++row)
            find.setRowSelected(row, true);
        find.requestRestoreOfSelected();
        QCOMPARE(find.pendingRestoreCount(), 3);
        find.confirmRestore();
        find.dismissRestore();
        QVERIFY(settled(view));
        QVERIFY(view.outcome()->warning());
        QVERIFY2(view.outcome()->notice().startsWith(QStringLiteral("已恢复 2 项")), qPrintable(view.outcome()->notice()));
        QCOMPARE(view.outcome()->issues().size(), size_t(1));
        QCOMPARE(QString::fromStdString(view.outcome()->issues().front().name), QStringLiteral("two-taken.txt"));
        QCOMPARE(view.outcome()->issues().front().problem.code, ProblemCode::nameTaken);
        QVERIFY(QFileInfo::exists(first + QStringLiteral("/two-x.txt")));
        QVERIFY(QFileInfo::exists(second + QStringLiteral("/two-y.txt")));
        QVERIFY(QFileInfo::exists(first + QStringLiteral("/桌面分类/文档/two-taken.txt")));
        QCOMPARE(field(find.matches()[rowOf(find, QStringLiteral("two-taken.txt"))], "where"), QStringLiteral("在分类文件夹中"));
        QVERIFY(batchOf(view, second)->isRestored);
        QVERIFY(!batchOf(view, first)->isRestored);
        // Found again by the same text, the chosen matches stay chosen.
        QCOMPARE(find.selectedRows().size(), 3);
        find.setQuery(QStringLiteral("two-x"));
        QVERIFY(settled(view));
        QVERIFY(find.selectedRows().isEmpty());
    }

    // A keystroke while a find runs stops it between two files; only the
    // newest text's matches show. The window answers all the while.
    void aRunningFindGivesWayToTheNextKeystroke()
    {
        const QString folder = makeFolder(QStringLiteral("find-way"), {QStringLiteral("way-old.txt"), QStringLiteral("way-new.txt")});
        VerandelView view;
        tidy(view, folder);
        CoreCalls calls(view);
        QSemaphore started;
        QSemaphore release;
        // The find of this number is held until released; the hook runs
        // under the record's lock, so it keeps its own count.
        std::atomic<int> finds{0};
        std::atomic<int> held{1};
        calls.then = [&](std::string_view operation) {
            if (operation == "find" && ++finds == held) {
                started.release();
                release.acquire();
            }
        };
        FindState& find = *view.history()->find();
        find.setQuery(QStringLiteral("way-old"));
        find.search();
        QVERIFY(QTest::qWaitFor([&] { return started.available() == 1; }, 60000));
        find.setQuery(QStringLiteral("way-new"));
        find.search();
        QVERIFY(find.searching());
        release.release();
        QVERIFY(settled(view));
        QCOMPARE(calls.count("find"), 2);
        QCOMPARE(namesOf(find), QStringList{QStringLiteral("way-new.txt")});

        // An undo asked for while a find runs waits for it to give way.
        held = 3;
        find.selectOnly(0);
        find.requestRestoreOfSelected();
        find.setQuery(QStringLiteral("way-"));
        find.search();
        QVERIFY(QTest::qWaitFor([&] { return started.available() == 2; }, 60000));
        find.confirmRestore();
        find.dismissRestore();
        release.release();
        QVERIFY(settled(view));
        QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 1 项。"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/way-new.txt")));
        QCOMPARE(find.total(), 2);
    }

    // Past the listed limit the list keeps the newest matches and says how many there are.
    void aLongListSaysHowManyMoreThereAre()
    {
        QStringList files;
        for (int i = 0; i < FindState::shownLimit + 3; ++i)
            files << QStringLiteral("many-%1.txt").arg(i);
        const QString folder = makeFolder(QStringLiteral("find-many"), files);
        VerandelView view;
        tidy(view, folder);
        findNow(view, QStringLiteral("many-"));
        FindState& find = *view.history()->find();
        QCOMPARE(find.total(), FindState::shownLimit + 3);
        QCOMPARE(find.matches().size(), FindState::shownLimit);
        QCOMPARE(find.summary(), QStringLiteral("找到 503 项，列出最新的 500 项。"));
        find.selectOnly(FindState::shownLimit);
        QVERIFY(find.selectedRows().isEmpty());
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    FindActionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FindActionsTest.moc"
