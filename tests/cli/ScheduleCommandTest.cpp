// "verandel schedule" end to end: the built program run in a temporary home
// against a stand-in for the user manager on a private session bus. Schedules
// are turned on, listed with their next run and what their last run did (a real
// batch in the journal), replaced and turned off; without a manager, or when it
// refuses, nothing is written.

#include "JournalLockHolder.hpp"
#include "HomeFiles.hpp"
#include "PrivateSessionBus.hpp"
#include "UserManagerStandIn.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <utime.h>

#include <chrono>
#include <memory>

using verandel::test::contentOf;
using verandel::test::tree;

namespace {

// Milliseconds, so one minute: the limit for starting a bus, for one run of the program and for
// each wait on its output. It is reached only when something hangs.
constexpr int timeout = 60000;

// What one finished run of the program left behind. A status of -1 stands for a run that did not
// exit normally, so it can match neither the 0 nor the 1 the tests expect.
struct Run {
    int status = -1;
    QString out;
    QString err;

    // Output that is not JSON gives an empty object instead of an error, so a lookup in it yields
    // an empty string or false and the comparison in the test fails there.
    QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

// Every entry of `folder` last changed two days ago: settled for a schedule.
void settle(const QString& folder)
{
    // Two days is 172800 seconds. A schedule added without --older-than takes "1d", so entries of
    // this age are a full day past that limit.
    const time_t then = time(nullptr) - 2 * 86400;
    const utimbuf times{then, then};
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QCOMPARE(utime(QFile::encodeName(folder + QLatin1Char('/') + name).constData(), &times), 0);
}

// The words of a service's ExecStart, each quoted one taken whole (the paths
// here need none of systemd's escapes).
QStringList commandOf(const QByteArray& service)
{
    // With (?m) the anchors match at each line, so the entry is found in the middle of the file. A
    // service without one gives an empty line and so no words, which the callers' value(0) or
    // value(1) checks turn into a failure.
    const QString line = QRegularExpression(QStringLiteral("(?m)^ExecStart=(.*)$")).match(QString::fromUtf8(service)).captured(1);
    QStringList words;
    // A quoted stretch is tried first, then a run of non-spaces: "/a b" apply gives the two words
    // /a b and apply. Quotes and backslashes inside a quoted word are not handled, so a folder
    // name that holds them cannot be read this way.
    for (auto word = QRegularExpression(QStringLiteral("\"([^\"\\\\]*)\"|(\\S+)")).globalMatch(line); word.hasNext();) {
        const QRegularExpressionMatch match = word.next();
        // The whole match decides which group to take, not whether group 1 is empty, so an empty
        // quoted argument stays in the list as an empty word and later words keep their positions.
        words << (match.captured(0).startsWith(QLatin1Char('"')) ? match.captured(1) : match.captured(2));
    }
    return words;
}

// A moment in the unit systemd uses for its timestamp properties, microseconds since the epoch. A
// negative offset lies in the past: minus 5 seconds gives now less 5000000.
qulonglong microsecondsFromNow(std::chrono::seconds offset)
{
    const auto time = std::chrono::system_clock::now() + offset;
    return qulonglong(std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count());
}

} // namespace

class ScheduleCommandTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    PrivateSessionBus bus_;
    QString address_;
    // Built in initTestCase() and not with the object, because it needs the address the bus gets
    // when it starts.
    std::unique_ptr<UserManagerStandIn> manager_;

    QString units() const { return home_.path() + QStringLiteral("/.config/systemd/user"); }

    // Each folder holds exactly two files, which is where the "2 项" in the expected texts comes
    // from. They are of different kinds: the document goes to 文档 and the picture to 图片.
    QString makeFolder(const QString& name) const
    {
        return verandel::test::makeFolder(name, {QStringLiteral("report.pdf"), QStringLiteral("photo.png")}, home_.path());
    }

    // Must agree with the XDG_DATA_HOME that start() sets: init() empties this folder and the lock
    // holder takes its lock here, and with another path the program would not notice either.
    QString journal() const { return home_.path() + QStringLiteral("/.local/share/Verandel/History"); }

    // `program` with `arguments` in the test's home, on the test's bus.
    void start(QProcess& process, const QString& program, const QStringList& arguments, const QString& busAddress = {}) const
    {
        // Starts from the real environment, so that libraries and PATH are still found, and then
        // replaces what would lead the program to the home or session of whoever runs the tests.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress.isEmpty() ? address_ : busAddress);
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // Closes standard input, so that a program that asks a question reads the end of input at
        // once and does not sit there until the timeout.
        process.closeWriteChannel();
    }

    // Runs the program to its end and collects everything it wrote. A test that must act while the
    // program is still running uses start() with a process of its own.
    Run run(const QStringList& arguments, const QString& busAddress = {}) const
    {
        QProcess process;
        start(process, QStringLiteral(VERANDEL_PROGRAM), arguments, busAddress);
        // QVERIFY cannot be used in a function that returns a value, so the whole test program is
        // ended here. waitForFinished() is also false when the program could not be started, so a
        // wrong path ends up here too.
        if (!process.waitForFinished(timeout))
            qFatal("verandel did not finish");
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        address_ = bus_.start(timeout);
        QVERIFY2(!address_.isEmpty(), "dbus-daemon did not start");
        manager_ = std::make_unique<UserManagerStandIn>(address_, units());
        QVERIFY(manager_->registered());
    }

    void cleanupTestCase() { manager_.reset(); }

    // Qt Test calls this before each test function and before each row of a data-driven one, so a
    // refusal set with failOn() in one row does not reach the next.
    void init()
    {
        QDir(units()).removeRecursively();
        QDir(journal()).removeRecursively();
        manager_->clearCalls();
        manager_->failOn({});
    }

    // Turned on, the units run this program on the folder with its settings;
    // listed, they show the next run and the batch the last run wrote.
    void addListReplaceRemove()
    {
        const QString folder = makeFolder(QStringLiteral("Downloads 下载"));
        // The folder name has a space and characters outside ASCII, so this also covers the
        // quoting in the unit and the names in the messages.
        const Run added = run({QStringLiteral("schedule"), QStringLiteral("add"), folder, QStringLiteral("--daily"),
                               QStringLiteral("--by"), QStringLiteral("month"), QStringLiteral("--older-than"), QStringLiteral("2d")});
        // Standard error is compared before the status, so that a failed run shows its message in
        // the test log and not just a number.
        QCOMPARE(added.err, QString());
        QCOMPARE(added.status, 0);
        QCOMPARE(added.out.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("已为 ~/Downloads 下载 打开自动整理：每天，按修改月份，不含文件夹，只整理 2 天没有改动的项目。"));
        // The home's part of the unit name, escaped as systemd escapes paths: /tmp/a-b becomes
        // tmp-a\x2db. The dashes must be replaced first, since otherwise those made from slashes
        // would be escaped as well. The stem ends at the home, so the escaping of the folder's own
        // name is not spelled out here.
        const QString stem = QStringLiteral("verandel-tidy-") + home_.path().mid(1).replace(QLatin1Char('-'), QStringLiteral("\\x2d")).replace(QLatin1Char('/'), QLatin1Char('-'));
        const QStringList files = tree(units());
        // The fourth entry is the timers.target.wants directory itself, which tree() lists beside
        // the link inside it.
        QCOMPARE(files.size(), 4); // the service, the timer, and the timer's link in timers.target.wants
        const QString service = files.filter(QStringLiteral(".service")).value(0);
        // The anchor keeps out the link, whose path starts with timers.target.wants/ and also ends
        // in .timer.
        const QString timer = files.filter(QRegularExpression(QStringLiteral("^verandel-tidy.*\\.timer$"))).value(0);
        QVERIFY2(service.startsWith(stem), qPrintable(service));
        // The newlines at both ends make this a match of the whole line, so an extra option or a
        // different order of options fails.
        QVERIFY(contentOf(units() + QLatin1Char('/') + service)
                    .contains("\nExecStart=\"" VERANDEL_PROGRAM "\" apply \"" + QFile::encodeName(folder)
                              + "\" --yes --notify --wait-for-lock --by month --older-than 2d\n"));
        // The manager has to reload before it can know the new files. In systemd's call the two
        // flags are runtime and force: enabled for good, and over links already there. A restart,
        // unlike a start, also makes a timer that is already running take up new times.
        QCOMPARE(manager_->changes(), (QStringList{QStringLiteral("Reload"), QStringLiteral("EnableUnitFiles %1 false true").arg(timer),
                                                 QStringLiteral("RestartUnit %1 replace").arg(timer)}));

        // A run of the timer: the manager's times around a real batch.
        manager_->setUnitProperty(timer, QStringLiteral("LastTriggerUSec"), microsecondsFromNow(-std::chrono::seconds(5)));
        manager_->setUnitProperty(timer, QStringLiteral("NextElapseUSecRealtime"), microsecondsFromNow(std::chrono::hours(20)));
        const Run applied = run({QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--json")});
        QCOMPARE(applied.status, 0);
        // init() emptied the journal, so the first batch is the one the apply just wrote.
        const QString batch = run({QStringLiteral("history"), QStringLiteral("--json")})
                                  .json()[QStringLiteral("batches")].toArray()[0].toObject()[QStringLiteral("id")].toString();
        const QString serviceUnit = service;
        // The service's run is given a window from 4 seconds ago to 1 second ahead, and the batch
        // must fall inside it to be listed as what that run did. The window is worked out after
        // the batch was written, so a slow step added between the apply and this line could push
        // the batch out of it.
        manager_->setUnitProperty(serviceUnit, QStringLiteral("ExecMainStartTimestamp"), microsecondsFromNow(-std::chrono::seconds(4)));
        manager_->setUnitProperty(serviceUnit, QStringLiteral("ExecMainExitTimestamp"), microsecondsFromNow(std::chrono::seconds(1)));

        const QJsonObject listed = run({QStringLiteral("schedule"), QStringLiteral("--json")}).json();
        QCOMPARE(listed[QStringLiteral("command")].toString(), QStringLiteral("schedule"));
        QCOMPARE(listed[QStringLiteral("action")].toString(), QStringLiteral("list"));
        QCOMPARE(listed[QStringLiteral("userManager")].toBool(), true);
        const QJsonObject schedule = listed[QStringLiteral("schedules")].toArray()[0].toObject();
        QCOMPARE(schedule[QStringLiteral("folder")].toString(), folder);
        QCOMPARE(schedule[QStringLiteral("frequency")].toString(), QStringLiteral("daily"));
        QCOMPARE(schedule[QStringLiteral("rule")].toString(), QStringLiteral("month"));
        QCOMPARE(schedule[QStringLiteral("includeFolders")].toBool(), false);
        QCOMPARE(schedule[QStringLiteral("olderThan")].toString(), QStringLiteral("2d"));
        QCOMPARE(schedule[QStringLiteral("timer")].toString(), timer);
        QVERIFY(schedule[QStringLiteral("nextRun")].toDouble() > double(std::time(nullptr)));
        const QJsonObject last = schedule[QStringLiteral("lastRun")].toObject();
        QCOMPARE(last[QStringLiteral("state")].toString(), QStringLiteral("moved"));
        QCOMPARE(last[QStringLiteral("batch")].toObject()[QStringLiteral("id")].toString(), batch);
        // Only the end of the text is compared. The count is the two files of makeFolder(), moved
        // although they are new because the apply above was given no --older-than.
        QVERIFY(last[QStringLiteral("text")].toString().endsWith(QStringLiteral("，已移动 2 项")));

        const Run shown = run({QStringLiteral("schedule")});
        QCOMPARE(shown.status, 0);
        QVERIFY2(shown.out.contains(QStringLiteral("\n~/Downloads 下载\n  每天，按修改月份，不含文件夹，只整理 2 天没有改动的项目\n  下次运行：")),
                 qPrintable(shown.out));
        QVERIFY2(shown.out.contains(QStringLiteral("，已移动 2 项（批次 %1）\n").arg(batch)), qPrintable(shown.out));

        // Adding the same folder again replaces its schedule as a whole: the earlier 2d is not
        // carried over, and without --older-than the age is 1d.
        const Run replaced = run({QStringLiteral("schedule"), QStringLiteral("add"), folder, QStringLiteral("--weekly"),
                                  QStringLiteral("--include-folders"), QStringLiteral("--json")});
        QCOMPARE(replaced.status, 0);
        QCOMPARE(replaced.json()[QStringLiteral("replaced")].toBool(), true);
        QCOMPARE(replaced.json()[QStringLiteral("schedule")].toObject()[QStringLiteral("olderThan")].toString(), QStringLiteral("1d"));
        // The unit names come from the folder and not from the settings, so the weekly schedule
        // overwrites the daily one's files and no second pair appears.
        QCOMPARE(tree(units()), files);
        QVERIFY(contentOf(units() + QLatin1Char('/') + timer).contains("\nOnCalendar=Mon *-*-* 09:00:00\n"));

        manager_->clearCalls();
        const Run removed = run({QStringLiteral("schedule"), QStringLiteral("remove"), folder});
        QCOMPARE(removed.status, 0);
        QCOMPARE(removed.out, QStringLiteral("已关闭 ~/Downloads 下载 的自动整理。\n"));
        // The reverse of adding: the timer is disabled and stopped while the manager still knows
        // it, and the reload comes last.
        QCOMPARE(manager_->changes(), (QStringList{QStringLiteral("DisableUnitFiles %1 false").arg(timer),
                                                 QStringLiteral("StopUnit %1 replace").arg(timer), QStringLiteral("Reload")}));
        // The directory for the link stays behind, now empty, so a later check for leftovers must
        // allow for it.
        QCOMPARE(tree(units()), QStringList{QStringLiteral("timers.target.wants")});
        const Run again = run({QStringLiteral("schedule"), QStringLiteral("remove"), folder});
        QCOMPARE(again.status, 1);
        QCOMPARE(again.err, QStringLiteral("verandel: ~/Downloads 下载 没有自动整理。\n"));
    }

    // A schedule is what its units run: with its notes edited to name another
    // folder, it is listed for the folder it runs, as changed by hand, and a
    // remove of the other folder leaves it alone.
    void aScheduleIsWhatItsUnitsRun()
    {
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        const QString other = makeFolder(QStringLiteral("other"));
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("add"), folder, QStringLiteral("--daily")}).status, 0);
        const QStringList files = tree(units());
        // The anchor leaves out the link in timers.target.wants. It leads to the timer that is
        // edited here already, so the check for the old line would fail on the second visit.
        for (const QString& unit : files.filter(QRegularExpression(QStringLiteral("^verandel-tidy-.*\\.(service|timer)$")))) {
            const QString path = units() + QLatin1Char('/') + unit;
            QByteArray text = contentOf(path);
            // Checked first because replace() does nothing when the text is absent, and the test
            // would then go on with unedited units.
            QVERIFY(text.contains("\nX-Verandel-Folder=" + QFile::encodeName(folder) + "\n"));
            text.replace("\nX-Verandel-Folder=" + QFile::encodeName(folder) + "\n", "\nX-Verandel-Folder=" + QFile::encodeName(other) + "\n");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The file is closed, and its content written out, when `file` goes at the end of each
            // pass, before the program reads the units.
            file.write(text);
        }
        const QJsonArray listed = run({QStringLiteral("schedule"), QStringLiteral("--json")}).json()[QStringLiteral("schedules")].toArray();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed[0].toObject()[QStringLiteral("folder")].toString(), folder);
        QCOMPARE(listed[0].toObject()[QStringLiteral("changedByHand")].toBool(), true);
        const Run shown = run({QStringLiteral("schedule")});
        QVERIFY2(shown.out.contains(QStringLiteral("~/Desktop\n  每天，按文件类型，不含文件夹，只整理 1 天没有改动的项目\n  单元文件被手动改过")),
                 qPrintable(shown.out));

        manager_->clearCalls();
        // The edited notes name this folder, but no unit runs on it. The refusal must leave both
        // the files and the manager untouched, which the two checks after it confirm.
        const Run refused = run({QStringLiteral("schedule"), QStringLiteral("remove"), other});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.err, QStringLiteral("verandel: ~/other 没有自动整理。\n"));
        QCOMPARE(tree(units()), files);
        QVERIFY(manager_->changes().isEmpty());
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("remove"), folder}).status, 0);
        QCOMPARE(tree(units()), QStringList{QStringLiteral("timers.target.wants")});
    }

    // What a written unit runs meets the journal's lock held by another run:
    // it says that it waits, moves nothing meanwhile, and tidies once the
    // lock is free, saying how long it waited.
    void theUnitsCommandWaitsForTheLock()
    {
        const QString folder = makeFolder(QStringLiteral("Waiting"));
        // The schedule is added without --older-than, so its command passes over anything changed
        // within the last day. Without this the run would find nothing to move once the lock is
        // free.
        settle(folder);
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("add"), folder, QStringLiteral("--daily")}).status, 0);
        const QString service = tree(units()).filter(QRegularExpression(QStringLiteral("^verandel-tidy-.*\\.service$"))).value(0);
        const QStringList command = commandOf(contentOf(units() + QLatin1Char('/') + service));
        QCOMPARE(command.value(0), QStringLiteral(VERANDEL_PROGRAM));
        QVERIFY2(command.contains(QStringLiteral("--wait-for-lock")), qPrintable(command.join(QLatin1Char(' '))));
        const QStringList before = tree(folder);

        verandel::test::JournalLockHolder lock(journal());
        QVERIFY(lock.locked());
        QProcess process;
        // Run straight from the words of the unit, so that what is tested is the command as
        // written and not a copy of it kept here.
        start(process, command.front(), command.mid(1));
        QByteArray err;
        // The wait also ends when the process does, so a program that gives up instead of waiting
        // fails at the next check and not after a minute. The output comes in pieces, hence the
        // appending.
        QVERIFY(QTest::qWaitFor([&] {
            err += process.readAllStandardError();
            return err.contains("verandel: 等待另一个 Verandel 写完整理记录…\n") || process.state() == QProcess::NotRunning;
        }, timeout));
        QVERIFY2(process.state() == QProcess::Running, err.constData());
        QCOMPARE(tree(folder), before);
        // Meanwhile the run that holds the lock tidies one entry itself: the
        // waiting run plans from what that one left, and has nothing to refuse.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/桌面分类/文档")));
        // Must come before the release: once the lock is free the waiting run may make its plan at
        // any moment, and it has to find this file already moved.
        QVERIFY(QFile::rename(folder + QStringLiteral("/report.pdf"), folder + QStringLiteral("/桌面分类/文档/report.pdf")));
        lock.release();
        QVERIFY(process.waitForFinished(timeout));
        err += process.readAllStandardError();
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        // The first digit may not be 0, so a run that reports no wait at all does not pass.
        QVERIFY2(QRegularExpression(QStringLiteral("\nverandel: 已等待 [1-9][0-9]* 秒。\n")).match(QString::fromUtf8(err)).hasMatch(),
                 err.constData());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/图片/photo.png")));
    }

    // What becomes of same-name entries is run by the service's command, and
    // read back from it: a timer's apply and a watch alike.
    void sameNameOptionsAreRunAndReadBack_data()
    {
        QTest::addColumn<QStringList>("frequency");
        QTest::newRow("daily") << QStringList{QStringLiteral("--daily")};
        QTest::newRow("watch") << QStringList{QStringLiteral("--watch"), QStringLiteral("--settle"), QStringLiteral("30s")};
    }

    void sameNameOptionsAreRunAndReadBack()
    {
        QFETCH(QStringList, frequency);
        const bool watch = frequency.front() == QStringLiteral("--watch");
        const QString folder = makeFolder(QStringLiteral("Clashes"));
        // The two options go last here, and further down they are expected as the last two words
        // of the service's command.
        const Run added = run(QStringList{QStringLiteral("schedule"), QStringLiteral("add"), folder} + frequency
                              + QStringList{QStringLiteral("--keep-both"), QStringLiteral("--duplicates")});
        QCOMPARE(added.err, QString());
        QCOMPARE(added.status, 0);
        const QString service = tree(units()).filter(QRegularExpression(QStringLiteral("^verandel-tidy-.*\\.service$"))).value(0);
        const QStringList command = commandOf(contentOf(units() + QLatin1Char('/') + service));
        // Word 0 is the program and word 1 its subcommand: a watch stays running as a service,
        // while a daily schedule starts an apply that ends.
        QCOMPARE(command.value(1), watch ? QStringLiteral("watch") : QStringLiteral("apply"));
        QVERIFY2(command.mid(command.size() - 2) == (QStringList{QStringLiteral("--keep-both"), QStringLiteral("--duplicates")}),
                 qPrintable(command.join(QLatin1Char(' '))));
        const QJsonObject schedule = run({QStringLiteral("schedule"), QStringLiteral("--json")})
                                         .json()[QStringLiteral("schedules")].toArray()[0].toObject();
        QCOMPARE(schedule[QStringLiteral("frequency")].toString(), watch ? QStringLiteral("watch") : QStringLiteral("daily"));
        QCOMPARE(schedule[QStringLiteral("keepBoth")].toBool(), true);
        QCOMPARE(schedule[QStringLiteral("duplicates")].toBool(), true);
        QCOMPARE(schedule[QStringLiteral("changedByHand")].toBool(), false);
        // The list says so too.
        const Run listed = run({QStringLiteral("schedule")});
        QVERIFY2(listed.out.contains(QStringLiteral("重复")), qPrintable(listed.out));
        if (watch)
            return; // it runs until it is stopped: WatchTest runs it
        // The service's command runs as a schedule runs it.
        QProcess process;
        // Only a normal end with status 0 is asked for. Which files move is not checked.
        start(process, command.front(), command.mid(1));
        QVERIFY(process.waitForFinished(timeout));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // Without a folder, schedule add and remove are about the Desktop, as apply is.
    void theDesktopByDefault()
    {
        const QString desktop = makeFolder(QStringLiteral("Desktop"));
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("add"), QStringLiteral("--weekly")}).status, 0);
        const QJsonObject schedule = run({QStringLiteral("schedule"), QStringLiteral("--json")})
                                         .json()[QStringLiteral("schedules")].toArray()[0].toObject();
        QCOMPARE(schedule[QStringLiteral("folder")].toString(), desktop);
        QCOMPARE(schedule[QStringLiteral("lastRun")].toObject()[QStringLiteral("state")].toString(), QStringLiteral("never"));
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("remove")}).status, 0);
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("--json")}).json()[QStringLiteral("schedules")].toArray().size(), 0);
    }

    void nothingIsWrittenWhenTheManagerCannot_data()
    {
        QTest::addColumn<bool>("managerOnTheBus");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("no user manager") << false << QString()
                                         << QStringLiteral("verandel: 无法自动整理：这个桌面会话没有提供按时运行程序的 systemd 用户服务。\n"
                                                           "没有做任何改动。\n");
        // A successful add enables the timer only after a reload, so this refusal comes partway
        // through, and what the add did up to then has to be undone for the message to be true.
        QTest::newRow("the manager refuses to enable") << true << QStringLiteral("EnableUnitFiles")
                                                       << QStringLiteral("verandel: systemd 用户管理器未能完成 EnableUnitFiles："
                                                                         "org.freedesktop.DBus.Error.AccessDenied: refused by the test\n"
                                                                         "没有做任何改动。\n");
    }

    void nothingIsWrittenWhenTheManagerCannot()
    {
        QFETCH(bool, managerOnTheBus);
        QFETCH(QString, refused);
        QFETCH(QString, message);
        PrivateSessionBus empty;
        const QString elsewhere = managerOnTheBus ? address_ : empty.start(timeout);
        QVERIFY(!elsewhere.isEmpty());
        manager_->failOn(refused);
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        const Run added = run({QStringLiteral("schedule"), QStringLiteral("add"), folder, QStringLiteral("--daily")}, elsewhere);
        QCOMPARE(added.status, 1);
        QCOMPARE(added.err, message);
        QCOMPARE(added.out, QString());
        // Filtered by name, so that an empty timers.target.wants directory left behind does not
        // count as something written.
        QCOMPARE(tree(units()).filter(QStringLiteral("verandel-tidy")), QStringList());
        if (!managerOnTheBus) {
            // Listing needs no manager: it succeeds with status 0 and only warns on standard
            // error, where adding fails with 1.
            const Run listed = run({QStringLiteral("schedule")}, elsewhere);
            QCOMPARE(listed.status, 0);
            QVERIFY(listed.err.startsWith(QStringLiteral("verandel: 警告：无法自动整理：这个桌面会话没有提供")));
        }
    }

    // A folder name that would break a unit file, read back exactly.
    void aHostileFolderNameIsWrittenAndReadBack()
    {
        // Each of these means something in an ExecStart line: a quote ends the word, %h becomes
        // the home directory, $HOME is replaced by the variable's value and a backslash starts an
        // escape. The name is checked through the program's own listing, since commandOf() does
        // not undo escapes.
        const QString folder = makeFolder(QStringLiteral("a \"b\" %h $HOME \\ c"));
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("add"), folder, QStringLiteral("--daily")}).status, 0);
        const QJsonObject schedule = run({QStringLiteral("schedule"), QStringLiteral("--json")})
                                         .json()[QStringLiteral("schedules")].toArray()[0].toObject();
        QCOMPARE(schedule[QStringLiteral("folder")].toString(), folder);
        QCOMPARE(run({QStringLiteral("schedule"), QStringLiteral("remove"), folder}).status, 0);
    }
};

// Gives the tests a QCoreApplication without a display. The include after it is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(ScheduleCommandTest)
#include "ScheduleCommandTest.moc"
