// The history's state of batches on a stick: one whose stick is not plugged
// in, from a journal written by hand (what its row and its note say, and that
// it offers neither an undo nor a closing), and, inside the machine of
// tests/vm, the one its stick test left after a re-mount.

#include "HistoryState.hpp"
#include "OutcomeState.hpp"
#include "ProgressState.hpp"
#include "ViewWaits.hpp"
#include "WorkRunner.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>

#include <QDir>
#include <QMap>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace verandel;

namespace {

const QString unplugged = QStringLiteral("这个文件夹所在的磁盘没有接上");

// The history's state on a runner of its own journal, as the window holds it.
struct HistoryOf {
    explicit HistoryOf(const QString& journal) : runner(Organizer(journal.toStdString()), &outcome, &progress) {}

    OutcomeState outcome;
    ProgressState progress;
    WorkRunner runner;
    HistoryState history{&runner};
};

// The entries of the selected batch, by name: where each is now.
QMap<QString, QString> entriesOf(HistoryState& history, WorkRunner& runner)
{
    history.showSelectedEntries();
    if (!test::waitIdle(runner))
        return {};
    QMap<QString, QString> places;
    for (const QVariant& entry : history.entries()) {
        const QVariantMap map = entry.toMap();
        places.insert(map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("reason")).toString());
    }
    return places;
}

// A tidy of a FAT stick once mounted at `root`: what apply writes there.
QByteArray stickBatch(const QString& id, const QString& root)
{
    return QStringLiteral(
               R"({"id":"%1","createdAt":800000000.5,"root":"file://%2",)"
               R"("identity":{"device":65024,"inode":1,"birthSeconds":0,"birthNanoseconds":0},)"
               R"("remountIdentity":{"volume":"1A2B-3C4D","bytes":16384,"modified":0.0},"items":[)"
               R"({"name":"report.pdf","group":"文档","modified":799999990.0,"bytes":5,"isDirectory":false,"conflict":false,)"
               R"("identity":{"device":65024,"inode":3,"birthSeconds":1700000000,"birthNanoseconds":530000000},)"
               R"("remountIdentity":{"volume":"1A2B-3C4D","bytes":5,"modified":799999990.0,"birth":799999980.53,)"
               R"("fingerprint":"0000000000000000000000000000000000000000000000000000000000000000"}}],)"
               R"("moved":1,"isRestored":false})")
        .arg(id, root)
        .toUtf8();
}

class RemountHistoryStateTest : public QObject {
    Q_OBJECT

private slots:
    void aBatchWhoseDiskIsNotPluggedInSaysSoAndWaits_data()
    {
        QTest::addColumn<bool>("mountPointLeft");
        QTest::newRow("the bare mount point") << true;
        QTest::newRow("no mount point") << false;
    }

    void aBatchWhoseDiskIsNotPluggedInSaysSoAndWaits()
    {
        QFETCH(bool, mountPointLeft);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString journal = home.filePath(QStringLiteral("History"));
        const QString root = home.filePath(QStringLiteral("media/ann/STICK"));
        QVERIFY(QDir().mkpath(mountPointLeft ? root : home.filePath(QStringLiteral("media/ann"))));
        const QString id = QStringLiteral("0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B");
        QVERIFY(QDir().mkpath(journal));
        QFile file(journal + QStringLiteral("/") + id + QStringLiteral(".json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stickBatch(id, root));
        file.close();

        HistoryOf window(journal);
        HistoryState& state = window.history;
        state.load();
        QVERIFY(test::waitIdle(window.runner));
        QCOMPARE(state.count(), 1);
        state.setSelection(id);
        const QModelIndex row = state.model()->index(state.selectedRow(), 0);
        QCOMPARE(row.data(HistoryTableModel::StatusTextRole).toString(), unplugged);
        QVERIFY(!state.model()->statusColumnTexts().join(QString()).contains(QStringLiteral("找不到")));
        QVERIFY2(state.selectionNote().startsWith(unplugged), qPrintable(state.selectionNote()));
        // Nothing to undo while it waits, and nothing to close: nothing is lost.
        QVERIFY(state.hasSelection());
        QVERIFY(!state.hasSelectedBatch());
        QVERIFY(!state.canCloseSelection());
        state.requestClose();
        QVERIFY(!state.hasPendingClose());

        // Its entries say so too, rather than "not found".
        const QMap<QString, QString> places = entriesOf(state, window.runner);
        QCOMPARE(places.size(), 1);
        QVERIFY2(places.value(QStringLiteral("report.pdf")).endsWith(unplugged), qPrintable(places.first()));
    }

    // The newest batch tests/vm/remount-undo-inside left on a stick plugged in
    // again: four files moved, two of them put back, and in the place of the other two
    // a file overwritten with other bytes and a new one, each of the moved
    // one's name, size and time. The window tells them apart as the undo did.
    void aStickBatchAfterARemountIsToldByWhatSurvives()
    {
        const QByteArray journal = qgetenv("VERANDEL_STICK_JOURNAL");
        if (journal.isEmpty())
            QSKIP("runs inside the machine of tests/vm, on a stick of its own");
        HistoryOf window(QString::fromLocal8Bit(journal));
        HistoryState& state = window.history;
        state.load();
        QVERIFY(test::waitIdle(window.runner));
        QVERIFY(state.count() >= 2);
        state.selectRow(0);
        const QModelIndex row = state.model()->index(state.selectedRow(), 0);
        QCOMPARE(row.data(HistoryTableModel::StatusTextRole).toString(), QStringLiteral("已撤销 2 项，2 项找不到"));
        QVERIFY(!state.hasSelectedBatch());
        QVERIFY(state.canCloseSelection());
        // The stick's first batch, undone in full after a re-mount.
        QCOMPARE(state.model()->index(state.count() - 1, 0).data(HistoryTableModel::StatusTextRole).toString(),
                 QStringLiteral("已撤销"));

        const QMap<QString, QString> places = entriesOf(state, window.runner);
        QCOMPARE(places.size(), 4);
        QVERIFY2(places.value(QStringLiteral("report.pdf")).endsWith(QStringLiteral("找不到")), qPrintable(places.value(QStringLiteral("report.pdf"))));
        QVERIFY(places.value(QStringLiteral("photo.jpg")).endsWith(QStringLiteral("找不到")));
        QVERIFY(places.value(QStringLiteral("notes.txt")).endsWith(QStringLiteral("已回到原位置")));
        QVERIFY(places.value(QStringLiteral("song.mp3")).endsWith(QStringLiteral("已回到原位置")));
    }
};

} // namespace

QTEST_GUILESS_MAIN(RemountHistoryStateTest)
#include "RemountHistoryStateTest.moc"
