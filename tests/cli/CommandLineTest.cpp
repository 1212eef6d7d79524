// The command line against real folders and the real journal in a temporary
// home: each invocation's exit status, what it prints and what is on disk
// afterwards; the journal shared with the window's state object; the lock held
// by another process; and names that try to take over the terminal.

#include "SameNameText.hpp"
#include "HomeFiles.hpp"
#include "TemporaryHome.hpp"
#include "ViewWaits.hpp"
#include "CommandLine.hpp"
#include "Launch.hpp"
#include "JournalLockHolder.hpp"
#include "TerminalText.hpp"
#include "VerandelApp.hpp"
#include "VerandelView.hpp"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utime.h>

#include <functional>

using namespace verandel;
using test::contentOf;
using test::tree;

namespace {

// In milliseconds, and per wait: in runOnTerminal() each poll() gets the full minute anew, so a
// run that keeps printing is not cut off.
constexpr int processTimeout = 60000;
// 2024-05-10 12:00 UTC: every fixture file was last changed in May 2024.
constexpr time_t fixtureTime = 1715342400;

QString program()
{
    return QStringLiteral(VERANDEL_PROGRAM);
}

// Worked out anew at each call from QDir::homePath(), so it follows the temporary home that main()
// sets up before a test runs. A batch's file in here is its id with ".json", which several tests
// rely on to open it directly.
QString journal()
{
    return QDir::homePath() + QStringLiteral("/.local/share/Verandel/History");
}

// A file of the fixture, last changed in May 2024.
void writeFile(const QString& path)
{
    // The time is set after the content is written, since writing would move it to now. A QCOMPARE
    // that fails here returns from this helper, not from the test that called it, though the test
    // is still counted as failed.
    test::writeFile(path);
    const utimbuf times{fixtureTime, fixtureTime};
    QCOMPARE(utime(QFile::encodeName(path).constData(), &times), 0);
}

// A folder in the temporary home with three movable files, a sub-folder, and
// one file whose name its category folder already holds.
QString makeFixture(const QString& name = QStringLiteral("Tidy"))
{
    // A folder of the same name from an earlier test or data row is removed first, so callers can
    // rely on the exact content. Under the kind rule the plan then has 3 movable files in 2
    // categories (two documents, one picture) and 2 skipped entries: taken.png, whose name the
    // picture category already holds, and Projects, a folder.
    const QString path = QDir::homePath() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path + QStringLiteral("/Projects"));
    QDir().mkpath(path + QStringLiteral("/桌面分类/图片"));
    for (const char* file : {"report.pdf", "photo.png", "notes.txt", "taken.png", "桌面分类/图片/taken.png"})
        writeFile(path + QLatin1Char('/') + QString::fromUtf8(file));
    return path;
}

// The -1 stays for a run that did not exit by itself; no exit status of a program equals it, so a
// crash cannot pass for an expected result.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program to its end with pipes for its output and returns both streams apart. Variables
// in `extra` are put in after the display ones are taken out, so a test can set LANG or COLUMNS
// over whatever the environment of the tests holds.
Run run(const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No display at all: the commands must not need one.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString& key : extra.keys())
        environment.insert(key, extra.value(key));
    process.setProcessEnvironment(environment);
    process.start(program(), arguments);
    // Standard input is at its end from the start: a command that tried to ask would read nothing
    // instead of waiting out the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(processTimeout))
        qFatal("verandel did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

QStringList withFolder(QStringList arguments, const QString& folder)
{
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("{dir}"), folder);
    return arguments;
}

// The run on a pseudo-terminal: everything it wrote to the terminal, with
// `answer` typed in first.
struct TerminalRun {
    int status = -1;
    // Standard output and standard error mixed, as both lead to the one terminal, along with the
    // terminal's echo of what was typed.
    QByteArray bytes;
};

// `meanwhile`, when given, runs once the run has asked its question, before the
// answer is typed.
TerminalRun runOnTerminal(const QStringList& arguments, const QByteArray& answer = {}, bool noColor = false,
                          const std::function<void()>& meanwhile = {})
{
    // The list owns the bytes that argv points into. It is complete before the first data() is
    // taken and is not changed afterwards, which keeps the pointers valid until execv() in the
    // child.
    QList<QByteArray> storage{QFile::encodeName(program())};
    for (const QString& argument : arguments)
        storage << QFile::encodeName(argument);
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int master = -1;
    // The child gets the pseudo-terminal as its input, output and error, so the program finds a
    // terminal and can ask its question; run() gives it pipes instead.
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0)
        qFatal("forkpty failed");
    if (pid == 0) {
        // The child changes its own copy of the environment, so the test process and later runs
        // are unaffected. NO_COLOR is set or removed explicitly and TERM is fixed, so whether
        // colour appears does not depend on where the tests were started.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (noColor)
            setenv("NO_COLOR", "1", 1);
        else
            unsetenv("NO_COLOR");
        setenv("TERM", "xterm-256color", 1);
        execv(argv[0], argv.data());
        // Reached only when execv() fails. _exit() leaves without running the exit handlers copied
        // from the test process, and 127 shows up as the run's status.
        _exit(127);
    }
    TerminalRun result;
    char buffer[4096];
    if (meanwhile) {
        // Up to the question's mark, then the work meant to happen while it waits.
        while (!result.bytes.contains("？")) {
            pollfd fd{master, POLLIN, 0};
            // On a timeout or an early end of the program the loop stops and `meanwhile` still
            // runs; the test's own checks then judge the result.
            if (poll(&fd, 1, processTimeout) <= 0)
                break;
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            // The bytes pile up in result.bytes and the search covers all of them, because the
            // question mark is a fullwidth character of three bytes that two reads can split. They
            // also stay part of the returned output.
            result.bytes.append(buffer, n);
        }
        meanwhile();
    }
    // The terminal holds typed input until the program reads it, so without `meanwhile` the answer
    // can be sent before the question appears. The (void)! only silences the warning about the
    // unused result.
    if (!answer.isEmpty())
        (void)!write(master, answer.constData(), static_cast<size_t>(answer.size()));
    for (;;) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, processTimeout) <= 0)
            break;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break; // EIO once the child has closed its side
        result.bytes.append(buffer, n);
    }
    // Closing this side hangs up the terminal before the wait, so a program still sitting at a
    // prompt gets a hang-up instead of keeping waitpid() blocked. waitpid() also reaps the child.
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

using test::waitIdle;

// Output that does not parse gives an empty object, whose absent values read as 0, false and an
// empty string. The warning prints what came instead, which explains the comparison that fails
// next.
QJsonObject jsonOf(const Run& result)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("not JSON: %s", qPrintable(result.out));
    return document.object();
}

// After an undo: the fixture as it was; the category folder that the move made
// is taken away again once empty.
QStringList restored()
{
    // Equal to `untouched`, in the order tree() lists the paths, since lists are compared in
    // order. The documents folder is absent because a move created it and the undo left it empty;
    // the picture folder stays for the taken.png it held from the start.
    return {QStringLiteral("Projects"), QStringLiteral("notes.txt"), QStringLiteral("photo.png"), QStringLiteral("report.pdf"),
            QStringLiteral("taken.png"), QStringLiteral("桌面分类"), QStringLiteral("桌面分类/图片"),
            QStringLiteral("桌面分类/图片/taken.png")};
}

const QStringList untouched{
    QStringLiteral("Projects"), QStringLiteral("notes.txt"), QStringLiteral("photo.png"), QStringLiteral("report.pdf"),
    QStringLiteral("taken.png"), QStringLiteral("桌面分类"), QStringLiteral("桌面分类/图片"), QStringLiteral("桌面分类/图片/taken.png"),
};

} // namespace

// Tests make a fixture and start the program on it, and many start it several times to carry a
// batch from apply through history to undo. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row. Only the journal is cleared in between:
// the keep list and the categories file in the home last, so a test that writes them also has to
// take its entries out again.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Called before each test function and each data row, so the history begins empty and ids,
        // counts and "--last" refer to batches the test made itself.
        QDir(journal()).removeRecursively();
    }

    void invocations_data()
    {
        // Of a row's values, `moved` also decides the kind of check: left empty, the folder has to
        // be exactly as it was and the journal without a batch; with entries, the journal has to
        // hold one batch.
        QTest::addColumn<QStringList>("arguments");
        // 0 is a finished run, 1 a failure or a declined question, 2 a usage error; other tests
        // also meet 3, for a run that finished but has something left to report.
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("printed");  // each on standard output
        QTest::addColumn<QStringList>("errors");   // each on standard error
        QTest::addColumn<QStringList>("moved");    // relative paths that must exist afterwards
        QTest::addColumn<QStringList>("stayed");

        const QStringList none;
        const QStringList all{QStringLiteral("report.pdf"), QStringLiteral("photo.png"), QStringLiteral("notes.txt"),
                              QStringLiteral("taken.png")};
        // The taken name counts among the skipped, the sub-folder too unless folders are included.
        const QString scanned = QStringLiteral("待整理 3    分类 2    跳过 2");
        QTest::newRow("help") << QStringList{"--help"} << 0 << QStringList{"用法", "preview", "apply", "history", "undo"}
                              << none << none << all;
        QTest::newRow("-h") << QStringList{"-h"} << 0 << QStringList{"用法"} << none << none << all;
        QTest::newRow("command help") << QStringList{"apply", "--help"} << 0 << QStringList{"--only", "--except", "--yes"}
                                      << none << none << all;
        QTest::newRow("undo help") << QStringList{"undo", "-h"} << 0 << QStringList{"--last"} << none << none << all;
        QTest::newRow("version") << QStringList{"--version"} << 0 << QStringList{"verandel 0."} << none << none << all;
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << none << QStringList{"未知选项：--frobnicate"}
                                        << none << all;
        QTest::newRow("unknown command option") << QStringList{"preview", "{dir}", "--yes"} << 2 << none
                                                << QStringList{"preview 不认识选项 --yes。"} << none << all;
        QTest::newRow("unknown rule") << QStringList{"preview", "{dir}", "--by", "size"} << 2 << none
                                      << QStringList{"未知的分类方式：size"} << none << all;
        QTest::newRow("missing value") << QStringList{"apply", "{dir}", "--only"} << 2 << none
                                       << QStringList{"选项 --only 需要一个值。"} << none << all;
        QTest::newRow("two folders") << QStringList{"preview", "{dir}", "{dir}"} << 2 << none << QStringList{"多余的参数"}
                                     << none << all;
        QTest::newRow("preview") << QStringList{"preview", "{dir}"} << 0
                                 << QStringList{"分类方式：按文件类型", "report.pdf", "文档", "图片", "2024",
                                                "目标已有同名项目，将保留当前文件", scanned}
                                 << none << none << all;
        // By month the target is the folder 2024-05, which holds no taken.png yet, so all 4 files
        // can move to 1 folder and only Projects is skipped. The fixture's time is noon on a day
        // well inside the month, so no time zone shifts it into another one.
        QTest::newRow("preview by month") << QStringList{"preview", "{dir}", "--by", "month"} << 0
                                          << QStringList{"分类方式：按修改月份", "2024-05", "待整理 4    分类 1    跳过 1"}
                                          << none << none << all;
        // `--by` also takes the rule under the label the window shows for it, and the value may
        // follow an equals sign.
        QTest::newRow("preview by the window's rule name") << QStringList{"preview", "{dir}", "--by=按修改月份"} << 0
                                                           << QStringList{"2024-05"} << none << none << all;
        // Projects joins the 3 movable files, which makes 4, and brings a category for folders as
        // the third; taken.png is the 1 left among the skipped.
        QTest::newRow("preview with folders") << QStringList{"preview", "{dir}", "--include-folders"} << 0
                                              << QStringList{"Projects", "文件夹", "待整理 4    分类 3    跳过 1"} << none
                                              << none << all;
        QTest::newRow("preview of a URL") << QStringList{"preview", "file://{dir}"} << 0 << QStringList{scanned} << none
                                          << none << all;
        // A place that is no local folder is a usage error with status 2, while a local folder
        // that is missing, in the next row, is a failure with status 1 and gets no pointer to the
        // help.
        QTest::newRow("preview of a remote place") << QStringList{"preview", "sftp://host/folder"} << 2 << none
                                                   << QStringList{"所选位置不是本地文件夹：sftp://host/folder"} << none << all;
        QTest::newRow("preview of a missing folder") << QStringList{"preview", "{dir}/absent"} << 1 << none
                                                     << QStringList{"打开文件夹"} << none << all;
        // run() gives the program no terminal, so apply cannot ask and refuses unless --yes has
        // answered beforehand. The same holds for undo in a row further down.
        QTest::newRow("apply without a terminal") << QStringList{"apply", "{dir}"} << 2 << none
                                                  << QStringList{"--yes", "没有做任何改动"} << none << all;
        QTest::newRow("apply") << QStringList{"apply", "{dir}", "--yes"} << 0
                               << QStringList{"移动", "已移动 3 项。"} << none
                               << QStringList{"桌面分类/文档/report.pdf", "桌面分类/图片/photo.png", "桌面分类/文档/notes.txt"}
                               << QStringList{"taken.png", "Projects"};
        // Repeated --only options add up, and both spellings of the value are accepted in one
        // command. photo.png could be moved but is not named, so it stays.
        QTest::newRow("apply only") << QStringList{"apply", "{dir}", "-y", "--only", "report.pdf", "--only=notes.txt"} << 0
                                    << QStringList{"已移动 2 项。"} << none
                                    << QStringList{"桌面分类/文档/report.pdf", "桌面分类/文档/notes.txt"}
                                    << QStringList{"photo.png", "taken.png"};
        // Two of the three movable files remain once photo.png is excepted. The second --except
        // matches nothing, which is worth a warning but leaves the status at 0; the same mistake
        // with --only is a usage error, as a later row shows.
        QTest::newRow("apply except") << QStringList{"apply", "{dir}", "--yes", "--except", "photo.png", "--except", "gone"}
                                      << 0 << QStringList{"已移动 2 项。"}
                                      << QStringList{"verandel: 警告：没有名为 gone 的项目，--except 对它不起作用。"}
                                      << QStringList{"桌面分类/文档/report.pdf", "桌面分类/文档/notes.txt"}
                                      << QStringList{"photo.png", "taken.png"};
        // Naming a folder with --only does not include folders by itself: without
        // --include-folders the request cannot be met and the run is refused before anything
        // moves.
        QTest::newRow("apply only a folder") << QStringList{"apply", "{dir}", "--yes", "--only", "Projects"} << 2 << none
                                             << QStringList{"Projects 不会被移动：文件夹：没有给出 --include-folders。"} << none << all;
        QTest::newRow("apply only an absent name") << QStringList{"apply", "{dir}", "--yes", "--only", "gone.txt"} << 2
                                                   << none << QStringList{"没有名为 gone.txt 的项目"} << none << all;
        // taken.png exists but its target name is in use. That is an ordinary outcome of the plan,
        // not a mistake in the command, so the run ends with 0 and nothing selected, unlike the
        // two rows before.
        QTest::newRow("apply nothing") << QStringList{"apply", "{dir}", "--yes", "--only", "taken.png"} << 0
                                       << QStringList{"没有选中可移动的项目。"} << none << none << all;
        QTest::newRow("history of an empty journal") << QStringList{"history"} << 0 << QStringList{"还没有整理记录。"} << none
                                                     << none << all;
        QTest::newRow("undo without a batch") << QStringList{"undo", "--yes"} << 2 << none
                                              << QStringList{"undo 需要一个批次编号，或者 --last。"} << none << all;
        // An id that matches no batch is a mistake in the command (2). "--last" with an empty
        // journal, in the next row, is a correct command that finds nothing to do (1).
        QTest::newRow("undo of an unknown batch") << QStringList{"undo", "0123", "--yes"} << 2 << none
                                                  << QStringList{"没有编号以 0123 开头的整理记录。"} << none << all;
        QTest::newRow("undo last of an empty journal") << QStringList{"undo", "--last", "--yes"} << 1 << none
                                                       << QStringList{"没有尚未撤销的整理记录。"} << none << all;
        // The journal is empty here as well, yet the status is 2 and not 1: the missing terminal
        // is reported ahead of the missing batch.
        QTest::newRow("undo without a terminal") << QStringList{"undo", "--last"} << 2 << none << QStringList{"--yes"}
                                                 << none << all;
        QTest::newRow("help command") << QStringList{"help"} << 0 << QStringList{"用法", "keep", "退出状态", "已取消"} << none
                                      << none << all;
        QTest::newRow("help of help") << QStringList{"help", "help"} << 0 << QStringList{"用法", "help"} << none << none << all;
        QTest::newRow("help of a command") << QStringList{"help", "apply"} << 0 << QStringList{"--dry-run", "--quiet"} << none
                                           << none << all;
        QTest::newRow("help of an unknown command") << QStringList{"help", "tidy"} << 2 << none
                                                    << QStringList{"verandel: 未知命令：tidy。命令有 preview, apply"} << none << all;
        QTest::newRow("a mistyped command") << QStringList{"aplly", "{dir}"} << 2 << none
                                            << QStringList{"verandel: 未知命令：aplly。", "keep, categories, schedule, watch, help"} << none << all;
        // A single word that is not an existing folder is read as a command, so this is an unknown
        // command (2) and not a folder that fails to open (1), as the same path is for preview in
        // the next row.
        QTest::newRow("a missing folder alone") << QStringList{"{dir}/absent"} << 2 << none
                                                << QStringList{"verandel: 未知命令："} << none << all;
        // The message shortens the home folder to "~", and the fixture's folder is named Tidy,
        // hence ~/Tidy/absent.
        QTest::newRow("every error names the program") << QStringList{"preview", "{dir}/absent"} << 1 << none
                                                       << QStringList{"verandel: 打开文件夹“~/Tidy/absent”失败："} << none << all;
        // A dry run changes nothing, so it needs neither --yes nor a terminal.
        QTest::newRow("dry run") << QStringList{"apply", "{dir}", "-n", "--except", "notes.txt"} << 0
                                 << QStringList{"✓", "试运行（--dry-run）：没有移动任何项目。"} << none << none << all;
        QTest::newRow("a span without its unit") << QStringList{"preview", "{dir}", "--older-than", "2"} << 2 << none
                                                 << QStringList{"选项 --older-than 的值 2 不是时长", "如 30m、12h、2d、1w"}
                                                 << none << all;
        // The fixture's files date from May 2024, well past one day, so the selection is the usual
        // 3; what the row adds is the line that says which span was applied.
        QTest::newRow("apply what has settled") << QStringList{"apply", "{dir}", "--yes", "--older-than=1d"} << 0
                                                << QStringList{"只整理至少 1 天没有改动的项目", "已移动 3 项。"} << none
                                                << QStringList{"桌面分类/文档/report.pdf", "桌面分类/图片/photo.png", "桌面分类/文档/notes.txt"}
                                                << QStringList{"taken.png", "Projects"};
        QTest::newRow("quiet apply") << QStringList{"apply", "{dir}", "--yes", "--quiet"} << 0 << QStringList{"已移动 3 项。"}
                                     << none
                                     << QStringList{"桌面分类/文档/report.pdf", "桌面分类/图片/photo.png", "桌面分类/文档/notes.txt"}
                                     << QStringList{"taken.png", "Projects"};
    }

    void invocations()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, moved);
        QFETCH(QStringList, stayed);

        // A new fixture per row, so rows that move files do not affect the next.
        const QString folder = makeFixture();
        const Run result = run(withFolder(arguments, folder));
        QCOMPARE(result.status, status);
        for (const QString& text : printed)
            QVERIFY2(result.out.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.out));
        for (const QString& text : errors)
            QVERIFY2(result.err.contains(text), qPrintable(text + QStringLiteral(" not in:\n") + result.err));
        // A usage error or a failure says so on standard error only; a run
        // that succeeds writes there only the warnings it is expected to.
        if (status == 1 || status == 2)
            QVERIFY2(result.out.isEmpty(), qPrintable(result.out));
        // Only a usage error points at the help.
        if (status == 1 || status == 2)
            QVERIFY2(result.err.endsWith(QStringLiteral("运行 verandel --help 查看用法。\n")) == (status == 2), qPrintable(result.err));
        else if (errors.isEmpty())
            QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        if (arguments.contains(QStringLiteral("--quiet")))
            QVERIFY2(!result.out.contains(QStringLiteral("分类方式")), qPrintable(result.out));
        for (const QString& path : moved)
            QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + path), qPrintable(path));
        for (const QString& path : stayed)
            QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + path), qPrintable(path));
        // A stronger check than the `stayed` paths: with no move expected, the whole tree is
        // compared, which also catches a category folder that was created and left empty.
        if (moved.isEmpty())
            QCOMPARE(tree(folder), untouched);
        // Only a move writes the journal.
        QCOMPARE(QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files).size(), moved.isEmpty() ? 0 : 1);
    }

    // A quiet dry run prints the plan's figures and nothing else; what the
    // run warns of still goes to standard error, and nothing moves.
    void quietDryRun_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("error");
        // Compared in full by quietDryRun(), line end included, so anything else on standard
        // output fails the row.
        const QString figures = QStringLiteral("待整理 3    分类 2    跳过 2\n");
        QTest::newRow("-n -q") << QStringList{"apply", "{dir}", "-n", "-q"} << figures << QString();
        QTest::newRow("--quiet --dry-run") << QStringList{"apply", "{dir}", "--quiet", "--dry-run"} << figures << QString();
        QTest::newRow("by month") << QStringList{"apply", "{dir}", "-n", "-q", "--by", "month"}
                                  << QStringLiteral("待整理 4    分类 1    跳过 1\n") << QString();
        QTest::newRow("an --except that matches nothing") << QStringList{"apply", "{dir}", "-q", "-n", "--except", "gone"} << figures
                                                          << "verandel: 警告：没有名为 gone 的项目，--except 对它不起作用。\n";
    }

    void quietDryRun()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        QFETCH(QString, error);
        const QString folder = makeFixture();
        const Run result = run(withFolder(arguments, folder));
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, printed);
        QCOMPARE(result.err, error);
        QCOMPARE(tree(folder), untouched);
    }

    // The plan keeps to the line's width: long names, CJK ones and escaped ones
    // are shortened in the middle; --json keeps every name whole.
    void planFitsTheLineWidth()
    {
        const QString folder = makeFixture();
        // With the suffix this is 244 bytes, within the 255 that common Linux file systems allow
        // for a name, and wider than the widest line tested.
        const QString longName = QString(240, QLatin1Char('x')) + QStringLiteral(".pdf");
        // Nine characters six times are 54, each two columns wide and three bytes long: 112
        // columns and 166 bytes with the suffix. In characters it is only 58, so cutting by
        // characters instead of columns would overrun a line of 80.
        const QString cjkName = QStringLiteral("非常长的中文文件名").repeated(6) + QStringLiteral(".txt");
        for (const QString& name : {longName, cjkName, QStringLiteral("line\nbreak") + QString(60, QLatin1Char('y')) + QStringLiteral(".md")})
            writeFile(folder + QLatin1Char('/') + name);
        for (const int width : {40, 80, 200}) {
            // The output goes to a pipe, which has no width of its own, so COLUMNS states it.
            QProcessEnvironment columns;
            columns.insert(QStringLiteral("COLUMNS"), QString::number(width));
            const Run result = run({QStringLiteral("preview"), folder}, columns);
            QCOMPARE(result.status, 0);
            const QStringList lines = result.out.split(QLatin1Char('\n'));
            // indexOf() with an expression has to match the entire line, which is why the pattern
            // goes on with ".*" after the heading's first word. The table is then read down to the
            // first empty line.
            const qsizetype heading = lines.indexOf(QRegularExpression(QStringLiteral("名称 .*")));
            QVERIFY(heading >= 0);
            int rows = 0;
            for (qsizetype i = heading; i < lines.size() && !lines[i].isEmpty(); ++i, ++rows) {
                // The jump still runs the loop's ++rows, so a row with a conflict counts toward
                // the total even though its width is not checked.
                if (lines[i].contains(QStringLiteral("目标已有同名项目")) || lines[i].contains(SameNameText::conflictNote(true))
                    || lines[i].contains(SameNameText::conflictNote(false)))
                    continue; // the conflict's note runs on after the columns
                QVERIFY2(TerminalText::displayWidth(lines[i]) <= width, qPrintable(QString::number(width) + QStringLiteral(": ") + lines[i]));
            }
            // One heading and seven entries: the fixture's four files and the three added here. A
            // name whose newline got through would add a row.
            QCOMPARE(rows, 1 + 7);
            QVERIFY2(result.out.contains(QStringLiteral("…")), qPrintable(result.out));
            // Written out with its escape this name is 74 columns wide, so of the three widths
            // only the largest is sure to leave its beginning uncut.
            if (width == 200)
                QVERIFY(result.out.contains(QStringLiteral("line\\nbreak")));
        }
        const QJsonObject json = jsonOf(run({QStringLiteral("preview"), folder, QStringLiteral("--json")}));
        QStringList names;
        for (const QJsonValue& item : json.value("items").toArray())
            names << item.toObject().value("name").toString();
        QVERIFY(names.contains(longName) && names.contains(cjkName));
    }

    void outputIsAlignedByDisplayWidth()
    {
        const QString folder = makeFixture();
        // Four of these characters take two columns each, so the name is 12 columns wide but 8
        // characters long, against 10 and 10 for report.pdf. Padding by character count would put
        // its category 4 columns further right.
        writeFile(folder + QStringLiteral("/年度报告.pdf"));
        const Run result = run({QStringLiteral("preview"), folder});
        QCOMPARE(result.status, 0);
        const QStringList lines = result.out.split(QLatin1Char('\n'));
        // The column where the category starts: the display width of what stands before it in the
        // line that begins with `name`. Both names are documents, so the same category text marks
        // the place.
        const auto column = [&](const QString& name) {
            const QString line = *std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(name); });
            return TerminalText::displayWidth(line.left(line.indexOf(QStringLiteral("文档"))));
        };
        QCOMPARE(column(QStringLiteral("年度报告.pdf")), column(QStringLiteral("report.pdf")));
        // Colour only on a terminal.
        QVERIFY(!result.out.contains(QLatin1Char('\x1b')));
    }

    void jsonDocuments()
    {
        const QString folder = makeFixture();
        const QJsonObject preview = jsonOf(run({QStringLiteral("preview"), folder, QStringLiteral("--json")}));
        QCOMPARE(preview.value("version").toInt(), 1);
        QCOMPARE(preview.value("command").toString(), QStringLiteral("preview"));
        QCOMPARE(preview.value("folder").toString(), folder);
        QCOMPARE(preview.value("rule").toString(), QStringLiteral("kind"));
        QCOMPARE(preview.value("movable").toInt(), 3);
        QCOMPARE(preview.value("groups").toInt(), 2);
        QCOMPARE(preview.value("skipped").toInt(), 2);
        const QJsonArray items = preview.value("items").toArray();
        // The three movable files and taken.png. Projects is no item and counts among the skipped
        // instead, so the 4 items and the 2 skipped overlap in taken.png.
        QCOMPARE(items.size(), 4);
        const auto taken = std::find_if(items.begin(), items.end(), [](const QJsonValue& v) {
            return v.toObject().value("name").toString() == QLatin1String("taken.png");
        });
        QVERIFY(taken != items.end());
        QCOMPARE(taken->toObject().value("conflict").toBool(), true);
        QCOMPARE(taken->toObject().value("bytes").toInt(), 7);
        // Seconds since the epoch, the very number utime() was given; JSON numbers are read as
        // doubles, which hold it exactly.
        QCOMPARE(taken->toObject().value("modified").toDouble(), double(fixtureTime));

        const QJsonObject applied = jsonOf(run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--json")}));
        QCOMPARE(applied.value("command").toString(), QStringLiteral("apply"));
        QCOMPARE(applied.value("moved").toInt(), 3);
        // taken.png stayed behind, yet it is no issue, because the plan had already skipped it.
        QCOMPARE(applied.value("issues").toArray().size(), 0);
        QCOMPARE(applied.value("message").toString(), QStringLiteral("已移动 3 项。"));

        const QJsonObject history = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")}));
        const QJsonArray batches = history.value("batches").toArray();
        QCOMPARE(batches.size(), 1);
        const QJsonObject batch = batches.first().toObject();
        QCOMPARE(batch.value("folder").toString(), folder);
        QCOMPARE(batch.value("count").toInt(), 3);
        QCOMPARE(batch.value("moved").toInt(), 3);
        QCOMPARE(batch.value("isRestored").toBool(), false);
        QCOMPARE(batch.value("status").toString(), QStringLiteral("已移动 3 项"));

        // Six characters in lower case identify the batch: a prefix of the id is enough and its
        // case does not matter. The full id comes back in the result.
        const QString prefix = batch.value("id").toString().left(6).toLower();
        const QJsonObject undone = jsonOf(run({QStringLiteral("undo"), prefix, QStringLiteral("--yes"), QStringLiteral("--json")}));
        QCOMPARE(undone.value("batch").toString(), batch.value("id").toString());
        QCOMPARE(undone.value("moved").toInt(), 3);
        QCOMPARE(undone.value("message").toString(), QStringLiteral("已恢复 3 项。"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
    }

    // Every entry the "跳过" figure counts is named with why, in the text and
    // in the JSON with a stable code.
    void skippedEntriesAreNamed()
    {
        const QString folder = makeFixture();
        // The path in bytes, for the system calls below: a file name that is no UTF-8 cannot go
        // through QString.
        const QByteArray root = QFile::encodeName(folder);
        // The target is relative and exists, so the link is skipped for being a link, not for
        // leading nowhere.
        QCOMPARE(::symlink("report.pdf", (root + "/link.pdf").constData()), 0);
        QCOMPARE(::mkfifo((root + "/pipe").constData(), 0600), 0);
        const int notUtf8 = ::open((root + "/caf\xe9.txt").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(notUtf8 >= 0);
        ::close(notUtf8);

        const Run text = run({QStringLiteral("preview"), folder});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains(QStringLiteral("跳过 5")), qPrintable(text.out));
        // Takes what follows the heading of the skipped list, so a name in the plan's table above
        // it cannot satisfy the checks.
        const QString listed = text.out.section(QStringLiteral("跳过的项目：\n"), 1);
        const QStringList expected[] = {
            {QStringLiteral("Projects"), QStringLiteral("文件夹：没有给出 --include-folders")},
            {QStringLiteral("link.pdf"), QStringLiteral("符号链接不会被整理")},
            {QStringLiteral("pipe"), QStringLiteral("不是普通文件或文件夹")},
            {QStringLiteral("caf\\xe9.txt"), QStringLiteral("名称不是有效的 UTF-8 文本，无法写入整理记录")},
            {QStringLiteral("taken.png"), QStringLiteral("目标已有同名项目，将保留当前文件")},
        };
        for (const QStringList& row : expected) {
            // (?m) lets ^ and $ match at each line. The name is escaped because it may hold dots
            // and a backslash, and both values go into one arg() call, so nothing in the first is
            // taken for a place marker.
            const QRegularExpression line(QStringLiteral("(?m)^  %1 +%2$").arg(QRegularExpression::escape(row[0]), row[1]));
            QVERIFY2(line.match(listed).hasMatch(), qPrintable(row[0] + QLatin1Char('\n') + listed));
        }

        const QJsonObject json = jsonOf(run({QStringLiteral("preview"), folder, QStringLiteral("--json")}));
        QCOMPARE(json.value("skipped").toInt(), 5);
        QMap<QString, QString> codes;
        for (const QJsonValue& entry : json.value("skippedEntries").toArray())
            codes.insert(entry.toObject().value("name").toString(), entry.toObject().value("code").toString());
        // Maps are compared whole, so an entry skipped without being expected fails as well as a
        // missing one. In the JSON as in the text, the byte that is no UTF-8 is written out as
        // \xe9.
        const QMap<QString, QString> expectedCodes{{QStringLiteral("Projects"), QStringLiteral("folder")},
                                                   {QStringLiteral("link.pdf"), QStringLiteral("symbolic-link")},
                                                   {QStringLiteral("pipe"), QStringLiteral("special-file")},
                                                   {QStringLiteral("caf\\xe9.txt"), QStringLiteral("not-utf8")},
                                                   {QStringLiteral("taken.png"), QStringLiteral("conflict")}};
        QCOMPARE(codes, expectedCodes);
        const QJsonArray entries = json.value("skippedEntries").toArray();
        const auto projects = std::find_if(entries.begin(), entries.end(), [](const QJsonValue& entry) {
            return entry.toObject().value("name").toString() == QLatin1String("Projects");
        });
        QVERIFY(projects != entries.end());
        QCOMPARE(projects->toObject().value("reason").toString(), QStringLiteral("文件夹：没有给出 --include-folders"));
        // Qt cannot name a file whose name is no UTF-8; the fixture is made anew by the next test.
        QCOMPARE(::unlink((root + "/caf\xe9.txt").constData()), 0);
    }

    // "history show" lists what a batch did and where each entry is now: moved,
    // partly undone, fully undone; in text and in JSON.
    void historyShowsWhatABatchDid()
    {
        const QString folder = makeFixture();
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes")}).status, 0);
        const QString id = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")}))
                               .value("batches").toArray().at(0).toObject().value("id").toString();
        // Asks the program anew at each call, so the same lambda shows the batch before the undo
        // and after it was partly done. The id is given as an eight-character prefix in lower
        // case.
        const auto places = [&] {
            const Run shown = run({QStringLiteral("history"), QStringLiteral("show"), id.left(8).toLower(), QStringLiteral("--json")});
            QMap<QString, QString> found;
            for (const QJsonValue& item : jsonOf(shown).value("items").toArray())
                found.insert(item.toObject().value("name").toString(), item.toObject().value("place").toString());
            return found;
        };
        using Places = QMap<QString, QString>;
        const QString inCategory = QStringLiteral("category-folder");
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(places(), (Places{{QStringLiteral("notes.txt"), inCategory}, {QStringLiteral("photo.png"), inCategory},
                                   {QStringLiteral("report.pdf"), inCategory}}));

        const Run text = run({QStringLiteral("history"), QStringLiteral("show"), id});
        QCOMPARE(text.status, 0);
        QVERIFY2(text.out.contains(QRegularExpression(QStringLiteral("(?m)^photo\\.png +桌面分类/图片 +在分类文件夹中$"))), qPrintable(text.out));

        // Partly undone: one entry's name is taken, another is away.
        writeFile(folder + QStringLiteral("/notes.txt"));
        const QString aside = QDir::homePath() + QStringLiteral("/photo-aside.png");
        // With notes.txt written at its old place and photo.png carried away, two of the three
        // entries cannot go back, each for its own reason; report.pdf still does, and status 3
        // tells that the undo is partial.
        QVERIFY(QFile::rename(folder + QStringLiteral("/桌面分类/图片/photo.png"), aside));
        QCOMPARE(run({QStringLiteral("undo"), id, QStringLiteral("--yes")}).status, 3);
        // The entry whose name is taken stays in the category folder, and the one carried away is
        // reported missing, not as put back.
        QCOMPARE(places(), (Places{{QStringLiteral("notes.txt"), inCategory}, {QStringLiteral("photo.png"), QStringLiteral("missing")},
                                   {QStringLiteral("report.pdf"), QStringLiteral("original-place")}}));

        // Fully undone, once the way is clear and the entry is back.
        QVERIFY(QFile::remove(folder + QStringLiteral("/notes.txt")));
        // Back in the category folder, where the batch expects it. The second undo then handles
        // the two entries that remained and leaves report.pdf, already in its place, alone.
        QVERIFY(QFile::rename(aside, folder + QStringLiteral("/桌面分类/图片/photo.png")));
        QCOMPARE(run({QStringLiteral("undo"), id, QStringLiteral("--yes")}).status, 0);
        QProcessEnvironment inEnglish;
        inEnglish.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        const Run english = run({QStringLiteral("history"), QStringLiteral("show"), id}, inEnglish);
        // The category folder keeps its name on disk under another language; the translation
        // follows in brackets. Both entries checked here are at their old place by now.
        QVERIFY2(english.out.contains(QRegularExpression(QStringLiteral("(?m)^notes\\.txt +桌面分类/文档 \\(Documents\\) +Back in its place$"))),
                 qPrintable(english.out));
        QVERIFY2(english.out.contains(QRegularExpression(QStringLiteral("(?m)^photo\\.png +桌面分类/图片 \\(Images\\) +Back in its place$"))),
                 qPrintable(english.out));

        const Run unknown = run({QStringLiteral("history"), QStringLiteral("show")});
        QCOMPARE(unknown.status, 2);
        QVERIFY2(unknown.err.contains(QStringLiteral("history show 需要一个批次编号。")), qPrintable(unknown.err));
    }

    // With --older-than, what was modified within that time is left out and
    // listed among the skipped, in the plan, its JSON and a dry run alike; a
    // folder counts by what is inside it.
    void olderThanLeavesOutWhatChangedRecently()
    {
        const QString folder = makeFixture();
        // Written without the fixture's writeFile(), so that it keeps the current time and counts
        // as changed recently.
        QFile fresh(folder + QStringLiteral("/fresh.txt"));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        fresh.write("saved a minute ago");
        fresh.close();
        // A folder of old times with a file changed now deep inside it.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Projects/a/b/c")));
        writeFile(folder + QStringLiteral("/Projects/a/b/c/old.txt"));
        QFile deep(folder + QStringLiteral("/Projects/a/b/new.txt"));
        QVERIFY(deep.open(QIODevice::WriteOnly));
        deep.close();
        // Making files updates the times of the folders around them, so this has to come after the
        // last one is made. With all four folders back in 2024, new.txt is the only sign of a
        // recent change, and finding it takes a look three levels down.
        for (const char* path : {"Projects/a/b/c", "Projects/a/b", "Projects/a", "Projects"}) {
            const utimbuf times{fixtureTime, fixtureTime};
            QCOMPARE(utime(QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(path)).constData(), &times), 0);
        }
        const QStringList before = tree(folder);
        const QString reason = QStringLiteral("最近 2 天内有改动");

        const Run preview = run({QStringLiteral("preview"), folder, QStringLiteral("--older-than"), QStringLiteral("2d"),
                                 QStringLiteral("--include-folders")});
        QCOMPARE(preview.status, 0);
        QVERIFY2(preview.out.contains(QStringLiteral("只整理至少 2 天没有改动的项目")), qPrintable(preview.out));
        // The usual three files still move. Skipped are taken.png for its name, and fresh.txt and
        // Projects for the recent change; without new.txt, Projects would have been a fourth to
        // move.
        QVERIFY2(preview.out.contains(QStringLiteral("待整理 3    分类 2    跳过 3")), qPrintable(preview.out));
        for (const char* name : {"fresh\\.txt", "Projects"})
            QVERIFY2(QRegularExpression(QStringLiteral("(?m)^  %1 +%2$").arg(QLatin1String(name), reason)).match(preview.out).hasMatch(),
                     qPrintable(preview.out));

        const QJsonObject json = jsonOf(run({QStringLiteral("preview"), folder, QStringLiteral("--older-than=2d"),
                                             QStringLiteral("--include-folders"), QStringLiteral("--json")}));
        QCOMPARE(json.value("olderThan").toString(), QStringLiteral("2d"));
        QMap<QString, QString> codes;
        for (const QJsonValue& entry : json.value("skippedEntries").toArray()) {
            codes.insert(entry.toObject().value("name").toString(), entry.toObject().value("code").toString());
            if (entry.toObject().value("code").toString() == QStringLiteral("changed-recently"))
                QCOMPARE(entry.toObject().value("reason").toString(), reason);
        }
        QCOMPARE(codes, (QMap<QString, QString>{{QStringLiteral("Projects"), QStringLiteral("changed-recently")},
                                                 {QStringLiteral("fresh.txt"), QStringLiteral("changed-recently")},
                                                 {QStringLiteral("taken.png"), QStringLiteral("conflict")}}));

        const Run dryRun = run({QStringLiteral("apply"), folder, QStringLiteral("-n"), QStringLiteral("--older-than"), QStringLiteral("2d")});
        QCOMPARE(dryRun.status, 0);
        QVERIFY2(QRegularExpression(QStringLiteral("(?m)^  fresh\\.txt +%1$").arg(reason)).match(dryRun.out).hasMatch(), qPrintable(dryRun.out));
        // Compared with the tree taken after the extra files were made, since `untouched` knows
        // nothing of them.
        QCOMPARE(tree(folder), before);

        // Asked for by name, it is refused with the same reason.
        const Run only = run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--older-than"),
                              QStringLiteral("2d"), QStringLiteral("--only"), QStringLiteral("fresh.txt")});
        QCOMPARE(only.status, 2);
        QVERIFY2(only.err.contains(QStringLiteral("fresh.txt 不会被移动：%1。").arg(reason)), qPrintable(only.err));

        const Run applied = run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--older-than"),
                                 QStringLiteral("2d"), QStringLiteral("--include-folders")});
        QCOMPARE(applied.status, 0);
        QVERIFY2(applied.out.contains(QStringLiteral("已移动 3 项。")), qPrintable(applied.out));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/fresh.txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/Projects/a/b/new.txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
    }

    // An undo that cannot be finished, because an entry was deleted, puts
    // back the rest and says what can be done; "undo --last" then goes on to
    // the batch before it, the history says what became of each, and the
    // person can close the batch, which moves nothing.
    void anUndoThatCannotBeFinishedLetsTheOlderBatchesThrough()
    {
        const QString older = makeFixture(QStringLiteral("Older"));
        QCOMPARE(run({QStringLiteral("apply"), older, QStringLiteral("--yes")}).status, 0);
        const QString newer = makeFixture(QStringLiteral("Newer"));
        QCOMPARE(run({QStringLiteral("apply"), newer, QStringLiteral("--yes")}).status, 0);
        // The history lists the newest batch first, so index 0 is the one applied last. The folder
        // check below makes sure of it before the ids are put to use.
        const QJsonArray batches = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value("batches").toArray();
        QCOMPARE(batches.size(), 2);
        const QString newerId = batches.at(0).toObject().value("id").toString();
        const QString olderId = batches.at(1).toObject().value("id").toString();
        QCOMPARE(batches.at(0).toObject().value("folder").toString(), newer);
        // Deleted from the category folder it was moved to: the undo has nothing left to move back
        // for this entry, however often it is tried.
        QVERIFY(QFile::remove(newer + QStringLiteral("/桌面分类/文档/notes.txt")));

        const Run undone = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(undone.status, 3);
        QVERIFY2(undone.out.contains(QStringLiteral("已恢复 2 项，有 1 项需要处理。")), qPrintable(undone.out));
        // The output hands over the command for closing the batch with the full id filled in;
        // further down the test closes it by its first eight characters.
        QVERIFY2(undone.out.contains(QStringLiteral("verandel history close %1").arg(newerId)), qPrintable(undone.out));
        // The category folder it emptied went; the one with the fixture's own file stayed.
        QStringList expected = restored();
        expected.removeAll(QStringLiteral("notes.txt"));
        QCOMPARE(tree(newer), expected);

        const Run listed = run({QStringLiteral("history")});
        QVERIFY2(QRegularExpression(QStringLiteral("(?m)^%1 .* 已撤销 2 项，1 项找不到$").arg(newerId)).match(listed.out).hasMatch(),
                 qPrintable(listed.out));
        QVERIFY2(listed.out.contains(QStringLiteral("有 1 批整理剩下的项目找不到了")), qPrintable(listed.out));
        const QJsonObject unfinished = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value("batches").toArray().at(0).toObject();
        // Each of the three entries falls under one figure: 2 back, 0 still in the category
        // folder, 1 missing.
        QCOMPARE(unfinished.value("back").toInt(), 2);
        QCOMPARE(unfinished.value("inCategoryFolder").toInt(), 0);
        QCOMPARE(unfinished.value("missing").toInt(), 1);
        QCOMPARE(unfinished.value("isClosed").toBool(), false);
        QCOMPARE(unfinished.value("status").toString(), QStringLiteral("已撤销 2 项，1 项找不到"));
        const QJsonObject shown = jsonOf(run({QStringLiteral("history"), QStringLiteral("show"), newerId, QStringLiteral("--json")}));
        QVERIFY2(shown.value("hint").toString().contains(QStringLiteral("history close")), qPrintable(shown.value("hint").toString()));

        // The next undo takes the older batch; then there is none left.
        const Run next = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(next.status, 0);
        // The newer batch is still open, but has nothing that could be put back, so "--last"
        // passes over it.
        QCOMPARE(jsonOf(next).value("batch").toString(), olderId);
        QCOMPARE(tree(older), restored());
        // Neither batch has anything left to put back, and with nothing to take "--last" is a
        // failure with status 1, as with an empty journal.
        const Run none = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(none.status, 1);
        QVERIFY2(none.err.contains(QStringLiteral("没有尚未撤销的整理记录。")), qPrintable(none.err));

        // Closing it: the journal only.
        const QStringList before = tree(newer);
        const Run closed = run({QStringLiteral("history"), QStringLiteral("close"), newerId.left(8)});
        QCOMPARE(closed.status, 0);
        QVERIFY2(closed.out.contains(QStringLiteral("已关闭这批整理：剩下的 1 项不再恢复。没有移动或删除任何文件。")), qPrintable(closed.out));
        QCOMPARE(tree(newer), before);
        // Read from the file itself, which is named after the id, to see that closing was written
        // down and is not just printed.
        QVERIFY(contentOf(journal() + QLatin1Char('/') + newerId + QStringLiteral(".json")).contains(R"("isClosed":true)"));
        const QJsonObject afterwards = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value("batches").toArray().at(0).toObject();
        QCOMPARE(afterwards.value("isClosed").toBool(), true);
        QCOMPARE(afterwards.value("status").toString(), QStringLiteral("已撤销 2 项，1 项不再恢复"));
        QVERIFY2(!run({QStringLiteral("history")}).out.contains(QStringLiteral("找不到了")), "a closed batch asks nothing more");
        // Closing a closed batch again is no error.
        QCOMPARE(run({QStringLiteral("history"), QStringLiteral("close"), newerId}).status, 0);

        // A batch that can still be undone is undone, not closed.
        QCOMPARE(run({QStringLiteral("apply"), older, QStringLiteral("--yes")}).status, 0);
        const QString openId = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value("batches").toArray().at(0).toObject().value("id").toString();
        const Run refused = run({QStringLiteral("history"), QStringLiteral("close"), openId});
        QCOMPARE(refused.status, 1);
        // The refusal names the command that does apply, and the journal file below shows that no
        // close was recorded.
        QVERIFY2(refused.err.contains(QStringLiteral("verandel undo %1").arg(openId)), qPrintable(refused.err));
        QVERIFY(!contentOf(journal() + QLatin1Char('/') + openId + QStringLiteral(".json")).contains("isClosed"));
    }

    // "undo --last" takes the newest batch with something to put back: a
    // partly undone one stays offered, a closed one never is, and with none
    // left it says so without asking about the closed one.
    void undoLastTakesAPartlyUndoneBatchAndNeverAClosedOne()
    {
        const QString older = makeFixture(QStringLiteral("Older"));
        QCOMPARE(run({QStringLiteral("apply"), older, QStringLiteral("--yes")}).status, 0);
        const QString middle = makeFixture(QStringLiteral("Middle"));
        QCOMPARE(run({QStringLiteral("apply"), middle, QStringLiteral("--yes")}).status, 0);
        const QString newer = makeFixture(QStringLiteral("Newer"));
        QCOMPARE(run({QStringLiteral("apply"), newer, QStringLiteral("--yes")}).status, 0);
        const QJsonArray batches = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value("batches").toArray();
        QCOMPARE(batches.size(), 3);
        const QString newerId = batches.at(0).toObject().value("id").toString();
        const QString middleId = batches.at(1).toObject().value("id").toString();
        const QString olderId = batches.at(2).toObject().value("id").toString();

        // The newest batch is undone as far as it goes and then closed; the middle one has one of
        // its three entries put back. That leaves three kinds in the journal: closed, partly
        // undone and not undone.
        QVERIFY(QFile::remove(newer + QStringLiteral("/桌面分类/文档/notes.txt")));
        QCOMPARE(run({QStringLiteral("undo"), newerId, QStringLiteral("--yes")}).status, 3);
        QCOMPARE(run({QStringLiteral("history"), QStringLiteral("close"), newerId}).status, 0);
        // Status 0 though two entries remain: with --only the undo did all that was asked of it.
        QCOMPARE(run({QStringLiteral("undo"), middleId, QStringLiteral("--only"), QStringLiteral("report.pdf"),
                      QStringLiteral("--yes")}).status, 0);

        const Run partly = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(partly.status, 0);
        // The closed batch is the newest but is passed over; the middle one is taken for the two
        // entries it still has away.
        QCOMPARE(jsonOf(partly).value("batch").toString(), middleId);
        QCOMPARE(tree(middle), restored());
        const Run next = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(next.status, 0);
        QCOMPARE(tree(older), restored());
        QVERIFY2(next.out.contains(olderId), qPrintable(next.out));
        const Run none = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(none.status, 1);
        // Compared whole, trimmed of the line end, so a further line about the closed batch would
        // fail.
        QCOMPARE(none.err.trimmed(), QStringLiteral("verandel: 没有尚未撤销的整理记录。"));
    }

    // An unattended run (--yes, no terminal) leaves a download in progress and
    // a launcher where they are, and says why in its JSON.
    void scheduledRunLeavesAloneWhatIsInUse()
    {
        const QString folder = makeFixture();
        QDir().mkpath(folder + QStringLiteral("/ISOs"));
        for (const char* name : {"ubuntu-24.04.iso.crdownload", "movie.mkv", "movie.mkv.part", "firefox.desktop",
                                 "todo list.txt", ".todo list.txt.swp", "ISOs/debian.iso.part", "ISOs/debian.iso"})
            writeFile(folder + QLatin1Char('/') + QString::fromUtf8(name));
        const Run applied = run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--json"),
                                 QStringLiteral("--include-folders")});
        QCOMPARE(applied.status, 0);
        const QJsonObject json = jsonOf(applied);
        QCOMPARE(json.value("moved").toInt(), 4); // three files and Projects
        QMap<QString, QString> codes;
        for (const QJsonValue& entry : json.value("skippedEntries").toArray())
            codes.insert(entry.toObject().value("name").toString(), entry.toObject().value("code").toString());
        const QString download = QStringLiteral("download-in-progress");
        QCOMPARE(codes.value(QStringLiteral("ubuntu-24.04.iso.crdownload")), download);
        // The file that looks finished carries the same code as its .part neighbour, so the pair
        // stays together.
        QCOMPARE(codes.value(QStringLiteral("movie.mkv")), download);
        QCOMPARE(codes.value(QStringLiteral("movie.mkv.part")), download);
        QCOMPARE(codes.value(QStringLiteral("firefox.desktop")), QStringLiteral("desktop-launcher"));
        QCOMPARE(codes.value(QStringLiteral("todo list.txt")), QStringLiteral("being-edited"));
        QCOMPARE(codes.value(QStringLiteral("ISOs")), QStringLiteral("folder-in-use"));
        for (const char* name : {"ubuntu-24.04.iso.crdownload", "movie.mkv", "movie.mkv.part", "firefox.desktop",
                                 "todo list.txt", "ISOs/debian.iso.part", "ISOs/debian.iso"})
            QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + QString::fromUtf8(name)), name);
    }

    // A folder whose file system has no rename that refuses to replace (bindfs
    // here, as NFS or sshfs): the preview warns at once, and apply stops
    // before it writes a batch or moves anything.
    void unsafeFileSystemIsSaidBeforeAnything()
    {
        const QString folder = makeFixture(QStringLiteral("Mounted"));
        QProcess mount;
        // bindfs mounts the folder onto itself, so the path and the content stay the same and only
        // the file system behind them changes.
        mount.start(QStringLiteral("bindfs"), {folder, folder});
        if (!mount.waitForFinished(processTimeout) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP("no FUSE file system here (bindfs and /dev/fuse)");
        // Set up right after the mount and before the next check that can leave the test, so the
        // folder is unmounted on each way out. umount is the second try where fusermount3 does not
        // do it.
        const auto unmount = qScopeGuard([&] {
            if (QProcess::execute(QStringLiteral("fusermount3"), {QStringLiteral("-u"), folder}) != 0)
                QProcess::execute(QStringLiteral("umount"), {folder});
        });
        // A newer FUSE may rename exclusively after all; then there is nothing to refuse.
        const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.probe"));
        const QByteArray probed = QFile::encodeName(folder + QStringLiteral("/.probed"));
        QVERIFY(QDir().mkdir(QFile::decodeName(probe)));
        // RENAME_NOREPLACE asks the kernel to fail when the target exists, the very guarantee that
        // the program's message below says is missing. The probe is an empty folder of the test's
        // own, so a rename that works harms nothing.
        const int renamed = ::renameat2(AT_FDCWD, probe.constData(), AT_FDCWD, probed.constData(), RENAME_NOREPLACE);
        // Removes the probe under the name it has now, so the tree taken next holds the fixture
        // alone.
        QDir().rmdir(QFile::decodeName(renamed == 0 ? probed : probe));
        if (renamed == 0)
            QSKIP("this FUSE file system renames exclusively: nothing to refuse");
        const QStringList before = tree(folder);
        const QString reason = QStringLiteral("此文件夹所在的文件系统无法保证移动时不覆盖同名项目");

        const Run previewed = run({QStringLiteral("preview"), folder});
        QCOMPARE(previewed.status, 0);
        QVERIFY2(previewed.err.contains(reason), qPrintable(previewed.err));
        const Run json = run({QStringLiteral("preview"), folder, QStringLiteral("--json")});
        QCOMPARE(jsonOf(json).value("unsafeFileSystem").toBool(), true);
        // Nothing counts as movable, though the same files would give 3 on an ordinary file
        // system.
        QCOMPARE(jsonOf(json).value("movable").toInt(), 0);

        const Run applied = run({QStringLiteral("apply"), folder, QStringLiteral("--yes")});
        QCOMPARE(applied.status, 1);
        QVERIFY2(applied.err.contains(reason) && applied.err.contains(QStringLiteral("没有做任何改动")), qPrintable(applied.err));
        QCOMPARE(tree(folder), before);
        // Both states are right: a journal folder that was not made, and one without a batch in
        // it.
        QVERIFY(!QDir(journal()).exists() || QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty());
    }

    // The person's own categories place what they match under the kind rule,
    // the JSON says what placed each entry, and a wrong line stops every run.
    void ownCategories()
    {
        const QString folder = makeFixture();
        writeFile(folder + QStringLiteral("/发票-2026-11.pdf"));
        const QString file = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QDir().mkpath(QFileInfo(file).path());
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("# mine\n[发票]\n*发票*\n");
        }
        const auto itemsOf = [&](const QStringList& extra) {
            QMap<QString, QJsonObject> items;
            const QJsonObject json = jsonOf(run(QStringList{QStringLiteral("preview"), folder, QStringLiteral("--json")} + extra));
            for (const QJsonValue& item : json.value("items").toArray())
                items.insert(item.toObject().value("name").toString(), item.toObject());
            return items;
        };
        const auto byKind = itemsOf({});
        // By its ending this file would be a document like report.pdf; the person's pattern goes
        // before the kind.
        QCOMPARE(byKind.value(QStringLiteral("发票-2026-11.pdf")).value("group").toString(), QStringLiteral("发票"));
        QCOMPARE(byKind.value(QStringLiteral("发票-2026-11.pdf")).value("source").toString(), QStringLiteral("custom"));
        QCOMPARE(byKind.value(QStringLiteral("发票-2026-11.pdf")).value("pattern").toString(), QStringLiteral("*发票*"));
        QCOMPARE(byKind.value(QStringLiteral("report.pdf")).value("group").toString(), QStringLiteral("文档"));
        QCOMPARE(byKind.value(QStringLiteral("report.pdf")).value("source").toString(), QStringLiteral("kind"));
        const auto byMonth = itemsOf({QStringLiteral("--by"), QStringLiteral("month")});
        // Under the month rule the own category does not apply: the same file is placed by its
        // date.
        QCOMPARE(byMonth.value(QStringLiteral("发票-2026-11.pdf")).value("source").toString(), QStringLiteral("month"));

        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::Append));
            out.write("[桌面分类]\n[重复]\n");
        }
        const QStringList before = tree(folder);
        const Run blocked = run({QStringLiteral("apply"), folder, QStringLiteral("--yes")});
        QCOMPARE(blocked.status, 1);
        QVERIFY2(blocked.err.contains(QStringLiteral("分类文件 ~/.config/Verandel/categories 第 4 行")), qPrintable(blocked.err));
        QCOMPARE(tree(folder), before);
        const Run checked = run({QStringLiteral("categories"), QStringLiteral("check")});
        QCOMPARE(checked.status, 1);
        QVERIFY2(checked.err.contains(QStringLiteral("第 4 行：“桌面分类”不能作为分类文件夹的名称")), qPrintable(checked.err));
        // Duplicates are set aside in "重复": no category of the person's shares it.
        QVERIFY2(checked.err.contains(QStringLiteral("第 5 行：“重复”不能作为分类文件夹的名称：“桌面分类/重复”是放重复项目的地方")),
                 qPrintable(checked.err));
        // init() does not clear the configuration, and this faulty file would stop the runs of the
        // tests that follow.
        QVERIFY(QFile::remove(file));
    }

    // --only and --except take shell glob patterns as the keep list does, and
    // still a name as it is, brackets and all.
    void onlyAndExceptPatterns()
    {
        const QString folder = makeFixture();
        writeFile(folder + QStringLiteral("/[draft] plan.txt"));
        // The names a dry run would move, sorted so that the order of the plan does not matter.
        // The JSON lists unselected items too, hence the test of `selected`.
        const auto selected = [&](const QStringList& extra) {
            QStringList names;
            const QJsonObject json = jsonOf(run(QStringList{QStringLiteral("apply"), folder, QStringLiteral("-n"), QStringLiteral("--json")} + extra));
            for (const QJsonValue& item : json.value("items").toArray()) {
                if (item.toObject().value("selected").toBool())
                    names << item.toObject().value("name").toString();
            }
            names.sort();
            return names;
        };
        // taken.png also fits "*.p*" but cannot be moved, so it is not selected.
        QCOMPARE(selected({QStringLiteral("--only"), QStringLiteral("*.p*")}), (QStringList{QStringLiteral("photo.png"), QStringLiteral("report.pdf")}));
        // Read as a pattern, "[draft]" matches one character out of five, so it would not fit the
        // file of this name; taken as a plain name it does.
        QCOMPARE(selected({QStringLiteral("--only"), QStringLiteral("[draft] plan.txt")}), QStringList{QStringLiteral("[draft] plan.txt")});
        QCOMPARE(selected({QStringLiteral("--except"), QStringLiteral("*.txt"), QStringLiteral("--except"), QStringLiteral("*.png")}),
                 QStringList{QStringLiteral("report.pdf")});
        // A pattern without a match is a warning for --except, and a usage error for --only just
        // below, as with plain names.
        const Run nothing = run({QStringLiteral("apply"), folder, QStringLiteral("-n"), QStringLiteral("--except"), QStringLiteral("*.xyz")});
        QCOMPARE(nothing.status, 0);
        QVERIFY2(nothing.err.contains(QStringLiteral("*.xyz")), qPrintable(nothing.err));
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("-n"), QStringLiteral("--only"), QStringLiteral("*.xyz")}).status, 2);
    }

    // "categories" changes the file as the person would, and a name or a
    // pattern that cannot be one is refused before anything is written.
    void categoriesCommand()
    {
        const QString file = QDir::homePath() + QStringLiteral("/.config/Verandel/categories");
        QFile::remove(file);
        QCOMPARE(run({QStringLiteral("categories")}).out, QStringLiteral("分类文件 ~/.config/Verandel/categories 里没有分类。\n"));
        const Run added = run({QStringLiteral("categories"), QStringLiteral("add"), QStringLiteral("发票"), QStringLiteral("*发票*"),
                               QStringLiteral("invoice_*")});
        QCOMPARE(added.status, 0);
        QCOMPARE(added.out, QStringLiteral("已加入分类「发票」：*发票*\n已加入分类「发票」：invoice_*\n"));
        // A mixed request adds what is new and reports the rest apart: of the two patterns given,
        // invoice_* is on the list from before.
        const QJsonObject again = jsonOf(run({QStringLiteral("categories"), QStringLiteral("add"), QStringLiteral("发票"),
                                              QStringLiteral("invoice_*"), QStringLiteral("*.ofd"), QStringLiteral("--json")}));
        QCOMPARE(again.value("added").toArray(), QJsonArray{QStringLiteral("*.ofd")});
        QCOMPARE(again.value("alreadyThere").toArray(), QJsonArray{QStringLiteral("invoice_*")});

        const QJsonObject listed = jsonOf(run({QStringLiteral("categories"), QStringLiteral("--json")}));
        QCOMPARE(listed.value("categories").toArray(),
                 (QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("发票")},
                                         {QStringLiteral("patterns"), QJsonArray{QStringLiteral("*发票*"), QStringLiteral("invoice_*"),
                                                                                 QStringLiteral("*.ofd")}}}}));
        QCOMPARE(run({QStringLiteral("categories"), QStringLiteral("check")}).status, 0);

        // Four names or patterns that cannot be used: the folder that holds the categories, the
        // one for duplicates, a name with a slash, and a pattern whose bracket is not closed.
        for (const QStringList& refused : {QStringList{QStringLiteral("add"), QStringLiteral("桌面分类"), QStringLiteral("*.pdf")},
                                           QStringList{QStringLiteral("add"), QStringLiteral("重复"), QStringLiteral("*.pdf")},
                                           QStringList{QStringLiteral("add"), QStringLiteral("a/b"), QStringLiteral("*.pdf")},
                                           QStringList{QStringLiteral("add"), QStringLiteral("发票"), QStringLiteral("[unclosed")}}) {
            // The file is read before and after each refused command and compared byte by byte, so
            // a partial write would show as well as a full one.
            const QByteArray before = [&] { QFile in(file); return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray(); }();
            QCOMPARE(run(QStringList{QStringLiteral("categories")} + refused).status, 2);
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), before);
        }
        const Run duplicates = run({QStringLiteral("categories"), QStringLiteral("add"), QStringLiteral("重复"), QStringLiteral("*.pdf")});
        QVERIFY2(duplicates.err.contains(QStringLiteral("“重复”不能作为分类文件夹的名称：“桌面分类/重复”是放重复项目的地方")),
                 qPrintable(duplicates.err));

        const Run removedPattern = run({QStringLiteral("categories"), QStringLiteral("remove"), QStringLiteral("发票"), QStringLiteral("*.ofd"),
                                        QStringLiteral("*.xyz")});
        // The pattern that is on the list is removed even though the other is not; status 1 and
        // the message tell of the one not found.
        QCOMPARE(removedPattern.status, 1);
        QCOMPARE(removedPattern.out, QStringLiteral("已从分类「发票」移除：*.ofd\n"));
        QVERIFY2(removedPattern.err.contains(QStringLiteral("分类「发票」里没有 *.xyz。")), qPrintable(removedPattern.err));
        // Without a pattern the whole category goes, with the two patterns still in it.
        QCOMPARE(run({QStringLiteral("categories"), QStringLiteral("remove"), QStringLiteral("发票")}).out,
                 QStringLiteral("已移除分类「发票」。\n"));
        QCOMPARE(run({QStringLiteral("categories"), QStringLiteral("remove"), QStringLiteral("发票")}).status, 1);
        QVERIFY(QFile::remove(file));
    }

    // A keep list as people and dotfile managers write it: a name it means to
    // keep is skipped by the plan, and one it cannot be read with stops the
    // run, naming the file (and the link and where it leads).
    void settingsAsPeopleWriteThem_data()
    {
        QTest::addColumn<QByteArray>("keep");
        QTest::addColumn<QString>("linkedTo"); // what ~/.config/Verandel/keep is a link to, if it is one
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");     // on standard error, or in the plan's skipped entries

        // Name and reason are two spaces apart because report.pdf is the longest name in the
        // skipped list here, so no padding comes between.
        QTest::newRow("a trailing space") << QByteArray("*.pdf \n") << QString() << 0 << QStringLiteral("report.pdf  在保留列表中");
        QTest::newRow("leading spaces") << QByteArray("  *.pdf\n") << QString() << 0 << QStringLiteral("report.pdf  在保留列表中");
        QTest::newRow("a comment after the pattern")
            << QByteArray("*.pdf  # my papers\n") << QString() << 0 << QStringLiteral("report.pdf  在保留列表中");
        // In the file a backslash stands before the f and another before the first space: the f is
        // a plain f, and the escaped space belongs to the pattern. It therefore means a name that
        // ends in a space, does not match report.pdf, and 3 files stay movable.
        QTest::newRow("an escaped space and a comment")
            << QByteArray("report.pd\\f\\  # not this one\n") << QString() << 0 << QStringLiteral("待整理 3");
        QTest::newRow("a link to a file") << QByteArray("*.pdf\n") << QStringLiteral("dotfiles/keep") << 0
                                          << QStringLiteral("report.pdf  在保留列表中");
        // The content is empty, so the test writes no target: the folder dotfiles exists, but the
        // name in it that the link leads to does not.
        QTest::newRow("a link to nothing") << QByteArray() << QStringLiteral("dotfiles/gone") << 1
                                           << QStringLiteral("读取文件“~/.config/Verandel/keep”失败：它是指向“~/dotfiles/gone”的符号链接，那里没有文件");
        QTest::newRow("a link to a folder") << QByteArray() << QStringLiteral("dotfiles") << 1
                                            << QStringLiteral("它是指向文件夹“~/dotfiles”的符号链接，不是指向文件");
    }

    void settingsAsPeopleWriteThem()
    {
        QFETCH(QByteArray, keep);
        QFETCH(QString, linkedTo);
        QFETCH(int, status);
        QFETCH(QString, told);
        const QString folder = makeFixture();
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        const QString dotfiles = QDir::homePath() + QStringLiteral("/dotfiles");
        // Removes a link as well as a file, and has to come first: writing through a link left
        // over would change its target, and making a link fails where the name is in use.
        QFile::remove(keepFile);
        QVERIFY(QDir().mkpath(dotfiles));
        QVERIFY(QDir().mkpath(QFileInfo(keepFile).path()));
        // Set up before the list is written, so that neither a failed check nor the early return
        // for the refused rows leaves a keep list behind.
        const auto cleanUp = qScopeGuard([&] {
            QFile::remove(keepFile);
            QDir(dotfiles).removeRecursively();
        });
        // The file that holds the text: the keep list itself, or the one in dotfiles that the link
        // leads to. The last check reads the same file.
        const QString written = linkedTo.isEmpty() ? keepFile : dotfiles + QStringLiteral("/keep");
        if (!keep.isEmpty()) {
            QFile file(written);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(keep);
        }
        if (!linkedTo.isEmpty())
            QVERIFY(QFile::link(QDir::homePath() + QLatin1Char('/') + linkedTo, keepFile));

        const Run preview = run({QStringLiteral("preview"), folder});
        QCOMPARE(preview.status, status);
        // In a run that succeeds the text is in the plan, in one that fails on standard error; the
        // message on failure shows both.
        QVERIFY2((status == 0 ? preview.out : preview.err).contains(told), qPrintable(preview.out + preview.err));
        if (status != 0)
            return;
        // "keep add" through a link writes the file it leads to, and the link stays.
        QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("add"), QStringLiteral("notes.txt")}).status, 0);
        QCOMPARE(QFileInfo(keepFile).isSymLink(), !linkedTo.isEmpty());
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old bytes stay exactly as they were, spaces and comments included, and the new
        // pattern is one line at the end.
        QCOMPARE(file.readAll(), keep + "notes.txt\n");
    }

    // What "keep add" and "categories add" write, the listing reads back as
    // the very patterns given; what a line would not keep is refused, and the
    // file stays as it was.
    void addedPatternsReadBack_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("refusal");

        const auto keep = [](const QString& pattern) { return QStringList{QStringLiteral("keep"), QStringLiteral("add"), pattern}; };
        const auto category = [](const QString& name, const QString& pattern) {
            return QStringList{QStringLiteral("categories"), QStringLiteral("add"), name, pattern};
        };
        // A line is a heading when brackets enclose the whole of it. This pattern and the next
        // start with a bracket but go on after it, so they are accepted; "[ab]" further down would
        // read as a heading and is refused.
        QTest::newRow("a category pattern that starts with a bracket") << category(QStringLiteral("A"), QStringLiteral("[0-9]*.pdf")) << 0 << QString();
        QTest::newRow("a folder pattern that starts with a bracket") << category(QStringLiteral("A"), QStringLiteral("[!.]*/")) << 0 << QString();
        QTest::newRow("a category name with a #") << category(QStringLiteral("C# notes"), QStringLiteral("*.cs")) << 0 << QString();
        // "\#" is how a pattern holds the sign that would otherwise begin a comment; the listing
        // gives it back with its backslash.
        QTest::newRow("an escaped # in a category") << category(QStringLiteral("笔记"), QStringLiteral("notes \\#1.txt")) << 0 << QString();
        QTest::newRow("an escaped # on the keep list") << keep(QStringLiteral("notes \\#1.txt")) << 0 << QString();
        QTest::newRow("an escaped trailing space on the keep list") << keep(QStringLiteral("name\\ ")) << 0 << QString();
        QTest::newRow("a keep pattern that starts with a bracket") << keep(QStringLiteral("[0-9]*.pdf")) << 0 << QString();
        QTest::newRow("a category pattern that reads as a heading")
            << category(QStringLiteral("A"), QStringLiteral("[ab]")) << 2 << QStringLiteral("写成“[…]”");
        // Read back, this line would be just *.pdf, so the pattern is refused as given and the
        // message shows the escape to use. The row with a comment for the keep list does the same.
        QTest::newRow("a category pattern with a comment")
            << category(QStringLiteral("A"), QStringLiteral("*.pdf # scans")) << 2 << QStringLiteral("“\\#”");
        // The trailing space would be trimmed when the line is read; escaped, as in the accepted
        // row above, it is kept.
        QTest::newRow("a keep pattern with a trailing space")
            << keep(QStringLiteral("*.kdbx ")) << 2 << QStringLiteral("“\\ ”");
        QTest::newRow("a keep pattern with a comment")
            << keep(QStringLiteral("*.kdbx  # passwords")) << 2 << QStringLiteral("“\\#”");
        QTest::newRow("a category name too long for a folder")
            << category(QString(256, QLatin1Char('n')), QStringLiteral("*.x")) << 2 << QStringLiteral("分类名有 256 个字节，文件夹的名称最多 255 个字节");
    }

    void addedPatternsReadBack()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, refusal);
        const QString config = QDir::homePath() + QStringLiteral("/.config/Verandel");
        const bool keep = arguments.first() == QStringLiteral("keep");
        const QString file = config + (keep ? QStringLiteral("/keep") : QStringLiteral("/categories"));
        QVERIFY(QDir().mkpath(config));
        // One pattern with a comment is there beforehand, so the test also sees that the add
        // leaves an existing line readable.
        const QByteArray before = keep ? QByteArray("*.old  # mine\n") : QByteArray("[已有]\n*.old  # mine\n");
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(before);
        }
        const auto cleanUp = qScopeGuard([&] { QFile::remove(file); });

        const Run added = run(arguments);
        QCOMPARE(added.status, status);
        if (status != 0) {
            QVERIFY2(added.err.contains(refusal), qPrintable(added.err));
            QFile in(file);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), before);
            return;
        }
        const QString pattern = arguments.last();
        const QJsonObject listed = jsonOf(run({arguments.first(), QStringLiteral("--json")}));
        QCOMPARE(listed.value("problems").toArray(), QJsonArray());
        if (keep) {
            QCOMPARE(listed.value("patterns").toArray(), (QJsonArray{QStringLiteral("*.old"), pattern}));
        } else {
            const QJsonArray categories = listed.value("categories").toArray();
            // Index 0 is the category from before and index 1 the new one, which comes after it in
            // the file.
            QCOMPARE(categories.size(), 2);
            QCOMPARE(categories.at(1).toObject().value("name").toString(), arguments.at(2));
            QCOMPARE(categories.at(1).toObject().value("patterns").toArray(), QJsonArray{pattern});
            QCOMPARE(run({QStringLiteral("categories"), QStringLiteral("check")}).status, 0);
        }
        // Added again, it is found on the list as it is.
        QCOMPARE(run(arguments).status, 0);
        // The second add reports success and the listing is the same document as before, so no
        // duplicate was added.
        QCOMPARE(jsonOf(run({arguments.first(), QStringLiteral("--json")})), listed);
    }

    // The keep list from the command line: what is on it is skipped and never
    // moved, --only cannot name it, and a file that cannot be read in full
    // stops every run until it is put right.
    void keepList()
    {
        const QString folder = makeFixture();
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        const Run empty = run({QStringLiteral("keep")});
        QCOMPARE(empty.status, 0);
        QCOMPARE(empty.out, QStringLiteral("保留列表 ~/.config/Verandel/keep 是空的。\n"));

        QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("add"), QStringLiteral("notes.txt"), QStringLiteral("*.pdf")}).status, 0);
        // Adding a pattern again is no error; the answer says that it is there, and the listing
        // below has it once.
        QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("add"), QStringLiteral("notes.txt")}).out,
                 QStringLiteral("已在保留列表中：notes.txt\n"));
        // A path is refused although the file exists: an entry of the list is a name or a pattern
        // for names, and the message points at the slash.
        const Run slash = run({QStringLiteral("keep"), QStringLiteral("add"), QStringLiteral("~/Tidy/photo.png")});
        QCOMPARE(slash.status, 2);
        QVERIFY2(slash.err.contains(QStringLiteral("“/”")), qPrintable(slash.err));
        const QJsonObject listed = jsonOf(run({QStringLiteral("keep"), QStringLiteral("--json")}));
        QCOMPARE(listed.value("patterns").toArray(), (QJsonArray{QStringLiteral("notes.txt"), QStringLiteral("*.pdf")}));
        QCOMPARE(listed.value("file").toString(), keepFile);

        // The keep list wins over --only, and the run is refused outright instead of finishing
        // with nothing selected.
        const Run only = run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--only"), QStringLiteral("notes.txt")});
        QCOMPARE(only.status, 2);
        QVERIFY2(only.err.contains(QStringLiteral("notes.txt 不会被移动：在保留列表中。")), qPrintable(only.err));
        const Run applied = run({QStringLiteral("apply"), folder, QStringLiteral("--yes")});
        QCOMPARE(applied.status, 0);
        QVERIFY2(applied.out.contains(QRegularExpression(QStringLiteral("(?m)^  notes\\.txt +在保留列表中$"))), qPrintable(applied.out));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/notes.txt")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
        // Of the three movable files only the picture went: notes.txt is on the list by name,
        // report.pdf by *.pdf.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/图片/photo.png")));

        // A line that is no pattern: nothing is scanned, the file and line are named.
        {
            QFile file(keepFile);
            QVERIFY(file.open(QIODevice::Append));
            file.write("report[1.pdf\nback\\\n");
        }
        // Matches nothing on the list and could be moved, so an unchanged tree shows that the
        // faulty lines stopped the run, not that there was nothing to do.
        writeFile(folder + QStringLiteral("/later.txt"));
        const QStringList before = tree(folder);
        const Run blocked = run({QStringLiteral("apply"), folder, QStringLiteral("--yes")});
        QCOMPARE(blocked.status, 1);
        QVERIFY2(blocked.err.contains(QStringLiteral("保留列表 ~/.config/Verandel/keep 第 3 行：“[”没有对应的“]”")), qPrintable(blocked.err));
        // Each faulty line on a line of its own, never a written-out "\n".
        QVERIFY2(blocked.err.contains(QStringLiteral("没有对应的“]”\n")) && !blocked.err.contains(QStringLiteral("\\n")),
                 qPrintable(blocked.err));
        QVERIFY2(blocked.err.contains(QStringLiteral("第 4 行")), qPrintable(blocked.err));
        QCOMPARE(tree(folder), before);
        QCOMPARE(run({QStringLiteral("keep")}).status, 1);
        // For scripts, each problem is a record: its code, the file and the line.
        const QJsonArray problems = jsonOf(run({QStringLiteral("keep"), QStringLiteral("--json")})).value("problems").toArray();
        QCOMPARE(problems.size(), 2);
        QCOMPARE(problems.at(0).toObject().value("code").toString(), QStringLiteral("keep-line-unclosed-bracket"));
        QCOMPARE(problems.at(0).toObject().value("line").toInt(), 3);
        QCOMPARE(problems.at(0).toObject().value("path").toString(), keepFile);
        QCOMPARE(problems.at(1).toObject().value("code").toString(), QStringLiteral("keep-line-trailing-backslash"));
        QCOMPARE(problems.at(1).toObject().value("line").toInt(), 4);
        // Any line can be taken off, the faulty one included.
        QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("remove"), QStringLiteral("report[1.pdf"), QStringLiteral("*.pdf")}).status, 0);
        QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("remove"), QStringLiteral("back\\")}).status, 0);
        // *.pdf went off the list two commands earlier, so now it is not found.
        QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("remove"), QStringLiteral("*.pdf")}).status, 1);

        // A keep list that cannot be read at all stops the run as well.
        QVERIFY(QFile::remove(keepFile));
        // A folder in the place of the file: it exists but cannot be read as one, whoever runs the
        // test, which a change of permissions would not ensure for root.
        QVERIFY(QDir().mkpath(keepFile));
        const Run unreadable = run({QStringLiteral("preview"), folder});
        QCOMPARE(unreadable.status, 1);
        QVERIFY2(unreadable.err.contains(QStringLiteral("无法读取保留列表：读取文件“~/.config/Verandel/keep”失败：")), qPrintable(unreadable.err));
        QVERIFY(QDir(keepFile).removeRecursively());
    }

    // "keep add --json" and "keep remove --json" print one document: what was
    // added and what was kept already, what was removed and what was not
    // there; the list itself is the text file as ever.
    void keepChangesAsJson()
    {
        const QString keepFile = QDir::homePath() + QStringLiteral("/.config/Verandel/keep");
        QFile::remove(keepFile);
        // The document in one line: "add added: a, b; alreadyKept: c".
        const auto changed = [&](QStringList arguments) {
            const Run result = run(arguments << QStringLiteral("--json"));
            const QJsonObject json = jsonOf(result);
            // Status, command, action and the lists go into one string, so a single comparison
            // covers the whole answer and a failure prints it in readable form.
            QStringList read{QString::number(result.status), json.value("command").toString(), json.value("action").toString()};
            if (json.value("version").toInt() != 1 || json.value("file").toString() != keepFile)
                read << QStringLiteral("(not a keep document)");
            // A fixed order of keys makes the string independent of the order in the JSON. A key
            // that is absent adds nothing, while an empty list still leaves its name, as in
            // "alreadyKept: " below.
            for (const char* key : {"added", "alreadyKept", "removed", "notFound"}) {
                if (!json.contains(QLatin1String(key)))
                    continue;
                QStringList patterns;
                for (const QJsonValue& pattern : json.value(QLatin1String(key)).toArray())
                    patterns << pattern.toString();
                read << QLatin1String(key) + QStringLiteral(": ") + patterns.join(QStringLiteral(", "));
            }
            return std::pair{read.join(QLatin1Char(' ')), result.err};
        };
        using Read = std::pair<QString, QString>;
        QCOMPARE(changed({"keep", "add", "notes.txt", "*.kdbx"}), (Read{"0 keep add added: notes.txt, *.kdbx alreadyKept: ", {}}));
        // Outside the C++ literal this is back\[1], where the escaped bracket is an ordinary
        // character; the backslash is part of the pattern that comes back.
        QCOMPARE(changed({"keep", "add", "notes.txt", "back\\[1]"}), (Read{"0 keep add added: back\\[1] alreadyKept: notes.txt", {}}));
        // Both halves of a mixed request are reported: the pattern that was there is removed, the
        // other turns the status to 1 and is told on standard error as well.
        QCOMPARE(changed({"keep", "remove", "*.kdbx", "gone.txt"}),
                 (Read{"1 keep remove removed: *.kdbx notFound: gone.txt", "verandel: 保留列表中没有 gone.txt。\n"}));
        QCOMPARE(jsonOf(run({QStringLiteral("keep"), QStringLiteral("--json")})).value("patterns").toArray(),
                 (QJsonArray{QStringLiteral("notes.txt"), QStringLiteral("back\\[1]")}));
        // A pattern that cannot go on the list is a usage error, said on standard error alone.
        const Run refused = run({QStringLiteral("keep"), QStringLiteral("add"), QStringLiteral("a/b"), QStringLiteral("--json")});
        QCOMPARE(refused.status, 2);
        QCOMPARE(refused.out, QString());
        QVERIFY(QFile::remove(keepFile));
    }

    // A batch applied on the command line is undone in the window, and the other way round.
    void sharedWithTheWindow()
    {
        const QString folder = makeFixture();
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes")}).status, 0);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
        {
            // The view works in this process on the same journal as the program; the block ends
            // its life before the next command runs.
            VerandelView view;
            // Loading is not finished when the call returns, so waitIdle() has to come before the
            // count is read. The restore further down is waited for in the same way.
            view.history()->load();
            QVERIFY(waitIdle(view));
            QCOMPARE(view.history()->count(), 1);
            // The restore takes three steps in the window: a selected batch, the request and its
            // confirmation.
            view.history()->setSelection(QString::fromStdString(view.history()->batches().front().id.text()));
            view.history()->requestRestore();
            view.history()->confirmRestore();
            QVERIFY(waitIdle(view));
            QCOMPARE(view.outcome()->notice(), QStringLiteral("已恢复 3 项。"));
        }
        QCOMPARE(tree(folder), restored());
        Run history = run({QStringLiteral("history")});
        QCOMPARE(history.status, 0);
        QVERIFY2(history.out.contains(QStringLiteral("已撤销")), qPrintable(history.out));
        QVERIFY2(history.out.contains(QStringLiteral("~/Tidy")), qPrintable(history.out));

        {
            VerandelView view;
            view.chooseFolder(QUrl::fromLocalFile(folder));
            QVERIFY(waitIdle(view));
            QCOMPARE(view.preview()->model()->tickedCount(), 3);
            view.preview()->apply();
            QVERIFY(waitIdle(view));
            QCOMPARE(view.outcome()->notice(), QStringLiteral("已移动 3 项。"));
        }
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
        history = run({QStringLiteral("history")});
        QVERIFY2(history.out.contains(QStringLiteral("已移动 3 项")), qPrintable(history.out));
        const Run undone = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(undone.status, 0);
        QVERIFY2(undone.out.contains(QStringLiteral("已恢复 3 项。")), qPrintable(undone.out));
        QCOMPARE(tree(folder), restored());

        VerandelView view;
        view.history()->load();
        QVERIFY(waitIdle(view));
        // An undone batch stays in the history; both are listed, one undone by the window and one
        // by the command.
        QCOMPARE(view.history()->count(), 2);
        QVERIFY(view.history()->batches().at(0).isRestored && view.history()->batches().at(1).isRestored);
        // Nothing is left to undo.
        QCOMPARE(run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")}).status, 1);
    }

    // The window applies a plan made before a command-line run moved the same
    // files: its batch moves nothing, is never the one an undo takes, and the
    // batch whose entries are all back reads as undone, whoever put them back.
    void aStalePlanLeavesTheHistoryTrue()
    {
        const QString folder = makeFixture();
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(waitIdle(view));
        // The plan is now fixed in the view. The command that follows moves the same three files,
        // so their old places are empty when the view applies it.
        QCOMPARE(view.preview()->model()->tickedCount(), 3);
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes")}).status, 0);
        view.preview()->apply();
        QVERIFY(waitIdle(view));
        QVERIFY(!view.outcome()->canUndo());

        QJsonArray batches = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value("batches").toArray();
        // The stale plan still leaves a batch, and as the newer one it comes first, although it
        // moved nothing.
        QCOMPARE(batches.size(), 2);
        const QJsonObject stale = batches.at(0).toObject();
        const QString staleId = stale.value("id").toString();
        const QString movedId = batches.at(1).toObject().value("id").toString();
        QCOMPARE(stale.value("moved").toInt(), 0);
        QCOMPARE(stale.value("inCategoryFolder").toInt(), 0);
        QCOMPARE(stale.value("status").toString(), QStringLiteral("已移动 0 项"));
        // Three entries lie in the category folders, and they are credited to the batch that moved
        // them, not to the stale one with the same names.
        QCOMPARE(batches.at(1).toObject().value("inCategoryFolder").toInt(), 3);

        const Run undone = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(undone.status, 0);
        // "--last" means the last batch with something to put back, so it goes past the stale one.
        QCOMPARE(jsonOf(undone).value("batch").toString(), movedId);
        QCOMPARE(tree(folder), restored());
        view.history()->load();
        QVERIFY(waitIdle(view));
        QCOMPARE(view.history()->count(), 2);
        // The id stays selected, yet hasSelectedBatch() is false: a batch that moved nothing gives
        // the window no batch to work on.
        view.history()->setSelection(staleId);
        QVERIFY(view.history()->hasSelection());
        QVERIFY(!view.history()->hasSelectedBatch());

        // Tidied again, then put back through the batch that moved nothing,
        // asked for by its id: the tidy that moved them reads as undone and
        // is not offered again.
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes")}).status, 0);
        // The same names are in the category folders again, and the stale batch knows where they
        // belong, so naming it works although "--last" would not have chosen it before.
        QCOMPARE(run({QStringLiteral("undo"), staleId, QStringLiteral("--yes")}).status, 0);
        QCOMPARE(tree(folder), restored());
        batches = jsonOf(run({QStringLiteral("history"), QStringLiteral("--json")})).value("batches").toArray();
        QCOMPARE(batches.size(), 3);
        QCOMPARE(batches.at(0).toObject().value("status").toString(), QStringLiteral("已撤销"));
        QVERIFY(run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")}).status != 0);
    }

    void undoLeavesWhatItCannotPutBack()
    {
        const QString folder = makeFixture();
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes")}).status, 0);
        // Takes the old name before the undo, which must not replace this new file; the moved one
        // stays in its category folder.
        writeFile(folder + QStringLiteral("/notes.txt"));
        const Run undone = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(undone.status, 3);
        QVERIFY2(undone.out.contains(QStringLiteral("已恢复 2 项，有 1 项需要处理。")), qPrintable(undone.out));
        QVERIFY2(QRegularExpression(QStringLiteral("\\n  notes\\.txt  \\S")).match(undone.out).hasMatch(), qPrintable(undone.out));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/notes.txt")));
        // In JSON the issue carries its stable code beside the reason.
        const QJsonObject json = jsonOf(run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes"), QStringLiteral("--json")}));
        // This second undo meets the same obstacle. Only the blocked entry remains, so it is the
        // first issue.
        const QJsonObject issue = json.value(QStringLiteral("issues")).toArray().at(0).toObject();
        QCOMPARE(issue.value(QStringLiteral("name")).toString(), QStringLiteral("notes.txt"));
        QCOMPARE(issue.value(QStringLiteral("code")).toString(), QStringLiteral("name-taken"));
        QCOMPARE(issue.value(QStringLiteral("reason")).toString(), QStringLiteral("目标位置已有同名项目。"));
        // Once the way is clear, the same batch is undone again.
        QFile::remove(folder + QStringLiteral("/notes.txt"));
        const Run again = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(again.status, 0);
        // One, not three: the two entries put back earlier are not counted again.
        QVERIFY2(again.out.contains(QStringLiteral("已恢复 1 项。")), qPrintable(again.out));
        QCOMPARE(tree(folder), restored());
    }

    // Under an English locale every text is English; the names of entries and
    // of the category folders are data and read as they are; the core's
    // messages are translated too.
    void speaksTheUsersLanguage()
    {
        // run() puts LANG into a copy of the environment, so only the started program changes its
        // language and not the test.
        QProcessEnvironment english;
        english.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        const auto inEnglish = [&](const QStringList& arguments) { return run(arguments, english); };
        // What is left once the data is taken out has no Chinese in it.
        const auto onlyEnglish = [](QString text) {
            // These names are folders on disk and stay Chinese in an English run. Once they are
            // removed, a single character of the Han script means a text that was not translated.
            for (const char* data : {"桌面分类", "文档", "图片"})
                text.remove(QString::fromUtf8(data));
            return !text.contains(QRegularExpression(QStringLiteral("\\p{Han}")));
        };
        const QString folder = makeFixture();

        const Run help = inEnglish({QStringLiteral("--help")});
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage:\n")) && onlyEnglish(help.out), qPrintable(help.out));

        const Run preview = inEnglish({QStringLiteral("preview"), folder});
        QCOMPARE(preview.status, 0);
        for (const char* expected : {"Folder: ", "Sorted: By File Type", "Name", "Category", "文档", "图片",
                                     "Its category folder already holds this name; it stays here", "To move 3"})
            QVERIFY2(preview.out.contains(QString::fromUtf8(expected)), qPrintable(preview.out));
        QVERIFY2(onlyEnglish(preview.out), qPrintable(preview.out));

        const Run applied = inEnglish({QStringLiteral("apply"), folder, QStringLiteral("--yes")});
        QCOMPARE(applied.status, 0);
        QVERIFY2(applied.out.endsWith(QStringLiteral("Moved 3 entries.\n")) && onlyEnglish(applied.out), qPrintable(applied.out));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/notes.txt")));

        const Run history = inEnglish({QStringLiteral("history")});
        QVERIFY2(history.out.contains(QStringLiteral("Moved 3 entries")) && onlyEnglish(history.out), qPrintable(history.out));

        const Run undone = inEnglish({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(undone.status, 0);
        QVERIFY2(undone.out.endsWith(QStringLiteral("Restored 3 entries.\n")) && onlyEnglish(undone.out), qPrintable(undone.out));
        QCOMPARE(tree(folder), restored());

        // Where en_US.UTF-8 is not installed, Qt 6.8 first warns that it falls back to C.UTF-8.
        const Run none = inEnglish({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(none.status, 1);
        // Accepts the message alone or after a warning line. The newline in front of "verandel:"
        // in the first form makes sure that it begins a line.
        QVERIFY2(none.err.endsWith(QStringLiteral("\nverandel: There is no batch left to undo.\n"))
                     || none.err == QStringLiteral("verandel: There is no batch left to undo.\n"),
                 qPrintable(none.err));

        // Holds the journal's lock to the end of the test, so it comes after the commands that
        // have to reach the journal.
        const test::JournalLockHolder lock(journal());
        QVERIFY(lock.locked());
        const Run busy = inEnglish({QStringLiteral("history")});
        QCOMPARE(busy.status, 1);
        QVERIFY2(busy.err.endsWith(QStringLiteral("Another Verandel (a window or a command) is writing to the history. Try again in a moment.\n")),
                 qPrintable(busy.err));
    }

    // Without --wait-for-lock every command fails at once, with nothing
    // said about waiting; with it, a wait that runs out fails the same way.
    // Reading the history takes the lock as well: a batch is never read half
    // written.
    void busyJournal_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The full standard error of a run that finds the lock taken. busyJournal() compares
        // exactly, so a row without the waiting notice also shows that none was printed.
        const QString busy = QStringLiteral("verandel: 另一个 Verandel（窗口或命令）正在写入整理记录，请稍后重试。\n");
        QTest::newRow("apply") << QStringList{"apply", "{dir}", "--yes"} << busy;
        QTest::newRow("apply, settled") << QStringList{"apply", "{dir}", "--yes", "--older-than", "1d"} << busy;
        QTest::newRow("undo") << QStringList{"undo", "--last", "--yes"} << busy;
        QTest::newRow("history") << QStringList{"history"} << busy;
        // One second keeps the test short; the notice of waiting comes first and then the same
        // failure as without a wait.
        QTest::newRow("a wait that runs out") << QStringList{"apply", "{dir}", "--yes", "--wait-for-lock=1s"}
                                              << QStringLiteral("verandel: 等待另一个 Verandel 写完整理记录…\n") + busy;
        QTest::newRow("a quiet wait that runs out") << QStringList{"apply", "{dir}", "-y", "-q", "--wait-for-lock=1s"} << busy;
    }

    void busyJournal()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const QString folder = makeFixture();
        // Done before the lock is taken: the journal then exists and holds a batch, so "undo
        // --last" fails because of the lock and not for want of something to undo. Two files
        // remain that apply could move.
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--only"), QStringLiteral("notes.txt")}).status, 0);
        const QStringList before = tree(folder);
        // The lock is held for as long as this object lives, which is to the end of the function.
        const test::JournalLockHolder lock(journal());
        QVERIFY(lock.locked());
        const Run result = run(withFolder(arguments, folder));
        QCOMPARE(result.status, 1);
        QCOMPARE(result.err, error);
        QCOMPARE(tree(folder), before);
    }

    // Files in the journal folder that cannot be read as batches hide only
    // themselves: history lists every other batch and names each file, undo works.
    void unreadableJournalFiles()
    {
        const QString folder = makeFixture();
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes")}).status, 0);
        const auto plant = [](const QString& name, const QByteArray& content) {
            QFile file(journal() + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        };
        // Well-formed JSON without the fields of a batch; the next file is cut off in the middle,
        // and the third is a folder with a file's name. The three fail in different ways, told
        // apart by the codes below.
        plant(QStringLiteral("notes.json"), R"({"title": "my notes"})");
        plant(QStringLiteral("cut.json"), R"({"id":)");
        QVERIFY(QDir().mkpath(journal() + QStringLiteral("/x.json")));

        const Run listed = run({QStringLiteral("history")});
        QCOMPARE(listed.status, 3);
        QVERIFY2(listed.out.contains(QStringLiteral("已移动 3 项")), qPrintable(listed.out));
        const QString shown = QStringLiteral("~/.local/share/Verandel/History/");
        const QStringList warning = listed.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One line with the count and one for each file, which come sorted by name: cut, notes, x.
        QCOMPARE(warning.size(), 4);
        QVERIFY2(warning[0].startsWith(QStringLiteral("verandel: 有 3 个整理记录文件无法读取")), qPrintable(warning[0]));
        QVERIFY(warning[1].contains(shown + QStringLiteral("cut.json")));
        QVERIFY(warning[2].contains(shown + QStringLiteral("notes.json")));
        QVERIFY(warning[3].contains(shown + QStringLiteral("x.json")));

        const Run json = run({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(json.status, 3);
        const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8()).object();
        QCOMPARE(document.value(QStringLiteral("batches")).toArray().size(), 1);
        const QJsonArray unreadable = document.value(QStringLiteral("unreadable")).toArray();
        QCOMPARE(unreadable.size(), 3);
        // Index 1 is notes.json, as in the text. The JSON gives the full path, where the text
        // shortens the home to "~".
        QCOMPARE(unreadable[1].toObject().value(QStringLiteral("file")).toString(), journal() + QStringLiteral("/notes.json"));
        QVERIFY(!unreadable[1].toObject().value(QStringLiteral("reason")).toString().isEmpty());
        // Each file with the stable code of why, and what the code needs.
        const auto field = [&](int index, const char* name) {
            return unreadable[index].toObject().value(QLatin1String(name)).toString();
        };
        QCOMPARE(field(0, "code"), QStringLiteral("journal-not-json"));
        QCOMPARE(field(1, "code"), QStringLiteral("journal-missing-field"));
        QCOMPARE(field(1, "field"), QStringLiteral("id"));
        QCOMPARE(field(2, "code"), QStringLiteral("system-error"));
        // Reading a folder as a file fails in the system, so the record carries the step and the
        // name of the errno, where the one before it carries a field.
        QCOMPARE(field(2, "step"), QStringLiteral("read-file"));
        QCOMPARE(field(2, "errno"), QStringLiteral("EISDIR"));

        const Run undone = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(undone.status, 0);
        QVERIFY2(undone.out.contains(QStringLiteral("已恢复 3 项。")), qPrintable(undone.out));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
    }

    // A batch file that says two things at once is never believed: listed with
    // why, while the batch of another run can still be undone.
    void duplicatedKeyJournalFile()
    {
        const QString damaged = makeFixture(QStringLiteral("Damaged"));
        QCOMPARE(run({QStringLiteral("apply"), damaged, QStringLiteral("--yes")}).status, 0);
        const QStringList files = QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        const QString file = journal() + QLatin1Char('/') + files.first();
        QByteArray text = contentOf(file);
        QVERIFY(text.contains(R"("isRestored":false)"));
        // The file stays well formed by JSON's grammar, and many parsers would take the second
        // value and see a batch already undone. Here the repeated key makes the file unreadable
        // instead.
        text.replace(R"("isRestored":false)", R"("isRestored":false,"isRestored":true)");
        QFile rewritten(file);
        QVERIFY(rewritten.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rewritten.write(text);
        rewritten.close();

        // Applied after the damage, so this also shows that a damaged file does not keep a new
        // batch from being written.
        const QString sound = makeFixture(QStringLiteral("Sound"));
        QCOMPARE(run({QStringLiteral("apply"), sound, QStringLiteral("--yes")}).status, 0);

        const Run json = run({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(json.status, 3);
        const QJsonObject document = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const QJsonArray batches = document.value(QStringLiteral("batches")).toArray();
        QCOMPARE(batches.size(), 1);
        const QJsonArray unreadable = document.value(QStringLiteral("unreadable")).toArray();
        QCOMPARE(unreadable.size(), 1);
        const QJsonObject entry = unreadable[0].toObject();
        QCOMPARE(entry.value(QStringLiteral("file")).toString(), file);
        QCOMPARE(entry.value(QStringLiteral("code")).toString(), QStringLiteral("journal-duplicate-key"));
        QCOMPARE(entry.value(QStringLiteral("field")).toString(), QStringLiteral("isRestored"));
        const QString reason = entry.value(QStringLiteral("reason")).toString();
        QVERIFY2(reason.contains(files.first()) && reason.endsWith(QStringLiteral("无法读取：键 isRestored 出现了两次。")),
                 qPrintable(reason));

        // Its entries stay where the run put them; the other run's go back.
        const Run undone = run({QStringLiteral("undo"), QStringLiteral("--last"), QStringLiteral("--yes")});
        QCOMPARE(undone.status, 0);
        QVERIFY2(undone.out.contains(QStringLiteral("已恢复 3 项。")), qPrintable(undone.out));
        QVERIFY(QFileInfo::exists(sound + QStringLiteral("/report.pdf")));
        QVERIFY(QFileInfo::exists(damaged + QStringLiteral("/桌面分类/文档/report.pdf")));
        // The damaged file is still byte for byte what the test wrote: neither the listing nor the
        // undo repaired or replaced it.
        QCOMPARE(contentOf(file), text);
    }

    void ambiguousPrefix()
    {
        const QString folder = makeFixture();
        QCOMPARE(run({QStringLiteral("apply"), folder, QStringLiteral("--yes")}).status, 0);
        // Two journal files whose ids begin alike.
        const QStringList files = QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files);
        QCOMPARE(files.size(), 1);
        // Cuts off ".json", five characters, which leaves the id.
        const QString original = files.first().chopped(5);
        QFile source(journal() + QLatin1Char('/') + files.first());
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray text = source.readAll();
        source.close();
        // With the first file gone, the two copies are the only batches, and an ambiguity can come
        // only from them.
        QVERIFY(source.remove());
        // The two ids share seven characters, "ABCDEF0", and differ in the eighth.
        const QStringList ids{QStringLiteral("ABCDEF01-0000-4000-8000-000000000001"), QStringLiteral("ABCDEF02-0000-4000-8000-000000000002")};
        for (const QString& id : ids) {
            QFile copy(journal() + QLatin1Char('/') + id + QStringLiteral(".json"));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            // The id is replaced inside the text too, so that file name and content agree in each
            // copy.
            copy.write(QByteArray(text).replace(original.toLatin1(), id.toLatin1()));
        }
        // Seven characters in lower case fit both ids. The command refuses with status 2 and lists
        // the candidates instead of choosing one, and nothing is moved.
        const Run ambiguous = run({QStringLiteral("undo"), QStringLiteral("abcdef0"), QStringLiteral("--yes")});
        QCOMPARE(ambiguous.status, 2);
        QVERIFY2(ambiguous.err.contains(ids[0]) && ambiguous.err.contains(ids[1]), qPrintable(ambiguous.err));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));

        // One character more decides it. Both copies describe the same three moves, so undoing
        // either puts the files back.
        const Run unique = run({QStringLiteral("undo"), QStringLiteral("ABCDEF02"), QStringLiteral("--yes")});
        QCOMPARE(unique.status, 0);
        QVERIFY2(unique.out.contains(ids[1]) && unique.out.contains(QStringLiteral("已恢复 3 项。")), qPrintable(unique.out));
    }

    void askingOnATerminal_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("moves");
        QTest::newRow("yes") << QStringList{"apply", "{dir}"} << QByteArray("y\n") << 0 << true;
        // Declining ends with status 1, so a script can tell it from a finished run.
        QTest::newRow("no") << QStringList{"apply", "{dir}"} << QByteArray("n\n") << 1 << false;
        // An empty line counts as no: the question has to be answered with yes outright.
        QTest::newRow("nothing typed") << QStringList{"apply", "{dir}"} << QByteArray("\n") << 1 << false;
        // An empty answer marks a run that is not to ask; askingOnATerminal() then expects the
        // question to be absent.
        QTest::newRow("--yes asks nothing") << QStringList{"apply", "{dir}", "--yes"} << QByteArray() << 0 << true;
    }

    void askingOnATerminal()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, answer);
        QFETCH(int, status);
        QFETCH(bool, moves);
        const QString folder = makeFixture();
        const TerminalRun result = runOnTerminal(withFolder(arguments, folder), answer);
        QCOMPARE(result.status, status);
        // The question has to appear in exactly those rows that type something, so --yes on a
        // terminal is seen not to ask.
        QCOMPARE(QString::fromUtf8(result.bytes).contains(QStringLiteral("移动选中的 3 项？")), answer.size() > 0);
        // The folder is named: the terminal may be in another.
        QCOMPARE(QString::fromUtf8(result.bytes).contains(QStringLiteral("项目将移到 ~/Tidy 中的「桌面分类」。")), answer.size() > 0);
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")), moves);
        if (moves) {
            // The undo asks too.
            const TerminalRun undone = runOnTerminal({QStringLiteral("undo"), QStringLiteral("--last")}, "y\n");
            QCOMPARE(undone.status, 0);
            QVERIFY(undone.bytes.contains("撤销这次整理？"));
            QCOMPARE(tree(folder), restored());
        }
    }

    // The keep list is read again once the question is answered: an entry put
    // on it while the plan was shown stays, and the run says so.
    void keepAddedWhileAsking()
    {
        const QString folder = makeFixture();
        // The callback runs the keep command in a second process while the first waits at its
        // question; the "y" is typed when that is done. The plan on the screen still has
        // report.pdf among its 3 files.
        const TerminalRun result = runOnTerminal({QStringLiteral("apply"), folder}, "y\n", false, [] {
            QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("add"), QStringLiteral("report.pdf")}).status, 0);
        });
        // Taken off the list again before the other checks, since a failed check leaves the test
        // and the pattern would stay for the ones after it.
        QCOMPARE(run({QStringLiteral("keep"), QStringLiteral("remove"), QStringLiteral("report.pdf")}).status, 0);
        // The move was agreed to for 3 files and done for 2, which is a partial result.
        QCOMPARE(result.status, 3);
        QVERIFY(QString::fromUtf8(result.bytes).contains(QStringLiteral("在保留列表中")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/图片/photo.png")));
        // The kept entry is no part of the batch: the undo puts back the two that moved.
        const Run history = run({QStringLiteral("history"), QStringLiteral("--json")});
        QCOMPARE(jsonOf(history).value("batches").toArray().first().toObject().value("count").toInt(), 2);
    }

    // Names with a newline, escape sequences and a right-to-left override
    // reach the terminal as visible escapes, and nothing else escapes but colour.
    void hostileNames()
    {
        const QString folder = makeFixture();
        // A line break, a sequence that clears the screen and one that sets the title, a mark that
        // reverses the direction of text, and a bell with the control character U+009B. Linux
        // allows all of these in file names.
        const QStringList hostile{QStringLiteral("two\nlines.txt"), QStringLiteral("\x1b[2J\x1b]0;pwned\x07.txt"),
                                  QStringLiteral("\u202Etxt.exe"), QStringLiteral("bell\x07\x9b.txt")};
        for (const QString& name : hostile)
            writeFile(folder + QLatin1Char('/') + name);
        const QStringList shown{QStringLiteral("two\\nlines.txt"), QStringLiteral("\\e[2J\\e]0;pwned\\x07.txt"),
                                QStringLiteral("\\u{202E}txt.exe"), QStringLiteral("bell\\x07\\x9b.txt")};

        // The sequence for colour and style alone, which ends in "m". It is counted and then
        // removed, so an escape character that is left over did not come from colouring.
        const QRegularExpression colour(QStringLiteral("\x1b\\[[0-9;]*m"));
        // The second pass starts from the same folder because the last command of the first undoes
        // the move.
        for (const bool noColor : {false, true}) {
            // The order matters: apply makes the batch that history then lists and undo takes
            // back.
            for (const QStringList& arguments : {QStringList{"preview", folder}, QStringList{"apply", folder, "--yes"},
                                                 QStringList{"history"}, QStringList{"undo", "--last", "--yes"}}) {
                const TerminalRun result = runOnTerminal(arguments, {}, noColor);
                QCOMPARE(result.status, 0);
                QString text = QString::fromUtf8(result.bytes);
                const qsizetype painted = text.count(colour);
                if (noColor)
                    QCOMPARE(painted, 0);
                text.remove(colour);
                QVERIFY2(!text.contains(QLatin1Char('\x1b')), qPrintable(arguments.join(' ')));
                // Characters a terminal can act on without an escape in front: the direction mark,
                // the bell and U+009B.
                QVERIFY(!text.contains(QChar(0x202E)) && !text.contains(QLatin1Char('\x07')) && !text.contains(QChar(0x9b)));
                if (arguments.first() == QLatin1String("preview")) {
                    QVERIFY(painted > 0 || noColor);
                    for (const QString& name : shown)
                        QVERIFY2(text.contains(name), qPrintable(name));
                    // Each name starts its own line: none broke one.
                    const QStringList lines = text.split(QStringLiteral("\r\n"));
                    // The terminal turns each line end into \r\n, so splitting there gives the
                    // lines as shown. With the colour gone, a name must stand at the start of one.
                    for (const QString& name : shown) {
                        QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(name); }),
                                 qPrintable(name));
                    }
                }
            }
            // Every entry is back where it was.
            QStringList topLevel = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            // The undo's result is read at the top level: the four names made here, the fixture's
            // files, Projects and the category folder. Hidden entries are included, and both lists
            // are sorted so that the order of the directory does not matter.
            QStringList expected = hostile + QStringList{"Projects", "notes.txt", "photo.png", "report.pdf", "taken.png", "桌面分类"};
            topLevel.sort();
            expected.sort();
            QCOMPARE(topLevel, expected);
        }
        // Piped, the output carries no colour either.
        QVERIFY(!run({QStringLiteral("preview"), folder}).out.contains(QLatin1Char('\x1b')));
    }

    void terminalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // The width is that of the escaped text, as terminalText() measures it, not of the text
        // given.
        QTest::addColumn<int>("width");
        QTest::newRow("plain") << QStringLiteral("report.pdf") << QStringLiteral("report.pdf") << 10;
        QTest::newRow("CJK") << QStringLiteral("桌面分类") << QStringLiteral("桌面分类") << 8;
        QTest::newRow("fullwidth") << QStringLiteral("ＡＢ") << QStringLiteral("ＡＢ") << 4;
        // Two code points in one column: the accent has no width of its own.
        QTest::newRow("combining") << QStringLiteral("e\u0301") << QStringLiteral("e\u0301") << 1;
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F600") << 2;
        // The newline becomes a backslash and an n, which take two columns: 1 + 2 + 1 = 4.
        QTest::newRow("newline") << QStringLiteral("a\nb") << QStringLiteral("a\\nb") << 4;
        QTest::newRow("escape") << QStringLiteral("\x1b[31m") << QStringLiteral("\\e[31m") << 6;
        // A backslash already in the name is doubled, so that this name, which holds a backslash
        // and an n, cannot be mistaken for the one with a newline two rows above.
        QTest::newRow("backslash") << QStringLiteral("a\\n") << QStringLiteral("a\\\\n") << 4;
        QTest::newRow("C1") << QStringLiteral("\u009b2J") << QStringLiteral("\\x9b2J") << 6;
        // Each mark takes 8 columns written out, so 8 + 3 + 8 = 19.
        QTest::newRow("bidi") << QStringLiteral("\u202Eabc\u2066") << QStringLiteral("\\u{202E}abc\\u{2066}") << 19;
        QTest::newRow("zero width") << QStringLiteral("a\u200Bb") << QStringLiteral("a\\u{200B}b") << 10;
    }

    void terminalText()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QFETCH(int, width);
        QCOMPARE(TerminalText::escaped(text), escaped);
        QCOMPARE(TerminalText::displayWidth(TerminalText::escaped(text)), width);
    }

    // What a start of the program does, from its arguments alone: a folder or
    // a URL opens the window, a place that is no local folder is refused, and
    // every other word is a command, mistyped ones included.
    void windowOrCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // The decision as one line: its kind, then what goes with it. windowOrCommandLine() builds
        // the same line from what CommandLine::launch() returns.
        QTest::addColumn<QString>("launch");
        QTest::newRow("nothing") << QStringList{} << "window";
        QTest::newRow("a folder") << QStringList{"{home}/Tidy"} << "window file://{home}/Tidy";
        QTest::newRow("the home folder") << QStringList{"~"} << "window file://{home}";
        // The home is filled in for "~" and the trailing slash dropped, so the URL equals that of
        // the row with the full path.
        QTest::newRow("a folder in the home folder") << QStringList{"~/Tidy/"} << "window file://{home}/Tidy";
        // A local URL opens the window even where no such folder exists, unlike a plain path,
        // which becomes a command when it is missing.
        QTest::newRow("a URL") << QStringList{"file:///nowhere"} << "window file:///nowhere";
        QTest::newRow("a remote place") << QStringList{"sftp://host/folder"}
                                        << "refusal sftp://host/folder: 所选位置不是本地文件夹：sftp://host/folder";
        QTest::newRow("a batch") << QStringList{"--show-batch", "3F2A"} << "window batch 3F2A";
        // --show-batch opens the window with exactly one value after it; with none, or with a
        // further word, the arguments go on to the command line.
        QTest::newRow("a batch missing") << QStringList{"--show-batch"} << "command --show-batch";
        QTest::newRow("a batch and more") << QStringList{"--show-batch", "3F2A", "x"} << "command --show-batch 3F2A x";
        // Existing is not enough: a plain path has to be a folder to open the window.
        QTest::newRow("a file") << QStringList{"{home}/Tidy/notes.txt"} << "command {home}/Tidy/notes.txt";
        QTest::newRow("a missing folder") << QStringList{"~/absent"} << "command ~/absent";
        QTest::newRow("a mistyped command") << QStringList{"hsitory"} << "command hsitory";
        QTest::newRow("help") << QStringList{"help"} << "command help";
        QTest::newRow("a command") << QStringList{"history"} << "command history";
        QTest::newRow("an option") << QStringList{"--version"} << "command --version";
        QTest::newRow("two folders") << QStringList{"/tmp", "/var"} << "command /tmp /var";
    }

    void windowOrCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, launch);
        // The rows name ~/Tidy and a file in it, and the decision depends on what is on disk.
        makeFixture();
        // The first argument is the program's name, as in main(); it does not come back among the
        // arguments of a command.
        QList<QByteArray> storage{"verandel"};
        for (const QString& argument : arguments)
            storage << QString(argument).replace(QStringLiteral("{home}"), QDir::homePath()).toUtf8();
        std::vector<char*> argv;
        for (QByteArray& argument : storage)
            argv.push_back(argument.data());
        const CommandLine::Launch decided = CommandLine::launch(static_cast<int>(argv.size()), argv.data());
        QStringList read;
        switch (decided.action) {
        case CommandLine::Launch::Action::command:
            read << QStringLiteral("command");
            for (const std::string& argument : decided.arguments)
                read << QString::fromStdString(argument);
            break;
        case CommandLine::Launch::Action::window:
            read << QStringLiteral("window");
            if (decided.folder)
                read << decided.folder->toString();
            if (decided.batch)
                read << QStringLiteral("batch ") + *decided.batch;
            break;
        case CommandLine::Launch::Action::refusal:
            read << QStringLiteral("refusal") << decided.folder->toString() + QLatin1Char(':') << decided.refusal();
            break;
        }
        QCOMPARE(read.join(QLatin1Char(' ')), QString(launch).replace(QStringLiteral("{home}"), QDir::homePath()));
    }

    // The executable follows the launch: a refused place and a mistyped
    // command are usage errors, told on standard error, with no display needed.
    void launchRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("a remote place") << QStringList{"sftp://host/folder"} << "所选位置不是本地文件夹：sftp://host/folder\n";
        QTest::newRow("a file") << QStringList{"{dir}/notes.txt"} << "verandel: 未知命令：";
        QTest::newRow("the window's option alone") << QStringList{"--show-batch"} << "verandel: 未知选项：--show-batch\n";
    }

    void launchRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // run() removes the display variables, so a refusal that came only after the window was
        // opened would not end with this status and message.
        const Run result = run(withFolder(arguments, makeFixture()));
        QCOMPARE(result.status, 2);
        QCOMPARE(result.out, QString());
        QVERIFY2(result.err.startsWith(error), qPrintable(result.err));
    }

    // "verandel FOLDER": the window opens on that folder and scans it at once.
    void windowOnAFolder()
    {
        const QString folder = makeFixture();
        QQmlApplicationEngine engine;
        QVERIFY(VerandelApp::loadWindow(engine, QUrl::fromLocalFile(folder)));
        auto* view = engine.rootObjects().constFirst()->property("view").value<VerandelView*>();
        QVERIFY(view);
        QCOMPARE(view->folder(), QUrl::fromLocalFile(folder));
        // No folder is chosen here: the plan has to come by itself. Both conditions are waited
        // for, so that the counts are read when the plan is there and the work is over.
        QVERIFY(QTest::qWaitFor([&] { return view->preview()->hasPlan() && !view->busy(); }, processTimeout));
        QCOMPARE(view->preview()->model()->movableCount(), 3);
        QCOMPARE(view->preview()->model()->skippedCount(), 2);
    }

    // Ctrl+W and Ctrl+Q close the window.
    void closeShortcuts_data()
    {
        QTest::addColumn<int>("key");
        // The key goes through the table as an int, the type of the column, and is turned back
        // into a Qt::Key for keyClick().
        QTest::newRow("Ctrl+W") << int(Qt::Key_W);
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q);
    }

    void closeShortcuts()
    {
        QFETCH(int, key);
        QQmlApplicationEngine engine;
        QVERIFY(VerandelApp::loadWindow(engine));
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        QVERIFY(window);
        // The window is activated and seen to be exposed before the key is sent, since shortcuts
        // are meant for an active, visible window.
        window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(window->isVisible());
        QTest::keyClick(window, Qt::Key(key), Qt::ControlModifier);
        // Closing may take a turn of the event loop, so the window is given time to disappear.
        QVERIFY(QTest::qWaitFor([&] { return !window->isVisible(); }, processTimeout));
    }
};

int main(int argc, char* argv[])
{
    // Declared first and so destroyed last: the temporary home is there before the application
    // starts, and outlives both the application and the tests.
    const TemporaryHome home;
    // run() hands this process's environment on, so a NO_COLOR from outside would reach the
    // programs it starts.
    qunsetenv("NO_COLOR");
    QGuiApplication application(argc, argv);
    VerandelApp::configure(application);
    CommandLineTest test;
    // Started by hand and not through QTEST_MAIN, which would leave no place for the home and
    // VerandelApp::configure(). The result is 0 when the tests pass, and so serves as the exit
    // status.
    return QTest::qExec(&test, argc, argv);
}

#include "CommandLineTest.moc"
