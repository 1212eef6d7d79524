// The program inside a sandbox of its own PID namespace, as Flatpak runs every
// application (bubblewrap with --unshare-pid): its /proc shows none of the
// programs outside, and a file one of them writes must still stay where it is.

#include "FileHolders.hpp"
#include "TemporaryHome.hpp"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <fcntl.h>
#include <utime.h>

#include <map>
#include <memory>

namespace {

using verandel::test::OpenFileHolder;

// Three days ago: older than the day within which every write is looked at anyway.
const time_t daysAgo = time(nullptr) - 3 * 24 * 60 * 60;

// bubblewrap applies these in order, so /dev and /proc must follow the bind of the whole root or
// it would cover them. Binding / onto itself keeps every path the same inside and outside. The new
// /proc belongs to the new PID namespace and lists only its processes. The final "--" ends
// bubblewrap's own options, so what follows is the command.
const QStringList sandbox{QStringLiteral("--bind"), QStringLiteral("/"), QStringLiteral("/"),
                          QStringLiteral("--dev"),  QStringLiteral("/dev"), QStringLiteral("--proc"),
                          QStringLiteral("/proc"),  QStringLiteral("--unshare-pid"), QStringLiteral("--")};

// A status of -1 stands for a program that did not exit normally, so it cannot be mistaken for
// success.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the program with bubblewrap as its parent and collects both outputs separately, so the JSON
// on standard output is not mixed with messages.
Run inSandbox(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("bwrap"), sandbox + QStringList{QStringLiteral(VERANDEL_PROGRAM)} + arguments);
    // Closes standard input, so a program that reads from it meets the end of input and does not
    // wait for an answer.
    process.closeWriteChannel();
    // Also reached when bubblewrap could not be started; qFatal ends the whole test program, not
    // just this test.
    if (!process.waitForFinished(60000))
        qFatal("verandel did not finish in its sandbox");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Whether bubblewrap runs here and gives its command a PID namespace of its own.
QString sandboxUnavailable()
{
    if (QStandardPaths::findExecutable(QStringLiteral("bwrap")).isEmpty())
        return QStringLiteral("bubblewrap is not installed");
    QProcess process;
    // Reads the link that identifies the PID namespace, once inside the sandbox and once outside.
    // Equal answers mean that the command still shares the outer namespace, where /proc would show
    // the writers and the test would prove nothing.
    process.start(QStringLiteral("bwrap"), sandbox + QStringList{QStringLiteral("/bin/readlink"), QStringLiteral("/proc/self/ns/pid")});
    process.waitForFinished(30000);
    QProcess outside;
    outside.start(QStringLiteral("/bin/readlink"), {QStringLiteral("/proc/self/ns/pid")});
    outside.waitForFinished(30000);
    if (process.exitCode() != 0 || process.readAllStandardOutput() == outside.readAllStandardOutput())
        return QStringLiteral("bubblewrap cannot make a PID namespace here: ") + QString::fromLocal8Bit(process.readAllStandardError());
    // An empty string means the sandbox can be used; any other result is the reason for skipping.
    return {};
}

// Creates the file with its parent folders and then dates it back. A check that fails in here
// marks the test as failed but returns only from this helper.
void writeOld(const QString& path, const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(contents);
    // Closing comes before the dating: buffered data written out afterwards would set the
    // modification time to now again.
    file.close();
    const utimbuf times{daysAgo, daysAgo};
    QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);
}

} // namespace

// Compares the program's plan and its apply with writers that its own /proc cannot show. The whole
// class depends on a working PID namespace, which is settled once before the first test.
class SandboxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, so a machine without a usable
        // bubblewrap reports a skip and not a failure.
        if (const QString reason = sandboxUnavailable(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
    }

    void aFileWrittenOutsideStaysHoweverOldItIs()
    {
        const QString desktop = QDir::homePath() + QStringLiteral("/Desktop");
        QDir(desktop).removeRecursively();
        writeOld(desktop + QStringLiteral("/recording.mp4"), "frames, written for days");
        // Project mixes a file being written with a quiet one, to show that a single writer holds
        // back the whole folder. Quiet is its counterpart without a writer.
        writeOld(desktop + QStringLiteral("/Project/build.log"), "lines, appended now and then");
        writeOld(desktop + QStringLiteral("/Project/notes.txt"), "quiet");
        writeOld(desktop + QStringLiteral("/quiet.txt"), "nobody writes this");
        writeOld(desktop + QStringLiteral("/Quiet/a.txt"), "nor this");
        // The writers live outside the sandbox, where its /proc cannot see them.
        const OpenFileHolder recorder(QFile::encodeName(desktop + QStringLiteral("/recording.mp4")).toStdString(),
                                      O_WRONLY | O_APPEND);
        // Both holders are locals of this test and last until it returns, so they cover the
        // preview as well as the apply.
        const OpenFileHolder logger(QFile::encodeName(desktop + QStringLiteral("/Project/build.log")).toStdString(),
                                    O_WRONLY | O_APPEND);

        // Without --include-folders the plan would not offer folders, and Project and Quiet could
        // not be told apart.
        const Run preview = inSandbox({QStringLiteral("preview"), desktop, QStringLiteral("--include-folders"),
                                       QStringLiteral("--json")});
        QVERIFY2(preview.status == 0, preview.err.constData());
        const QJsonObject plan = QJsonDocument::fromJson(preview.out).object();
        QStringList offered;
        for (const QJsonValue item : plan.value(QStringLiteral("items")).toArray())
            offered << item.toObject().value(QStringLiteral("name")).toString();
        // Sorting makes the plan's own order irrelevant. Capitals sort before small letters, hence
        // "Quiet" ahead of "quiet.txt".
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("Quiet"), QStringLiteral("quiet.txt")}));
        std::map<QString, QString> skipped;
        for (const QJsonValue entry : plan.value(QStringLiteral("skippedEntries")).toArray())
            skipped.emplace(entry.toObject().value(QStringLiteral("name")).toString(),
                            entry.toObject().value(QStringLiteral("code")).toString());
        // The maps must match exactly, so nothing else may be skipped. The file itself is
        // "being-written", while the folder around build.log gets the code "folder-in-use" and
        // notes.txt has no entry of its own.
        QCOMPARE(skipped, (std::map<QString, QString>{{QStringLiteral("Project"), QStringLiteral("folder-in-use")},
                                                      {QStringLiteral("recording.mp4"), QStringLiteral("being-written")}}));

        // An apply in the sandbox moves what nobody writes and nothing else.
        const Run apply = inSandbox({QStringLiteral("apply"), desktop, QStringLiteral("--include-folders"),
                                     QStringLiteral("--yes"), QStringLiteral("-q")});
        QVERIFY2(apply.status == 0, apply.err.constData());
        QVERIFY(QFile::exists(desktop + QStringLiteral("/recording.mp4")));
        QVERIFY(QFile::exists(desktop + QStringLiteral("/Project/build.log")));
        QVERIFY(QFile::exists(desktop + QStringLiteral("/桌面分类/文档/quiet.txt")));
        // The folder moves as a whole, so a.txt is found under Quiet and is not sorted by its own
        // type as quiet.txt is.
        QVERIFY(QFile::exists(desktop + QStringLiteral("/桌面分类/文件夹/Quiet/a.txt")));
    }
};

// The temporary home is set up before the application object and the tests, which build their
// Desktop below QDir::homePath(). No translation is needed, since the checks read names and codes,
// not translated messages.
int main(int argc, char** argv)
{
    const TemporaryHome home;
    QCoreApplication application(argc, argv);
    SandboxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SandboxTest.moc"
