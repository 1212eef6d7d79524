// Ctrl+C during a real `verandel apply` or `verandel undo` of a large folder:
// a real SIGINT once the moves are seen on disk. And how far the work has got,
// on standard error when it is a terminal.

#include "HomeFiles.hpp"
#include "TemporaryHome.hpp"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs the real program as a child process over a folder of 40,000 small files and compares three
// accounts of the work: the entries on disk, what the program printed and the batch file in the
// journal. The folder and the journal are rebuilt before each data row, so a row that tests undo
// first runs a full apply. Both tests poll the disk until the first entry has changed place and
// only then send a signal, which ties the timing to the work and not to a fixed delay.
constexpr int entries = 40000;
// Five minutes, the bound on the polling loops as well as on the waits for an exit, so a hung
// child fails the test instead of blocking it.
constexpr int generousMs = 300000;
const QString output = QStringLiteral("桌面分类");

QString journal()
{
    return QDir::homePath() + QStringLiteral("/.local/share/Verandel/History");
}

// Started with its standard error on `terminal` where one is given.
QProcess* started(const QStringList& arguments, QObject* parent, int terminal = -1)
{
    // Callers delete the process when done; the parent frees it when a failed check returns from
    // the test early.
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("TERM"), QStringLiteral("xterm"));
    process->setProcessEnvironment(environment);
    // The modifier runs in the child after QProcess has set up its own channels and just before
    // exec, so dup2 replaces the pipe that standard error would otherwise have.
    if (terminal >= 0)
        process->setChildProcessModifier([terminal] { ::dup2(terminal, STDERR_FILENO); });
    process->start(QStringLiteral(VERANDEL_PROGRAM), arguments);
    // With no input to come, a read of standard input meets end of file instead of waiting for an
    // answer.
    process->closeWriteChannel();
    return process;
}

// Whether `folder` holds anything but the output folder.
bool holdsEntries(const fs::path& folder)
{
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != output.toStdString())
            return true;
    }
    return false;
}

// Whether some category folder has an entry in it.
bool somethingMoved(const fs::path& root)
{
    // Before the first move the output folder may not exist; the error code turns that into an
    // empty iteration, hence false, where the other overload would throw.
    std::error_code error;
    for (const auto& group : fs::directory_iterator(root / output.toStdString(), error)) {
        if (fs::directory_iterator(group.path(), error) != fs::directory_iterator())
            return true;
    }
    return false;
}

// Names at the top of the folder, and in its category folders.
std::pair<QSet<QString>, QSet<QString>> whereEntriesAre(const fs::path& root)
{
    QSet<QString> inPlace;
    QSet<QString> moved;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.path().filename() != output.toStdString())
            inPlace.insert(QString::fromStdString(entry.path().filename().string()));
    }
    // Here too a missing output folder is an ordinary state, as after a full undo, and leaves
    // `moved` empty.
    std::error_code error;
    for (const auto& group : fs::directory_iterator(root / output.toStdString(), error)) {
        for (const auto& entry : fs::directory_iterator(group.path()))
            moved.insert(QString::fromStdString(entry.path().filename().string()));
    }
    return {inPlace, moved};
}

QJsonObject onlyBatch()
{
    const QStringList files = QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files);
    // Exactly one file holds because init() empties the journal, and it must still hold after an
    // undo: that marks the batch as restored and adds no second file. qFatal is used since
    // QVERIFY's bare return does not fit a function with a result.
    if (files.size() != 1)
        qFatal("expected one batch file");
    QFile file(journal() + QLatin1Char('/') + files.first());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the batch file");
    return QJsonDocument::fromJson(file.readAll()).object();
}

class InterruptTest : public QObject {
    Q_OBJECT

private:
    TemporaryHome home;
    // The names init() created, against which the entries found on disk are compared.
    QSet<QString> names;

    // The same folder as rootText(), in the file system's byte encoding for std::filesystem.
    fs::path root() const { return fs::path(QFile::encodeName(home.path()).toStdString()) / "Desktop"; }
    QString rootText() const { return home.path() + QStringLiteral("/Desktop"); }

    // Runs `arguments` to its end, and returns its exit status.
    int finished(const QStringList& arguments)
    {
        QProcess* process = started(arguments, this);
        if (!process->waitForFinished(generousMs))
            qFatal("verandel did not finish");
        const int status = process->exitCode();
        delete process;
        return status;
    }

private slots:
    void init()
    {
        // Qt Test calls init() before every data row; a batch left from an earlier row would upset
        // `undo --last` and onlyBatch().
        QDir(journal()).removeRecursively();
        QDir(rootText()).removeRecursively();
        QDir().mkpath(rootText());
        names.clear();
        const char* extensions[] = {".txt", ".png", ".pdf", ".mp3"};
        for (int index = 0; index < entries; ++index) {
            // Extensions take turns, 10,000 files of each: index 5 gives 5 % 4 = 1, so
            // entry-5.png.
            const QString name = QStringLiteral("entry-%1%2").arg(index).arg(QLatin1String(extensions[index % 4]));
            QFile file(rootText() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
            names.insert(name);
        }
    }

    void stopsBetweenEntries_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::addColumn<bool>("json");
        QTest::newRow("apply") << false << false;
        QTest::newRow("apply --json") << false << true;
        QTest::newRow("undo") << true << false;
        QTest::newRow("undo --json") << true << true;
    }

    void stopsBetweenEntries()
    {
        QFETCH(bool, undo);
        QFETCH(bool, json);
        if (undo)
            QCOMPARE(finished({QStringLiteral("apply"), rootText(), QStringLiteral("--yes"), QStringLiteral("--quiet")}), 0);

        QStringList arguments = undo ? QStringList{QStringLiteral("undo"), QStringLiteral("--last")}
                                     : QStringList{QStringLiteral("apply"), rootText()};
        arguments << QStringLiteral("--yes");
        if (json)
            arguments << QStringLiteral("--json");
        QProcess* process = started(arguments, this);
        // Once the first entries have moved; reading its output meanwhile, so
        // that a full pipe never holds it back.
        QElapsedTimer waited;
        waited.start();
        // After a full apply the top holds nothing but the output folder, so any other entry there
        // shows that the undo has begun.
        const auto underWay = [&] { return undo ? holdsEntries(root()) : somethingMoved(root()); };
        // The wait of 1 ms paces the polling, drains the pipes and lets QProcess notice an exit,
        // which ends the loop early.
        while (!underWay() && process->state() != QProcess::NotRunning && waited.elapsed() < generousMs)
            process->waitForReadyRead(1);
        QVERIFY2(process->state() == QProcess::Running, "finished before it could be stopped");
        QCOMPARE(::kill(pid_t(process->processId()), SIGINT), 0);
        QVERIFY(process->waitForFinished(generousMs));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        // 128 plus 2, the number of SIGINT. Together with NormalExit it shows that the program
        // handled the signal and exited by itself; death by the signal would be reported as
        // CrashExit.
        QCOMPARE(process->exitCode(), 130);
        const QByteArray out = process->readAllStandardOutput();
        // Standard error is no terminal here: no progress on it.
        QCOMPARE(process->readAllStandardError(), QByteArray());
        delete process;

        const auto [inPlace, moved] = whereEntriesAre(root());
        QCOMPARE(inPlace + moved, names);
        // The union above proves that no name is lost or foreign; the sum proves that none is in
        // both places. 12,000 moved and 28,000 in place pass, while one duplicate would make
        // 40,001.
        QCOMPARE(inPlace.size() + moved.size(), entries);
        const int done = undo ? int(inPlace.size()) : int(moved.size());
        QVERIFY(done > 0);
        // Zero or all 40,000 would mean that the signal did not land in the middle of the work.
        QVERIFY(done < entries);
        if (json) {
            const QJsonObject document = QJsonDocument::fromJson(out).object();
            QCOMPARE(document.value(QStringLiteral("stopped")).toBool(), true);
            QCOMPARE(document.value(QStringLiteral("moved")).toInt(), done);
        } else {
            const QString text = QString::fromUtf8(out);
            const QString said = undo ? QStringLiteral("已停止：已恢复 %1 项，其余的还在分类文件夹里，可以再次撤销。\n")
                                      : QStringLiteral("已停止：已移动 %1 项，其余的留在原处。\n");
            QVERIFY2(text.endsWith(said.arg(done)), qPrintable(text));
        }

        const QJsonObject batch = onlyBatch();
        // A stopped undo must leave the batch open, or the second undo below would have nothing to
        // finish.
        QCOMPARE(batch.value(QStringLiteral("isRestored")).toBool(), false);
        // A stopped apply records just the entries it moved, not its whole plan.
        if (!undo) {
            QCOMPARE(batch.value(QStringLiteral("moved")).toInt(), done);
            QCOMPARE(batch.value(QStringLiteral("items")).toArray().size(), done);
        }
        // Undone like any other batch: every entry back.
        QCOMPARE(finished({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")}), 0);
        QCOMPARE(whereEntriesAre(root()).first, names);
        QVERIFY(!fs::exists(root() / output.toStdString()));
        QCOMPARE(onlyBatch().value(QStringLiteral("isRestored")).toBool(), true);
    }

    // On a terminal, a move or an undo that takes a while says how far it has
    // got on one line of standard error, and takes the line away at its end; a
    // move over in a blink says nothing there.
    void progressOnATerminal_data()
    {
        QTest::addColumn<bool>("undo");
        QTest::newRow("apply") << false;
        QTest::newRow("undo") << true;
    }

    void progressOnATerminal()
    {
        QFETCH(bool, undo);
        if (undo)
            QCOMPARE(finished({QStringLiteral("apply"), rootText(), QStringLiteral("--yes"), QStringLiteral("--quiet")}), 0);
        int controller = -1;
        int terminal = -1;
        QCOMPARE(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
        // Captured by reference, so the guard closes whichever controller is current at the end,
        // including the second one opened below.
        const auto closed = qScopeGuard([&] { ::close(controller); });
        QProcess* process = started(undo ? QStringList{QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")}
                                         : QStringList{QStringLiteral("apply"), rootText(), QStringLiteral("--yes")},
                                    this, terminal);
        // Once the child runs with its own copy, the parent's must go: while it stayed open,
        // reading the controller after the exit would block instead of ending.
        QVERIFY(process->waitForStarted());
        ::close(terminal);
        // Held up for a moment once under way: long enough to be shown.
        const auto underWay = [&] { return undo ? holdsEntries(root()) : somethingMoved(root()); };
        QElapsedTimer waited;
        waited.start();
        while (!underWay() && process->state() != QProcess::NotRunning && waited.elapsed() < generousMs)
            process->waitForReadyRead(1);
        QCOMPARE(::kill(pid_t(process->processId()), SIGSTOP), 0);
        // Wall time runs on while the child is stopped, so even on a fast disk the run lasts at
        // least 0.8 seconds.
        QTest::qWait(800);
        QCOMPARE(::kill(pid_t(process->processId()), SIGCONT), 0);
        QVERIFY(process->waitForFinished(generousMs));
        QCOMPARE(process->exitCode(), 0);
        delete process;

        QByteArray shown;
        char buffer[4096];
        // Reads what the terminal still buffers after the exit; then read() gives 0 or an error,
        // and either ends the loop.
        for (ssize_t got; (got = ::read(controller, buffer, sizeof buffer)) > 0;)
            shown.append(buffer, got);
        const QString text = QString::fromUtf8(shown);
        // A carriage return and ESC [K go to the line's start and erase it, so each report, such
        // as 1,234 / 40,000, overwrites the last.
        const QRegularExpression line(undo ? QStringLiteral("\\r\\x1b\\[K已恢复 [0-9,]+ / 40,000 项")
                                           : QStringLiteral("\\r\\x1b\\[K已移动 [0-9,]+ / 40,000 项"));
        QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
        // The last report is followed by one more erase and nothing else, which leaves the line
        // blank.
        QVERIFY2(text.endsWith(QStringLiteral("项\r\x1b[K")), qPrintable(text));

        // A move of three entries is over before anything is shown.
        const QString small = verandel::test::makeFolder(
            QStringLiteral("Small"), {QStringLiteral("a.txt"), QStringLiteral("b.png"), QStringLiteral("c.pdf")}, home.path());
        ::close(controller);
        // A fresh terminal, so that nothing from the long run can be mistaken for output of the
        // short one.
        QCOMPARE(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
        process = started({QStringLiteral("apply"), small, QStringLiteral("--yes")}, this, terminal);
        QVERIFY(process->waitForStarted());
        ::close(terminal);
        QVERIFY(process->waitForFinished(generousMs));
        QCOMPARE(process->exitCode(), 0);
        delete process;
        QCOMPARE(::read(controller, buffer, sizeof buffer) > 0, false);
    }
};

} // namespace

// A QCoreApplication is enough for QProcess and qWait, so the test needs no display.
QTEST_GUILESS_MAIN(InterruptTest)
#include "InterruptTest.moc"
