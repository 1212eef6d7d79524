// Schedules through the user manager, against a stand-in served on a private
// session bus: the calls made and their arguments, the files written, the
// times read back, a change that fails half-way taken back whole, nothing
// written where no manager answers; and what the last run of a folder did.

#include "HomeFiles.hpp"
#include "PrivateSessionBus.hpp"
#include "UserManagerStandIn.hpp"

#include "LastRun.hpp"
#include "Scheduler.hpp"
#include "UnitFiles.hpp"

#include <verandel/platform/ProblemError.hpp>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

using namespace verandel;
using namespace std::chrono_literals;

// Makes the enum storable in a QVariant, which addColumn and QFETCH need for the "state" column.
// The macro has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(verandel::LastRun::State)

namespace {

constexpr int busTimeout = 60000;
using Clock = std::chrono::system_clock;

// 2026-05-11 09:00 UTC, and microseconds since the epoch as the manager gives times.
constexpr Clock::time_point monday9 = Clock::time_point(std::chrono::seconds(1778490000));

// Gives the unsigned 64-bit type that D-Bus carries as UINT64. Fractions of a microsecond are cut
// off, and a time before 1970 would wrap to a huge value.
qulonglong microsecondsOf(Clock::time_point time)
{
    return qulonglong(std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count());
}

// Reads the path's bytes as UTF-8. A name that is not valid UTF-8 would not survive this, so the
// test with such a folder keeps it as a std::filesystem::path throughout.
QString text(const std::filesystem::path& path)
{
    return QString::fromStdString(path.native());
}

// What the caller of a failing step sees: its problem.
Problem problemOf(const std::function<void()>& step)
{
    // Only a ProblemError is turned into a value; any other exception passes through to the test.
    // The problem is returned by value, so it outlives the exception.
    try {
        step();
    } catch (const ProblemError& error) {
        return error.problem();
    }
    // A step that succeeds gives this placeholder, so a test expecting a specific code fails on
    // the comparison instead of passing unnoticed.
    return Problem{ProblemCode::unknown, ProblemStep::none, "no failure"};
}

// Builds a journal entry as a finished run would leave it. Callers that put several batches in one
// journal must give each a different last digit in `moved`, because the id is derived from it.
MoveBatch batchOf(const std::filesystem::path& root, Clock::time_point created, int64_t moved = 3)
{
    MoveBatch batch;
    // The remainder keeps the last group of the UUID at twelve digits: eleven zeros and one digit,
    // so 3 ends in ...0003 and 13 would give the same id. `moved` must not be negative, or a minus
    // sign would end up in the text.
    batch.id = *Uuid::parse("3F2A0000-0000-4000-8000-00000000000" + std::to_string(moved % 10));
    batch.root = root;
    // The journal's time is in seconds as a double. The tests use whole seconds, which a double
    // holds exactly at this size, so comparisons at the second are not blurred by rounding.
    batch.createdAt = std::chrono::duration<double>(created.time_since_epoch()).count();
    batch.moved = moved;
    return batch;
}

} // namespace

class SchedulerTest : public QObject {
    Q_OBJECT

    PrivateSessionBus bus_;
    QString address_;
    // Held by pointer because it can only be built once the bus has given its address, and because
    // it is taken down explicitly before the test's own connection.
    std::unique_ptr<UserManagerStandIn> manager_;
    QTemporaryDir home_;
    // Does not exist when a test starts, so finding it still missing after a refused call shows
    // that not even the folder was created.
    std::filesystem::path units_;
    std::filesystem::path desktop_;
    std::filesystem::path downloads_;
    const std::filesystem::path program_ = "/usr/bin/verandel";

    // Builds a new scheduler at each call. What list() or find() returns after an add() therefore
    // has to come from the unit files and the manager, not from memory of the earlier object. The
    // connection is looked up by the name opened in initTestCase.
    Scheduler scheduler() const
    {
        return Scheduler(UserManager(QDBusConnection(QStringLiteral("scheduler-test"))), units_, program_);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        address_ = bus_.start(busTimeout);
        QVERIFY2(!address_.isEmpty(), "dbus-daemon did not start");
        QVERIFY(QDBusConnection::connectToBus(address_, QStringLiteral("scheduler-test")).isConnected());
        units_ = home_.path().toStdString() + "/.config/systemd/user";
        desktop_ = home_.path().toStdString() + "/Desktop";
        // A folder name with non-ASCII characters, a space and double quotes, so that what is
        // written into a unit file has to be escaped and read back to the same path.
        downloads_ = home_.path().toStdString() + "/下载 \"新\"";
        // Both folders must really exist, since a schedule for a missing folder is refused.
        std::filesystem::create_directories(desktop_);
        std::filesystem::create_directories(downloads_);
        manager_ = std::make_unique<UserManagerStandIn>(address_, text(units_));
        QVERIFY(manager_->registered());
    }

    void init()
    {
        manager_->clearCalls();
        // A test such as the failed remove ends with a failure still set; without this the next
        // test's calls would be refused too.
        manager_->failOn({});
        // Removing a folder that is not there is no error, so this also works before the first
        // test and after tests that wrote nothing.
        std::filesystem::remove_all(units_);
    }

    void cleanupTestCase()
    {
        manager_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("scheduler-test"));
    }

    // The units are written first, then the manager reloads, enables the timer
    // for good and starts it; the schedule lists as written.
    void addWritesEnablesAndStarts()
    {
        // The fields differ from a plain daily schedule, so the comparison with the listed one
        // below would show a field that is not written to the units or not read back.
        const Schedule schedule{desktop_, ScheduleFrequency::weekly, FolderRule::month, true, 72h};
        scheduler().add(schedule);
        const UnitFiles::Names names = UnitFiles::namesFor(desktop_);
        const QString timer = QString::fromStdString(names.timer);
        // The whole list is compared, so the order counts as well: the manager must reload before
        // it can enable a unit file it has not read. In EnableUnitFiles, false means not just
        // until reboot, and true lets existing links be replaced. RestartUnit also starts a timer
        // that is not running.
        QCOMPARE(manager_->calls(), (QStringList{QStringLiteral("Reload"), QStringLiteral("EnableUnitFiles ") + timer + QStringLiteral(" false true"),
                                                 QStringLiteral("RestartUnit ") + timer + QStringLiteral(" replace")}));
        // Two unit files, plus the link in timers.target.wants that makes the timer start again at
        // the next login.
        QCOMPARE(test::tree(text(units_)), (QStringList{QStringLiteral("timers.target.wants"), QStringLiteral("timers.target.wants/") + timer,
                                            QString::fromStdString(names.service), timer}));
        QVERIFY(manager_->activeUnits().contains(timer));

        const Schedules listed = scheduler().list();
        QVERIFY(listed.managerAnswers);
        QCOMPARE(listed.folders.size(), std::size_t(1));
        QCOMPARE(listed.folders.front().schedule, schedule);
        QCOMPARE(listed.folders.front().units, names);
    }

    // A folder given as "…/Desktop/" or with ".." is the same folder, and
    // adding again replaces its schedule; another folder has one of its own.
    void oneScheduleAFolder()
    {
        // Appending an empty path adds a trailing slash, and the next call goes through "..". Both
        // must reduce to the folder itself: three adds leave two schedules, and the weekly one has
        // replaced the daily one.
        scheduler().add({desktop_ / "", ScheduleFrequency::daily});
        scheduler().add({desktop_ / ".." / "Desktop", ScheduleFrequency::weekly});
        scheduler().add({downloads_, ScheduleFrequency::daily, FolderRule::kind, false, 30min});
        const Schedules listed = scheduler().list();
        QCOMPARE(listed.folders.size(), std::size_t(2));
        QCOMPARE(listed.folders[0].schedule.folder, desktop_);
        QCOMPARE(listed.folders[0].schedule.frequency, ScheduleFrequency::weekly);
        QCOMPARE(listed.folders[1].schedule.folder, downloads_);
        QCOMPARE(listed.folders[1].schedule.olderThan, std::chrono::seconds(30min));
        QCOMPARE(test::tree(text(units_)).filter(QStringLiteral(".timer")).size(), 4); // two timers, each enabled
    }

    // The next run and the last one come from the timer's properties; the
    // service's from its own; a stopped timer has no next run.
    void timesComeFromTheManager()
    {
        scheduler().add({desktop_});
        const UnitFiles::Names names = UnitFiles::namesFor(desktop_);
        const QString timer = QString::fromStdString(names.timer);
        const QString service = QString::fromStdString(names.service);
        // The two timer times lie a day apart, so mixing up the properties would show.
        manager_->setUnitProperty(timer, QStringLiteral("NextElapseUSecRealtime"), microsecondsOf(monday9 + 24h));
        manager_->setUnitProperty(timer, QStringLiteral("LastTriggerUSec"), microsecondsOf(monday9));
        manager_->setUnitProperty(service, QStringLiteral("Result"), QStringLiteral("exit-code"));
        manager_->setUnitProperty(service, QStringLiteral("ExecMainStatus"), 1);
        // The start is set but the end is not, which is why `exited` is expected to be empty
        // below.
        manager_->setUnitProperty(service, QStringLiteral("ExecMainStartTimestamp"), microsecondsOf(monday9 + 2s));
        // Drops the calls made by add(), so that those checked below come from find() alone.
        manager_->clearCalls();

        const std::optional<ScheduledFolder> found = scheduler().find(desktop_);
        // QVERIFY leaves the test when this is false, so the dereferences that follow are reached
        // only with both states present.
        QVERIFY(found && found->timer && found->service);
        QCOMPARE(found->timer->nextRun, std::optional(monday9 + 24h));
        QCOMPARE(found->timer->lastTrigger, std::optional(monday9));
        QCOMPARE(found->service->result, std::string("exit-code"));
        QCOMPARE(found->service->exitStatus, 1);
        QCOMPARE(found->service->exited, std::nullopt);
        const QString timerPath = UserManagerStandIn::unitPath(timer);
        QVERIFY(manager_->calls().contains(QStringLiteral("LoadUnit ") + timer));
        // Exactly two reads on the timer interface, one for each property. The trailing space in
        // the filter ends the interface name, so only reads of its properties match.
        QCOMPARE(manager_->callsOf(QStringLiteral("Get")).filter(QStringLiteral("org.freedesktop.systemd1.Timer ")).size(), 2);
        QVERIFY(manager_->calls().contains(QStringLiteral("Get org.freedesktop.systemd1.Timer NextElapseUSecRealtime")));
        QVERIFY(manager_->calls().contains(QStringLiteral("Get org.freedesktop.systemd1.Timer LastTriggerUSec")));
        // A D-Bus object path allows only letters, digits, underscores and slashes, so a hyphen in
        // the unit name has to be encoded in the path.
        QVERIFY(!timerPath.contains(QLatin1Char('-')));

        // Zero is how the manager reports that no next run is planned; it must become an empty
        // value, not a date in 1970.
        manager_->setUnitProperty(timer, QStringLiteral("NextElapseUSecRealtime"), qulonglong(0));
        QCOMPARE(scheduler().find(desktop_)->timer->nextRun, std::nullopt);
    }

    // The timer is disabled and stopped, both files go, and the manager reloads.
    void removeStopsDisablesAndDeletes()
    {
        scheduler().add({desktop_});
        // The second schedule shows that removing one folder leaves the other's alone.
        scheduler().add({downloads_});
        manager_->clearCalls();
        QVERIFY(scheduler().remove(desktop_ / ""));
        const QString timer = QString::fromStdString(UnitFiles::namesFor(desktop_).timer);
        // Disabling and stopping come while the unit files still exist; the reload comes last, so
        // that the manager notices they are gone.
        QCOMPARE(manager_->calls(), (QStringList{QStringLiteral("DisableUnitFiles ") + timer + QStringLiteral(" false"),
                                                 QStringLiteral("StopUnit ") + timer + QStringLiteral(" replace"),
                                                 QStringLiteral("Reload")}));
        QVERIFY(!manager_->activeUnits().contains(timer));
        QCOMPARE(test::tree(text(units_)).filter(QStringLiteral("Desktop")), QStringList());
        QCOMPARE(scheduler().list().folders.size(), std::size_t(1));
        manager_->clearCalls();
        // Removing a folder that has no schedule is not an error: it returns false and does not
        // trouble the manager.
        QVERIFY(!scheduler().remove(desktop_));
        QCOMPARE(manager_->calls(), QStringList());
    }

    // A watch is one service, enabled and started, without a timer; removed,
    // it is disabled and stopped and its file goes.
    void aWatchIsOneService()
    {
        // A watch runs all the time as a service, so here the service itself is enabled and
        // started, where a timed schedule enables only its timer.
        const Schedule watch{desktop_, ScheduleFrequency::whenSettled, FolderRule::kind, false, 5min, 5min, true};
        scheduler().add(watch);
        const UnitFiles::Names names = UnitFiles::namesFor(desktop_);
        const QString service = QString::fromStdString(names.service);
        QCOMPARE(manager_->calls(), (QStringList{QStringLiteral("Reload"), QStringLiteral("EnableUnitFiles ") + service + QStringLiteral(" false true"),
                                                 QStringLiteral("RestartUnit ") + service + QStringLiteral(" replace")}));
        QCOMPARE(test::tree(text(units_)).filter(QStringLiteral(".timer")), QStringList());
        QVERIFY(manager_->activeUnits().contains(service));
        const Schedules listed = scheduler().list();
        QCOMPARE(listed.folders.size(), std::size_t(1));
        QCOMPARE(listed.folders.front().schedule, watch);
        // namesFor() gives a timer name for any folder, but a listed watch leaves it empty, since
        // no such unit exists.
        QCOMPARE(listed.folders.front().units.timer, std::string());
        QVERIFY(!listed.folders.front().timer);

        manager_->clearCalls();
        QVERIFY(scheduler().remove(desktop_));
        QCOMPARE(manager_->calls(), (QStringList{QStringLiteral("DisableUnitFiles ") + service + QStringLiteral(" false"),
                                                 QStringLiteral("StopUnit ") + service + QStringLiteral(" replace"),
                                                 QStringLiteral("Reload")}));
        QCOMPARE(test::tree(text(units_)).filter(QStringLiteral("Desktop")), QStringList());
        QVERIFY(!manager_->activeUnits().contains(service));
    }

    // A daily schedule turned into a watch loses its timer, and a watch turned
    // back into a daily schedule stops running: one folder, one way.
    void aWatchTakesThePlaceOfATimer()
    {
        // The names depend on the folder alone, so the same two serve the daily schedule, the
        // watch and the weekly schedule in turn.
        const UnitFiles::Names names = UnitFiles::namesFor(desktop_);
        const QString service = QString::fromStdString(names.service);
        const QString timer = QString::fromStdString(names.timer);
        scheduler().add({desktop_});
        manager_->clearCalls();
        // Without disabling and stopping the old timer, it would keep firing beside the watch.
        scheduler().add({desktop_, ScheduleFrequency::whenSettled});
        QVERIFY(manager_->calls().contains(QStringLiteral("DisableUnitFiles ") + timer + QStringLiteral(" false")));
        QVERIFY(manager_->calls().contains(QStringLiteral("StopUnit ") + timer + QStringLiteral(" replace")));
        QCOMPARE(test::tree(text(units_)).filter(QStringLiteral(".timer")), QStringList());
        QCOMPARE(scheduler().list().folders.front().schedule.frequency, ScheduleFrequency::whenSettled);

        manager_->clearCalls();
        scheduler().add({desktop_, ScheduleFrequency::weekly});
        // Both kinds use the same service name. Going back to a timer therefore has to disable and
        // stop the running watch, though a service file of that name is still needed for the timer
        // to start.
        QVERIFY(manager_->calls().contains(QStringLiteral("DisableUnitFiles ") + service + QStringLiteral(" false")));
        QVERIFY(manager_->calls().contains(QStringLiteral("StopUnit ") + service + QStringLiteral(" replace")));
        QVERIFY(!manager_->activeUnits().contains(service));
        QVERIFY(manager_->activeUnits().contains(timer));
        QCOMPARE(scheduler().list().folders.front().schedule.frequency, ScheduleFrequency::weekly);
    }

    // A watch the manager does not start takes the folder's daily schedule back whole.
    void aFailedWatchPutsTheTimerBack()
    {
        scheduler().add({desktop_});
        const QStringList before = test::tree(text(units_));
        // RestartUnit is the last call in adding a watch, so by the time it fails the new files
        // are written and enabled, and there is the most to undo.
        manager_->failOn(QStringLiteral("RestartUnit"));
        QVERIFY(problemOf([&] { scheduler().add({desktop_, ScheduleFrequency::whenSettled}); }).code == ProblemCode::userManagerFailed);
        manager_->failOn({});
        // The tree compares names, including the timer's link; the frequency read back on the next
        // line shows that the content is the daily schedule's again.
        QCOMPARE(test::tree(text(units_)), before);
        QCOMPARE(scheduler().list().folders.front().schedule.frequency, ScheduleFrequency::daily);
    }

    // One row for each of the three calls that adding a new schedule makes, so that taking back is
    // tested after each stage.
    void aFailureAfterWritingTakesTheFilesBack_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("reload") << QStringLiteral("Reload");
        QTest::newRow("enable") << QStringLiteral("EnableUnitFiles");
        QTest::newRow("start") << QStringLiteral("RestartUnit");
    }

    // Whichever call fails, the folder is left as it was: no unit and no link
    // for a new schedule, the old files byte for byte for a replaced one.
    void aFailureAfterWritingTakesTheFilesBack()
    {
        QFETCH(QString, failing);
        manager_->failOn(failing);
        const Problem refused = problemOf([&] { scheduler().add({desktop_}); });
        QCOMPARE(refused.code, ProblemCode::userManagerFailed);
        // The problem carries the name of the refused call in `field`, and the D-Bus error name
        // followed by its message in `detail`.
        QCOMPARE(QString::fromStdString(refused.field), failing);
        QVERIFY2(refused.detail.starts_with("org.freedesktop.DBus.Error.AccessDenied: "), refused.detail.c_str());
        // Only units and links are looked for, so an empty folder such as timers.target.wants may
        // remain.
        QCOMPARE(test::tree(text(units_)).filter(QStringLiteral("verandel-tidy")), QStringList());

        manager_->failOn({});
        scheduler().add({desktop_, ScheduleFrequency::daily});
        const UnitFiles::Names names = UnitFiles::namesFor(desktop_);
        // The contents are kept as well as the tree, because the replacement uses the same file
        // names and a tree of names alone would look unchanged.
        const QByteArray service = test::contentOf(text(units_ / names.service));
        const QByteArray timer = test::contentOf(text(units_ / names.timer));
        const QStringList before = test::tree(text(units_));
        manager_->failOn(failing);
        // Weekly by month differs from the schedule in place, so a new file left behind would not
        // match the saved bytes.
        QCOMPARE(problemOf([&] { scheduler().add({desktop_, ScheduleFrequency::weekly, FolderRule::month}); }).code,
                 ProblemCode::userManagerFailed);
        QCOMPARE(test::tree(text(units_)), before);
        QCOMPARE(test::contentOf(text(units_ / names.service)), service);
        QCOMPARE(test::contentOf(text(units_ / names.timer)), timer);
    }

    // The rows are the two calls made before any file is deleted; the reload that follows the
    // deletion is not among them.
    void aFailedRemoveKeepsTheSchedule_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::newRow("disable") << QStringLiteral("DisableUnitFiles");
        QTest::newRow("stop") << QStringLiteral("StopUnit");
    }

    void aFailedRemoveKeepsTheSchedule()
    {
        QFETCH(QString, failing);
        scheduler().add({desktop_});
        const QStringList before = test::tree(text(units_));
        manager_->failOn(failing);
        QCOMPARE(problemOf([&] { scheduler().remove(desktop_); }).code, ProblemCode::userManagerFailed);
        // In the "stop" row the timer has already been disabled when the failure comes, yet the
        // tree with its enabling link has to be as before.
        QCOMPARE(test::tree(text(units_)), before);
        QVERIFY(manager_->activeUnits().contains(QString::fromStdString(UnitFiles::namesFor(desktop_).timer)));
    }

    void whatIsRefusedWritesNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("program");
        // Carried as an int, so that ProblemCode needs no metatype of its own.
        QTest::addColumn<int>("code");
        QTest::newRow("a folder that is missing") << QStringLiteral("/nonexistent/Desktop") << QStringLiteral("/usr/bin/verandel")
                                                  << int(ProblemCode::systemError);
        QTest::newRow("a file, not a folder") << QStringLiteral("/etc/hostname") << QStringLiteral("/usr/bin/verandel")
                                              << int(ProblemCode::systemError);
        // Unit files are read line by line, so a newline in the program's path would break the
        // command apart. The folder is left empty here, which the test reads as the ordinary one,
        // so that only the program can be the reason for refusal.
        QTest::newRow("a program in a path of a newline") << QString() << QStringLiteral("/opt/new\nline/verandel")
                                                          << int(ProblemCode::unitPathNotWritable);
    }

    // Refused before anything is written or asked of the manager.
    void whatIsRefusedWritesNothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, program);
        QFETCH(int, code);
        const Scheduler refusing(UserManager(QDBusConnection(QStringLiteral("scheduler-test"))), units_, program.toStdString());
        const std::filesystem::path scheduled = folder.isEmpty() ? desktop_ : std::filesystem::path(folder.toStdString());
        QCOMPARE(int(problemOf([&] { refusing.add({scheduled}); }).code), code);
        QVERIFY(!std::filesystem::exists(units_));
        QCOMPARE(manager_->calls(), QStringList());
    }

    // A folder whose name is not UTF-8 cannot be named in a unit file.
    void aFolderNotInUtf8IsRefused()
    {
        // The byte E9 is an accented e in Latin-1, but in UTF-8 it opens a three-byte sequence
        // that never comes, so the name is invalid. The folder is really created, so it is not
        // refused for being missing.
        const std::filesystem::path latin1 = std::filesystem::path(home_.path().toStdString()) / "caf\xe9";
        std::filesystem::create_directories(latin1);
        const Problem refused = problemOf([&] { scheduler().add({latin1}); });
        QCOMPARE(refused.code, ProblemCode::unitPathNotWritable);
        QCOMPARE(refused.detail, std::string("not-utf8"));
        // The problem keeps the path's raw bytes; a detour through a QString would have replaced
        // the invalid one.
        QCOMPARE(refused.path, latin1);
        QVERIFY(!std::filesystem::exists(units_));
        std::filesystem::remove(latin1); // a name QDir cannot write back to remove it
    }

    // Where no user manager answers (no bus at all, or a bus without one),
    // nothing is written; the schedules on disk are still listed, without times.
    void withoutAUserManagerNothingIsWritten()
    {
        PrivateSessionBus otherBus;
        const QString address = otherBus.start(busTimeout);
        QVERIFY(!address.isEmpty());
        // This bus works, but no one on it owns the manager's name.
        const QDBusConnection empty = QDBusConnection::connectToBus(address, QStringLiteral("no-manager"));
        // A failing check returns from the test early; the guard closes the named connection in
        // that case too.
        const auto cleanup = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("no-manager")); });
        // The second name was never opened, so it gives a connection that is not connected. Both
        // cases must end in the same problem code.
        for (const QDBusConnection& bus : {empty, QDBusConnection(QStringLiteral("never-connected"))}) {
            const Scheduler alone(UserManager(bus), units_, program_);
            QCOMPARE(problemOf([&] { alone.add({desktop_}); }).code, ProblemCode::userManagerMissing);
            QVERIFY(!std::filesystem::exists(units_));
        }
        // Written through the scheduler that does have a manager, so that there is something on
        // disk for the one without to refuse to remove and still list.
        scheduler().add({desktop_});
        const QStringList written = test::tree(text(units_));
        const Scheduler alone(UserManager(empty), units_, program_);
        QCOMPARE(problemOf([&] { alone.remove(desktop_); }).code, ProblemCode::userManagerMissing);
        QCOMPARE(test::tree(text(units_)), written);
        const Schedules listed = alone.list();
        QVERIFY(!listed.managerAnswers);
        QCOMPARE(listed.folders.size(), std::size_t(1));
        QVERIFY(!listed.folders.front().timer && !listed.folders.front().service);
    }

    // A unit of the same name that this program did not write for the folder
    // is left alone.
    void aForeignUnitIsNotReplaced()
    {
        const UnitFiles::Names names = UnitFiles::namesFor(desktop_);
        std::filesystem::create_directories(units_);
        QFile own(text(units_ / names.service));
        QVERIFY(own.open(QIODevice::WriteOnly));
        // A valid service under the very name add() would use, but with a command that is not this
        // program's.
        own.write("[Service]\nExecStart=/usr/bin/true\n");
        own.close();
        const Problem refused = problemOf([&] { scheduler().add({desktop_}); });
        QCOMPARE(refused.code, ProblemCode::unitFileForeign);
        QCOMPARE(refused.path, units_ / names.service);
        QCOMPARE(test::contentOf(text(units_ / names.service)), QByteArray("[Service]\nExecStart=/usr/bin/true\n"));
        // The service file is the only entry, so no timer was left beside it, and the empty call
        // list below shows that the refusal came before the manager was asked.
        QCOMPARE(test::tree(text(units_)), QStringList{QString::fromStdString(names.service)});
        QCOMPARE(manager_->calls(), QStringList());
    }

    void whatTheLastRunDid_data()
    {
        QTest::addColumn<bool>("managerSaid");
        QTest::addColumn<qulonglong>("trigger");     // seconds after Monday 9:00, or 0 for never
        QTest::addColumn<QString>("serviceState");   // ActiveState
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("started");            // seconds after 9:00 the service started, -1 for unknown
        QTest::addColumn<int>("exited");             // and ended, -1 for unknown
        QTest::addColumn<QList<int>>("batches");     // seconds after 9:00 each batch of the folder was made
        QTest::addColumn<LastRun::State>("state");
        QTest::addColumn<int>("batch");              // which batch is its, or -1

        // An empty list of the column's exact type. Row values must match the type of their
        // column, which is also why the triggers are written with ull; plain string literals are
        // taken as QString.
        const QList<int> none;
        QTest::newRow("the manager did not say") << false << 1ull << "inactive" << "success" << 1 << 5 << none << LastRun::State::unknown << -1;
        QTest::newRow("never triggered") << true << 0ull << "inactive" << "success" << -1 << -1 << none << LastRun::State::never << -1;
        QTest::newRow("moved: its batch") << true << 1ull << "inactive" << "success" << 2 << 9 << QList<int>{5} << LastRun::State::moved << 0;
        // A batch already in the journal decides the state even though the service is still
        // active; the "running" row has the same times without a batch.
        QTest::newRow("moved, waiting on its notification") << true << 1ull << "activating" << "success" << 2 << -1 << QList<int>{5} << LastRun::State::moved << 0;
        // Both batches, at 8 and 4 seconds, fall between the trigger at 1 and the end at 9. The
        // list is newest first, so index 0, the one at 8, is the run's.
        QTest::newRow("moved, the newest of the run") << true << 1ull << "inactive" << "success" << 2 << 9 << QList<int>{8, 4} << LastRun::State::moved << 0;
        // The batch at 5 seconds comes before the trigger at 10. The service did run from 11 to
        // 12, so the run is known to have moved nothing.
        QTest::newRow("a batch before the trigger is an older run's") << true << 10ull << "inactive" << "success" << 11 << 12 << QList<int>{5} << LastRun::State::nothingMoved << -1;
        // The run ended at 9 seconds, so a batch at 60 cannot be its own. In the next row no end
        // is known, and the same batch is taken as the run's.
        QTest::newRow("a batch after the run ended is a person's") << true << 1ull << "inactive" << "success" << 2 << 9 << QList<int>{60} << LastRun::State::nothingMoved << -1;
        QTest::newRow("a batch after the trigger, the run's end unknown") << true << 1ull << "inactive" << "success" << -1 << -1 << QList<int>{60} << LastRun::State::moved << 0;
        QTest::newRow("running") << true << 1ull << "activating" << "success" << 2 << -1 << none << LastRun::State::running << -1;
        QTest::newRow("failed") << true << 1ull << "failed" << "exit-code" << 2 << 3 << none << LastRun::State::failed << -1;
        // The service's record covers seconds 2 to 3, long before the trigger at 100, so its
        // success says nothing about the run asked for.
        QTest::newRow("the service's last run is an older one") << true << 100ull << "inactive" << "success" << 2 << 3 << none << LastRun::State::noRecord << -1;
        QTest::newRow("the manager restarted since") << true << 1ull << "inactive" << "success" << -1 << -1 << none << LastRun::State::noRecord << -1;
    }

    void whatTheLastRunDid()
    {
        QFETCH(bool, managerSaid);
        QFETCH(qulonglong, trigger);
        QFETCH(QString, serviceState);
        QFETCH(QString, result);
        QFETCH(int, started);
        QFETCH(int, exited);
        QFETCH(QList<int>, batches);
        QFETCH(LastRun::State, state);
        QFETCH(int, batch);

        // Turns a column's seconds into a time, with any negative number meaning unknown. Zero
        // would be 9:00 itself, which is why a trigger of 0 is handled apart below.
        const auto at = [](int seconds) -> std::optional<Clock::time_point> {
            return seconds < 0 ? std::nullopt : std::optional(monday9 + std::chrono::seconds(seconds));
        };
        ScheduledFolder folder{Schedule{desktop_}, UnitFiles::namesFor(desktop_), std::nullopt, std::nullopt};
        if (managerSaid) {
            folder.timer = TimerState{monday9 + 24h, trigger == 0 ? std::nullopt : at(int(trigger))};
            // The exit status is 1 in every row the manager answered, even successful ones; it is
            // compared only where the state is failed.
            folder.service = ServiceState{serviceState.toStdString(), result.toStdString(), at(started), at(exited), 1};
        }
        // Newest first, with another folder's batch, newer than all, in front.
        std::vector<MoveBatch> journal{batchOf(downloads_, monday9 + 3s, 9)};
        // The ids end in 1, 2 and so on, apart from the 9 of the other folder's batch. The rows
        // must list their batches newest first, because they are appended in that order.
        for (qsizetype i = 0; i < batches.size(); ++i)
            journal.push_back(batchOf(desktop_, monday9 + std::chrono::seconds(batches[i]), i + 1));

        const LastRun run = lastRun(folder, journal);
        QCOMPARE(run.state, state);
        QCOMPARE(run.batch.has_value(), batch >= 0);
        // The index counts within the row's own batches; adding one steps over the other folder's
        // batch at the front of the journal.
        if (batch >= 0)
            QCOMPARE(run.batch->id, journal[std::size_t(batch) + 1].id);
        if (state == LastRun::State::failed)
            QCOMPARE(run.exitStatus, 1);
        // The time of a run is when the timer fired, not when the service started, for instance 1
        // second and not 2 in the row "running".
        if (state != LastRun::State::unknown && state != LastRun::State::never)
            QCOMPARE(run.time, at(int(trigger)));
    }

    // The journal keeps the folder with its links resolved; the schedule keeps
    // it as the person gave it.
    void theLastRunOfAFolderReachedThroughALink()
    {
        const std::filesystem::path link = std::filesystem::path(home_.path().toStdString()) / "Desk";
        std::filesystem::create_directory_symlink(desktop_, link);
        // The schedule holds the link while the batch below holds the folder it points to, so
        // comparing the two paths as text would find no batch. Without a service state the run's
        // end is unknown, and a batch 5 seconds after the trigger counts as its own.
        ScheduledFolder folder{Schedule{link}, UnitFiles::namesFor(link), TimerState{std::nullopt, monday9}, std::nullopt};
        const LastRun run = lastRun(folder, {batchOf(desktop_, monday9 + 5s)});
        QCOMPARE(run.state, LastRun::State::moved);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included at
// the end because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(SchedulerTest)
#include "SchedulerTest.moc"
