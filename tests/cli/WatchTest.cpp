// "verandel watch" on real folders with real inotify: a burst becomes one
// batch once it settled; what it leaves does not wake it; an overflowed queue,
// a folder replaced and a journal locked by another run; SIGTERM ends it.
// Its wake-ups are counted from its own debug log ("verandel.watch"), never
// timed: a wait here only gives the program time to do what it must.

#include "FileHolders.hpp"
#include "HomeFiles.hpp"
#include "JournalLockHolder.hpp"

#include <QDir>
#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <memory>

using verandel::test::writeFile;

namespace {

constexpr int processTimeout = 60000;
// Short, so that the tests are; the watch takes seconds for them.
constexpr int settleSeconds = 2;

QString program()
{
    return QStringLiteral(VERANDEL_PROGRAM);
}

// Every file and folder below `folder`, relative to it, sorted.
QStringList tree(const QString& folder)
{
    QStringList paths;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}

} // namespace

// One "verandel watch" of the test's, its standard error kept as it comes.
class Watcher {
public:
    Watcher(const QString& home, const QString& folder, const QStringList& more = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("verandel.watch.debug=true"));
        // No desktop: the notification is said undelivered, and nothing waits for it.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process_.setProcessEnvironment(environment);
        QObject::connect(&process_, &QProcess::readyReadStandardError, [this] { errors_ += QString::fromUtf8(process_.readAllStandardError()); });
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { output_ += QString::fromUtf8(process_.readAllStandardOutput()); });
        process_.start(program(), QStringList{QStringLiteral("watch"), folder, QStringLiteral("--settle"),
                                              QStringLiteral("%1s").arg(settleSeconds)} + more);
        process_.closeWriteChannel();
    }

    ~Watcher()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    // Waits for the watch to be in place: its first look at the folder done.
    bool started() { return process_.waitForStarted() && waitFor(QStringLiteral("settled: looking at"), 1); }

    // Waits until `text` was logged at least `times` times.
    bool waitFor(const QString& text, int times)
    {
        return QTest::qWaitFor([&] { return count(text) >= times || process_.state() == QProcess::NotRunning; }, processTimeout)
               && count(text) >= times;
    }

    int count(const QString& text) const { return int(errors_.count(text)); }
    int wakeups() const { return count(QStringLiteral("verandel.watch: woke:")); }
    int runs() const { return count(QStringLiteral("settled: looking at")); }
    const QString& errors() const { return errors_; }
    const QString& output() const { return output_; }
    qint64 pid() const { return process_.processId(); }

    // SIGTERM, as the user manager stops it: the exit status it ends with.
    int terminated()
    {
        ::kill(pid_t(process_.processId()), SIGTERM);
        if (!QTest::qWaitFor([&] { return process_.state() == QProcess::NotRunning; }, processTimeout))
            return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }

private:
    QProcess process_;
    QString errors_;
    QString output_;
};

class WatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home_;

    QString home() const { return home_->path(); }
    QString desktop() const { return home() + QStringLiteral("/Desktop"); }
    QString journal() const { return home() + QStringLiteral("/.local/share/Verandel/History"); }

    int batches() const
    {
        return int(QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
    }

    // Entries moved by every batch of the journal together.
    int movedInAll() const
    {
        int moved = 0;
        for (const QString& name : QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files)) {
            QFile file(journal() + QLatin1Char('/') + name);
            if (file.open(QIODevice::ReadOnly))
                moved += QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("moved")).toInt();
        }
        return moved;
    }

    // Lets the watch have a few settle times in which it must not stir.
    static void quietFor(int settles) { QTest::qWait(settles * settleSeconds * 1000 + 500); }

    static void makeFiles(const QString& folder, const QString& stem, int count)
    {
        for (int i = 0; i < count; ++i)
            writeFile(QStringLiteral("%1/%2-%3.txt").arg(folder, stem).arg(i));
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        QDir().mkpath(desktop());
    }

    // What is there at the start is looked at once; a burst of arrivals,
    // then quiet, is one batch of them all, and SIGTERM ends the watch with
    // exit status 0.
    void burstIsOneBatch()
    {
        Watcher watcher(home(), desktop());
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        QCOMPARE(batches(), 0);
        makeFiles(desktop(), QStringLiteral("arrival"), 10000);
        QVERIFY2(watcher.waitFor(QStringLiteral("moved "), 1), qPrintable(watcher.errors()));
        QCOMPARE(watcher.count(QStringLiteral("moved 10000 of 10000")), 1);
        QCOMPARE(batches(), 1);
        QCOMPARE(tree(desktop()).filter(QRegularExpression(QStringLiteral("^[^/]*$"))), QStringList{QStringLiteral("桌面分类")});
        QTRY_VERIFY2_WITH_TIMEOUT(watcher.output().contains(QStringLiteral("已移动 10000 项")), qPrintable(watcher.output()), 30000);
        QCOMPARE(watcher.terminated(), 0);
    }

    // A partial download, a file held open for writing and a kept entry stay,
    // and do not wake the watch again; the held file, once let go, is tidied
    // in a run of its own.
    void leftEntriesDoNotWakeIt()
    {
        QDir().mkpath(home() + QStringLiteral("/.config/Verandel"));
        writeFile(home() + QStringLiteral("/.config/Verandel/keep"), "keep.me\n");
        // Tidied before: the run makes no output folder, whose coming the
        // watch would hear (and ignore) just after the run.
        QVERIFY(QDir().mkpath(desktop() + QStringLiteral("/桌面分类")));
        Watcher watcher(home(), desktop());
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        writeFile(desktop() + QStringLiteral("/film.mkv.part"));
        writeFile(desktop() + QStringLiteral("/keep.me"));
        writeFile(desktop() + QStringLiteral("/recording.wav"));
        writeFile(desktop() + QStringLiteral("/report.pdf"));
        verandel::test::OpenFileHolder writer((desktop() + QStringLiteral("/recording.wav")).toStdString(), O_WRONLY);
        QVERIFY2(watcher.waitFor(QStringLiteral("moved "), 1), qPrintable(watcher.errors()));
        QCOMPARE(watcher.count(QStringLiteral("moved 1 of 1")), 1);

        const int wakeups = watcher.wakeups();
        const int runs = watcher.runs();
        quietFor(4);
        QCOMPARE(watcher.wakeups(), wakeups);
        QCOMPARE(watcher.runs(), runs);
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/film.mkv.part")));
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/keep.me")));

        writer.release();
        QVERIFY2(watcher.waitFor(QStringLiteral("moved "), 2), qPrintable(watcher.errors()));
        QCOMPARE(batches(), 2);
        QVERIFY(!QFile::exists(desktop() + QStringLiteral("/recording.wav")));
        QCOMPARE(watcher.terminated(), 0);
    }

    // A second "report.pdf" arriving, its name taken in "文档": with
    // --keep-both it is kept beside the first under a new name, with
    // --duplicates and the same content set aside into "重复", as an apply
    // with those options would; with neither it stays where it is.
    void sameNamesMoveAsAsked_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("movedTo"); // empty: it stays
        const QString renamed = QStringLiteral("桌面分类/文档/report (2).pdf");
        const QString aside = QStringLiteral("桌面分类/重复/report.pdf");
        QTest::newRow("keep both") << QStringList{QStringLiteral("--keep-both")} << QByteArray("second report") << renamed;
        QTest::newRow("duplicates, the same") << QStringList{QStringLiteral("--duplicates")} << QByteArray("first report") << aside;
        QTest::newRow("duplicates, different") << QStringList{QStringLiteral("--duplicates")} << QByteArray("second report")
                                               << QString();
        QTest::newRow("both, different") << QStringList{QStringLiteral("--duplicates"), QStringLiteral("--keep-both")}
                                         << QByteArray("second report") << renamed;
        QTest::newRow("neither") << QStringList{} << QByteArray("first report") << QString();
    }

    void sameNamesMoveAsAsked()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, content);
        QFETCH(QString, movedTo);
        const QString first = desktop() + QStringLiteral("/桌面分类/文档/report.pdf");
        QVERIFY(QDir().mkpath(desktop() + QStringLiteral("/桌面分类/文档")));
        writeFile(first, "first report");
        Watcher watcher(home(), desktop(), options);
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        writeFile(desktop() + QStringLiteral("/report.pdf"), content);
        if (movedTo.isEmpty()) {
            QVERIFY2(watcher.waitFor(QStringLiteral("settled: looking at"), 2), qPrintable(watcher.errors()));
            quietFor(1);
            QCOMPARE(watcher.count(QStringLiteral("moved ")), 0);
            QCOMPARE(verandel::test::contentOf(desktop() + QStringLiteral("/report.pdf")), content);
            QCOMPARE(batches(), 0);
        } else {
            QVERIFY2(watcher.waitFor(QStringLiteral("moved 1 of 1"), 1), qPrintable(watcher.errors()));
            QVERIFY(!QFile::exists(desktop() + QStringLiteral("/report.pdf")));
            QCOMPARE(verandel::test::contentOf(desktop() + QLatin1Char('/') + movedTo), content);
            // Said as an apply says it: where it went, under what name.
            QVERIFY2(QTest::qWaitFor([&] { return watcher.output().contains(QFileInfo(movedTo).fileName()); }, processTimeout),
                     qPrintable(watcher.output()));
            QCOMPARE(batches(), 1);
        }
        QCOMPARE(verandel::test::contentOf(first), QByteArray("first report"));
        QCOMPARE(watcher.terminated(), 0);
    }

    // A change inside a folder raises no event: a folder changed inside just
    // before the run is left, and looked at again a settle time later.
    void aFolderChangedInsideIsLookedAtAgain()
    {
        Watcher watcher(home(), desktop(), {QStringLiteral("--include-folders")});
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        QVERIFY(QDir().mkpath(desktop() + QStringLiteral("/project")));
        // Written inside well after the folder came and before the settle time
        // is up: newer than that, in the whole seconds the age is told in.
        QTest::qWait(settleSeconds * 1000 * 3 / 4);
        writeFile(desktop() + QStringLiteral("/project/notes.txt"));
        QVERIFY2(watcher.waitFor(QStringLiteral("moved 1 of 1"), 1), qPrintable(watcher.errors()));
        // The start, the folder's arrival (too recent inside), once more.
        QCOMPARE(watcher.runs(), 3);
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/桌面分类/文件夹/project/notes.txt")));
        QCOMPARE(watcher.terminated(), 0);
    }

    // What an undo put back stays where the person wanted it: its coming
    // back wakes the watch once, and nothing moves again.
    void undoneEntriesStay()
    {
        Watcher watcher(home(), desktop());
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        makeFiles(desktop(), QStringLiteral("note"), 3);
        QVERIFY2(watcher.waitFor(QStringLiteral("moved 3 of 3"), 1), qPrintable(watcher.errors()));
        QProcess undo;
        undo.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        undo.setProcessEnvironment(environment);
        undo.start(program(), {QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QVERIFY(undo.waitForFinished(processTimeout));
        QCOMPARE(undo.exitCode(), 0);
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/note-0.txt")));
        QVERIFY2(watcher.waitFor(QStringLiteral("settled: looking at"), 3), qPrintable(watcher.errors()));
        quietFor(2);
        QCOMPARE(watcher.count(QStringLiteral("moved ")), 1);
        QCOMPARE(batches(), 1);
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/note-2.txt")));
    }

    // More changes than the kernel queues while the watch cannot read (it is
    // stopped): the queue overflows, and the scan after it misses nothing.
    void overflowEndsInARescan()
    {
        QFile limit(QStringLiteral("/proc/sys/fs/inotify/max_queued_events"));
        QVERIFY(limit.open(QIODevice::ReadOnly));
        const int queued = limit.readAll().trimmed().toInt();
        QVERIFY(queued > 0);
        Watcher watcher(home(), desktop());
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        ::kill(pid_t(watcher.pid()), SIGSTOP);
        // Each file is two events: created, and closed after writing.
        const int count = queued / 2 + 100;
        makeFiles(desktop(), QStringLiteral("flood"), count);
        ::kill(pid_t(watcher.pid()), SIGCONT);
        QVERIFY2(watcher.waitFor(QStringLiteral("overflowed"), 1), qPrintable(watcher.errors()));
        QVERIFY2(QTest::qWaitFor([&] { return movedInAll() == count; }, processTimeout), qPrintable(watcher.errors()));
        QCOMPARE(QDir(desktop()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{QStringLiteral("桌面分类")});
        QCOMPARE(watcher.terminated(), 0);
    }

    // The folder moved away and another made in its place, or deleted and
    // made again: the new one is watched, the old one left as it is.
    void folderReplaced_data()
    {
        QTest::addColumn<bool>("movedAway");
        QTest::newRow("moved away, another made") << true;
        QTest::newRow("deleted, made again") << false;
    }

    void folderReplaced()
    {
        QFETCH(bool, movedAway);
        Watcher watcher(home(), desktop());
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        const QString old = home() + QStringLiteral("/Desktop.old");
        if (movedAway)
            QVERIFY(QDir().rename(desktop(), old));
        else
            QVERIFY(QDir(desktop()).removeRecursively());
        QVERIFY2(watcher.waitFor(QStringLiteral("is not there"), 1), qPrintable(watcher.errors()));
        if (movedAway)
            writeFile(old + QStringLiteral("/left.txt"));
        QVERIFY(QDir().mkpath(desktop()));
        makeFiles(desktop(), QStringLiteral("new"), 5);
        QVERIFY2(watcher.waitFor(QStringLiteral("moved 5 of 5"), 1), qPrintable(watcher.errors()));
        if (movedAway)
            QCOMPARE(tree(old), QStringList{QStringLiteral("left.txt")});
        QCOMPARE(watcher.terminated(), 0);
    }

    // Another run holds the journal: the watch waits for it, and moves once
    // it is let go.
    void lockHeldByAnotherRun()
    {
        Watcher watcher(home(), desktop());
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        verandel::test::JournalLockHolder holder(journal());
        QVERIFY(holder.locked());
        makeFiles(desktop(), QStringLiteral("waiting"), 4);
        QVERIFY2(watcher.waitFor(QStringLiteral("等待另一个 Verandel 写完整理记录"), 1), qPrintable(watcher.errors()));
        QCOMPARE(batches(), 0);
        holder.release();
        QVERIFY2(watcher.waitFor(QStringLiteral("moved 4 of 4"), 1), qPrintable(watcher.errors()));
        QCOMPARE(batches(), 1);
        QCOMPARE(watcher.terminated(), 0);
    }

    // Stopped while it waits for the lock, it gives the wait up and ends.
    void stoppedWhileWaiting()
    {
        Watcher watcher(home(), desktop());
        QVERIFY2(watcher.started(), qPrintable(watcher.errors()));
        verandel::test::JournalLockHolder holder(journal());
        makeFiles(desktop(), QStringLiteral("waiting"), 2);
        QVERIFY2(watcher.waitFor(QStringLiteral("等待另一个 Verandel 写完整理记录"), 1), qPrintable(watcher.errors()));
        QCOMPARE(watcher.terminated(), 0);
        QCOMPARE(batches(), 0);
    }

    // A folder that is not there, nor the folder above it, cannot be watched.
    void nowhereToWatch()
    {
        QProcess process;
        process.start(program(), {QStringLiteral("watch"), home() + QStringLiteral("/missing/Desktop")});
        QVERIFY(process.waitForFinished(processTimeout));
        QCOMPARE(process.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(WatchTest)

#include "WatchTest.moc"
