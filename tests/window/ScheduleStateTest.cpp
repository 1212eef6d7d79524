// "自动整理" in the window: the view's schedule state against a stand-in for
// the user manager on a private session bus, in a temporary home. The folder
// on view turned on by the rule and the toggle on view, changed and turned
// off; changes made while one runs coalesced to the last; the work never on
// the main thread, and in the window's one queue; no user manager and a
// refusal said, with nothing written; and a scheduled run's batch shown on
// the history page.

#include "HomeFiles.hpp"
#include "LogRecorder.hpp"
#include "PrivateSessionBus.hpp"
#include "TemporaryHome.hpp"
#include "UserManagerStandIn.hpp"

#include "Folders.hpp"
#include "UnitFiles.hpp"
#include "VerandelView.hpp"

#include <verandel/Organizer.hpp>

#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>

using namespace verandel;

namespace {

constexpr int workTimeout = 60000;

QString makeFolder(const QString& name)
{
    return test::makeFolder(name, {QStringLiteral("report.pdf"), QStringLiteral("photo.png")});
}

QString units()
{
    return QString::fromStdString(UnitFiles::folder().native());
}

QString timerOf(const QString& folder)
{
    return QString::fromStdString(UnitFiles::namesFor(folder.toStdString()).timer);
}

QString serviceOf(const QString& folder)
{
    return QString::fromStdString(UnitFiles::namesFor(folder.toStdString()).service);
}

bool settled(const VerandelView& view)
{
    return QTest::qWaitFor([&] { return !view.schedule()->working() && !view.schedule()->hasChange(); }, workTimeout);
}

// Holds each core call of `held` (the schedules' by default) on its worker
// thread until let go, and records whether any ran on the main thread and
// every call's operation.
struct HeldWork {
    explicit HeldWork(VerandelView& view, std::string_view held = "schedule")
    {
        view.setBackground(Background([this, held](std::string_view operation) {
            {
                const QMutexLocker lock(&mutex);
                operations << QString::fromLatin1(operation.data(), qsizetype(operation.size()));
            }
            if (operation != held)
                return;
            if (QThread::currentThread() == qApp->thread())
                onMainThread = true;
            ++started;
            if (holding)
                gate.acquire();
        }));
    }
    QStringList calls() const
    {
        const QMutexLocker lock(&mutex);
        return operations;
    }
    ~HeldWork() { gate.release(100); }

    std::atomic<bool> holding = true;
    std::atomic<bool> onMainThread = false;
    std::atomic<int> started = 0;
    QSemaphore gate;
    mutable QMutex mutex;
    QStringList operations;
};

} // namespace

class ScheduleStateTest : public QObject {
    Q_OBJECT

    PrivateSessionBus bus_;
    QString address_;
    std::unique_ptr<UserManagerStandIn> manager_;

    void startManager()
    {
        manager_ = std::make_unique<UserManagerStandIn>(address_, units());
        QVERIFY(manager_->registered());
        // The name is the stand-in's once the bus says so.
        QVERIFY(QTest::qWaitFor([] {
            return QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.systemd1")).value();
        }, workTimeout));
    }

    static void load(VerandelView& view)
    {
        view.schedule()->load();
        QVERIFY(settled(view));
        QVERIFY(view.schedule()->loaded());
    }

private slots:
    void initTestCase()
    {
        address_ = bus_.start(workTimeout);
        QVERIFY2(!address_.isEmpty(), "dbus-daemon did not start");
        // Before anything asks for the session bus: the program's is the test's.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
        startManager();
    }

    void cleanupTestCase() { manager_.reset(); }

    void init()
    {
        if (!manager_)
            startManager();
        QDir(units()).removeRecursively();
        QDir(QFile::decodeName(Folders::journal().c_str())).removeRecursively();
        manager_->clearCalls();
        manager_->failOn({});
    }

    // Opening the sheet asks for the schedules; choosing "每天" turns the folder
    // on view on by the rule and toggle on view; the days change it; "关闭" turns it off.
    void turnedOnChangedAndOff()
    {
        const QString folder = makeFolder(QStringLiteral("Downloads"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        // Each change scans again; the toggle holds still while a scan runs.
        view.preview()->setRule(PreviewState::Month);
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        view.preview()->setIncludeFolders(true);
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        ScheduleState& schedule = *view.schedule();
        QCOMPARE(schedule.folderText(), QStringLiteral("~/Downloads"));
        QCOMPARE(schedule.viewSettingsText(), QStringLiteral("按修改月份，包含文件夹"));
        QVERIFY(!schedule.loaded());

        view.setSheet(VerandelSheet::Schedule);
        QVERIFY(settled(view));
        QVERIFY(schedule.loaded() && schedule.available());
        QCOMPARE(schedule.choices(), (QStringList{QStringLiteral("关闭"), QStringLiteral("每天"), QStringLiteral("每周"), QStringLiteral("有新项目时")}));
        QCOMPARE(schedule.choice(), int(ScheduleState::Off));
        QCOMPARE(schedule.olderThanDays(), 1);
        QCOMPARE(schedule.ageText(), QStringLiteral("只整理 1 天没有改动的项目"));
        QCOMPARE(schedule.schedules(), QVariantList());

        view.schedule()->choose(ScheduleState::Daily, 3);
        QCOMPARE(schedule.choice(), int(ScheduleState::Daily)); // shown at once
        QVERIFY(settled(view));
        QCOMPARE(schedule.failure(), QString());
        QCOMPARE(schedule.choice(), int(ScheduleState::Daily));
        QCOMPARE(schedule.olderThanDays(), 3);
        const QByteArray service = test::contentOf(units() + QLatin1Char('/') + serviceOf(folder));
        QVERIFY2(service.contains(" --yes --notify --wait-for-lock --by month --include-folders --older-than 3d\n"), service.constData());
        QVERIFY(service.contains("ExecStart=\"" + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\" apply "));
        QCOMPARE(manager_->changes(), (QStringList{QStringLiteral("Reload"), QStringLiteral("EnableUnitFiles %1 false true").arg(timerOf(folder)),
                                                          QStringLiteral("RestartUnit %1 replace").arg(timerOf(folder))}));
        QCOMPARE(schedule.schedules().size(), 1);
        const QVariantMap row = schedule.schedules().first().toMap();
        QCOMPARE(row.value(QStringLiteral("folder")).toString(), folder);
        QCOMPARE(row.value(QStringLiteral("folderText")).toString(), QStringLiteral("~/Downloads"));
        QCOMPARE(row.value(QStringLiteral("settingsText")).toString(), QStringLiteral("每天，按修改月份，包含文件夹，只整理 3 天没有改动的项目"));
        QCOMPARE(row.value(QStringLiteral("lastRunText")).toString(), QStringLiteral("尚未运行"));
        QCOMPARE(row.value(QStringLiteral("nextRunText")).toString(), QStringLiteral("未排定"));
        QCOMPARE(row.value(QStringLiteral("onView")).toBool(), true);

        // Another folder on view has no schedule; the row is no longer its.
        const QString other = makeFolder(QStringLiteral("Other"));
        view.chooseFolder(QUrl::fromLocalFile(other));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        QCOMPARE(schedule.choice(), int(ScheduleState::Off));
        QCOMPARE(schedule.schedules().first().toMap().value(QStringLiteral("onView")).toBool(), false);
        // Days chosen while off change nothing until it is turned on.
        manager_->clearCalls();
        view.schedule()->choose(ScheduleState::Off, 7);
        QVERIFY(settled(view));
        QCOMPARE(manager_->calls(), QStringList());
        QCOMPARE(schedule.olderThanDays(), 7);

        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        QCOMPARE(schedule.choice(), int(ScheduleState::Daily));
        QCOMPARE(schedule.olderThanDays(), 3);
        view.schedule()->choose(ScheduleState::Off, 3);
        QVERIFY(settled(view));
        QCOMPARE(schedule.choice(), int(ScheduleState::Off));
        QCOMPARE(schedule.schedules(), QVariantList());
        QVERIFY(!QFile::exists(units() + QLatin1Char('/') + serviceOf(folder)));
    }

    // "有新项目时" turns on a watch of the folder on view with its settle
    // minutes, proposing when asked; the days of a daily schedule are kept
    // apart, and "每天" puts the timer back in its place.
    void aWatchFromTheSheet()
    {
        const QString folder = makeFolder(QStringLiteral("Incoming"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        ScheduleState& schedule = *view.schedule();
        load(view);
        QCOMPARE(schedule.settleMinutes(), 10);
        QCOMPARE(schedule.settleText(), QStringLiteral("新项目静置 10 分钟后整理"));
        QVERIFY(!schedule.propose());

        schedule.setPropose(true);
        view.schedule()->choose(ScheduleState::WhenSettled, 5);
        QCOMPARE(schedule.choice(), int(ScheduleState::WhenSettled));
        QVERIFY(settled(view));
        QCOMPARE(schedule.failure(), QString());
        QCOMPARE(schedule.choice(), int(ScheduleState::WhenSettled));
        QCOMPARE(schedule.settleMinutes(), 5);
        QVERIFY(schedule.propose());
        QCOMPARE(schedule.olderThanDays(), 1);
        const QByteArray service = test::contentOf(units() + QLatin1Char('/') + serviceOf(folder));
        QVERIFY2(service.contains("\" watch \"" + QFile::encodeName(folder) + "\" --settle 5m --propose\n"), service.constData());
        QVERIFY(!QFile::exists(units() + QLatin1Char('/') + timerOf(folder)));
        QCOMPARE(manager_->changes(), (QStringList{QStringLiteral("Reload"), QStringLiteral("EnableUnitFiles %1 false true").arg(serviceOf(folder)),
                                                          QStringLiteral("RestartUnit %1 replace").arg(serviceOf(folder))}));
        QCOMPARE(schedule.schedules().first().toMap().value(QStringLiteral("settingsText")).toString(),
                 QStringLiteral("有新项目时（静置 5 分钟后），按文件类型，不含文件夹，只提醒我，不自动移动"));

        manager_->clearCalls();
        view.schedule()->choose(ScheduleState::Daily, 2);
        QVERIFY(settled(view));
        QCOMPARE(schedule.choice(), int(ScheduleState::Daily));
        QCOMPARE(schedule.olderThanDays(), 2);
        QCOMPARE(schedule.settleMinutes(), 5); // kept for a watch turned on again
        QVERIFY(QFile::exists(units() + QLatin1Char('/') + timerOf(folder)));
        QVERIFY(manager_->calls().contains(QStringLiteral("StopUnit %1 replace").arg(serviceOf(folder))));
        view.schedule()->choose(ScheduleState::Off, 2);
        QVERIFY(settled(view));
    }

    // Choices made while a change runs wait, and only the last of them is made
    // after it; the work runs on the thread pool, never on the main thread.
    void changesMadeMeanwhileGoAsTheLastOne()
    {
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        HeldWork held(view);
        view.schedule()->choose(ScheduleState::Daily, 1);
        QVERIFY(QTest::qWaitFor([&] { return held.started == 1; }, workTimeout));
        QVERIFY(view.schedule()->working());
        view.schedule()->choose(ScheduleState::Weekly, 2);
        view.schedule()->choose(ScheduleState::Weekly, 5);
        QCOMPARE(view.schedule()->choice(), int(ScheduleState::Weekly));
        QCOMPARE(view.schedule()->olderThanDays(), 5);
        held.holding = false;
        held.gate.release();
        QVERIFY(settled(view));
        QCOMPARE(held.started.load(), 2);
        QVERIFY(!held.onMainThread);
        QCOMPARE(manager_->callsOf(QStringLiteral("EnableUnitFiles")).size(), 2);
        QCOMPARE(view.schedule()->choice(), int(ScheduleState::Weekly));
        QCOMPARE(view.schedule()->olderThanDays(), 5);
        QVERIFY(test::contentOf(units() + QLatin1Char('/') + timerOf(folder)).contains("X-Verandel-Frequency=weekly\n"));
        QVERIFY(test::contentOf(units() + QLatin1Char('/') + serviceOf(folder)).contains("X-Verandel-OlderThan=5d\n"));
    }

    // The schedules' work goes through the window's one runner: a change
    // waits for the work that runs, other work is refused while it runs,
    // and its outcome stays in the sheet, the banner as it was.
    void scheduleWorkSharesTheOneQueue()
    {
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        {
            HeldWork scan(view, "preview");
            view.preview()->scan();
            QVERIFY(QTest::qWaitFor([&] { return scan.started == 1; }, workTimeout));
            view.schedule()->choose(ScheduleState::Daily, 1);
            QCOMPARE(view.schedule()->choice(), int(ScheduleState::Daily));
            QVERIFY(view.schedule()->hasChange());
            QVERIFY(!view.schedule()->working());
            QCOMPARE(scan.calls(), QStringList{QStringLiteral("preview")});
            scan.holding = false;
            scan.gate.release();
            QVERIFY(settled(view));
            QCOMPARE(scan.calls(), (QStringList{QStringLiteral("preview"), QStringLiteral("schedule")}));
            QCOMPARE(manager_->callsOf(QStringLiteral("EnableUnitFiles")).size(), 1);
        }

        view.outcome()->showNotice(QStringLiteral("earlier"));
        HeldWork held(view);
        view.schedule()->choose(ScheduleState::Weekly, 2);
        QVERIFY(QTest::qWaitFor([&] { return held.started == 1; }, workTimeout));
        QVERIFY(view.busy());
        QVERIFY(view.schedule()->working());
        QCOMPARE(view.outcome()->notice(), QStringLiteral("earlier"));
        view.preview()->scan();
        view.setPage(VerandelPage::History);
        QCOMPARE(view.page(), VerandelPage::Preview);
        held.holding = false;
        held.gate.release();
        QVERIFY(settled(view));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        QCOMPARE(held.calls(), QStringList{QStringLiteral("schedule")});
        QCOMPARE(view.outcome()->notice(), QStringLiteral("earlier"));
        QVERIFY(test::contentOf(units() + QLatin1Char('/') + timerOf(folder)).contains("X-Verandel-Frequency=weekly\n"));
    }

    // A refusal is said in the sheet, the files are as they were, and the
    // folder on view shows what is really there.
    void aRefusalIsSaidAndNothingIsWritten()
    {
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        manager_->failOn(QStringLiteral("EnableUnitFiles"));
        view.schedule()->choose(ScheduleState::Weekly, 2);
        QVERIFY(settled(view));
        QCOMPARE(view.schedule()->failure(),
                 QStringLiteral("systemd 用户管理器未能完成 EnableUnitFiles：org.freedesktop.DBus.Error.AccessDenied: refused by the test"));
        QCOMPARE(view.schedule()->choice(), int(ScheduleState::Off));
        QVERIFY(!QFile::exists(units() + QLatin1Char('/') + serviceOf(folder)));
        manager_->failOn({});
        load(view);
        QCOMPARE(view.schedule()->failure(), QString());
    }

    // Without a user manager the state says so and nothing is written; the
    // schedules on disk are still listed, without times.
    void withoutAUserManager()
    {
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        view.schedule()->choose(ScheduleState::Daily, 1);
        QVERIFY(settled(view));
        manager_.reset();
        QVERIFY(QTest::qWaitFor([] {
            return !QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.freedesktop.systemd1")).value();
        }, workTimeout));

        load(view);
        QVERIFY(!view.schedule()->available());
        QCOMPARE(view.schedule()->unavailableText(),
                 QStringLiteral("无法自动整理：这个桌面会话没有提供按时运行程序的 systemd 用户服务。"));
        QCOMPARE(view.schedule()->schedules().size(), 1);
        const QVariantMap row = view.schedule()->schedules().first().toMap();
        QCOMPARE(row.value(QStringLiteral("nextRunText")).toString(), QStringLiteral("未知"));
        QCOMPARE(row.value(QStringLiteral("lastRunText")).toString(), QStringLiteral("未知"));
        const QByteArray before = test::contentOf(units() + QLatin1Char('/') + timerOf(folder));
        view.schedule()->choose(ScheduleState::Weekly, 1);
        QVERIFY(settled(view));
        QCOMPARE(view.schedule()->failure(), view.schedule()->unavailableText());
        QCOMPARE(test::contentOf(units() + QLatin1Char('/') + timerOf(folder)), before);
    }

    // A journal that cannot be read leaves the schedules listed and says why in the log.
    void aJournalThatCannotBeReadLeavesTheSchedulesListed()
    {
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        view.schedule()->choose(ScheduleState::Daily, 1);
        QVERIFY(settled(view));
        const QString journal = QFile::decodeName(Folders::journal().c_str());
        QDir(journal).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(journal).path()));
        test::writeFile(journal, "not a folder");
        const auto back = qScopeGuard([&] { QFile::remove(journal); });

        const test::LogRecorder log;
        load(view);
        QCOMPARE(view.schedule()->failure(), QString());
        QCOMPARE(view.schedule()->schedules().size(), 1);
        const QStringList warnings = log.warnings("verandel.window");
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().startsWith(QStringLiteral("the schedules are listed without their last runs: ")),
                 qPrintable(warnings.front()));
    }

    // The batch the last run wrote is named, and the history page shows it.
    void theLastRunsBatchOnTheHistoryPage()
    {
        const QString folder = makeFolder(QStringLiteral("Desktop"));
        VerandelView view;
        view.chooseFolder(QUrl::fromLocalFile(folder));
        QVERIFY(QTest::qWaitFor([&] { return !view.busy(); }, workTimeout));
        view.schedule()->choose(ScheduleState::Daily, 1);
        QVERIFY(settled(view));

        const auto now = std::chrono::system_clock::now();
        const auto microseconds = [](std::chrono::system_clock::time_point time) {
            return qulonglong(std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count());
        };
        manager_->setUnitProperty(timerOf(folder), QStringLiteral("LastTriggerUSec"), microseconds(now - std::chrono::seconds(2)));
        manager_->setUnitProperty(timerOf(folder), QStringLiteral("NextElapseUSecRealtime"), microseconds(now + std::chrono::hours(24)));
        const Organizer organizer(Folders::journal());
        const OrganizationPreview plan = organizer.preview(folder.toStdString(), FolderRule::kind, false);
        const OrganizationResult result = organizer.apply(plan, {"report.pdf", "photo.png"});
        QVERIFY(result.batch);
        const QString batch = QString::fromStdString(result.batch->text());

        load(view);
        const QVariantMap row = view.schedule()->schedules().first().toMap();
        QCOMPARE(row.value(QStringLiteral("batch")).toString(), batch);
        QVERIFY2(row.value(QStringLiteral("lastRunText")).toString().endsWith(QStringLiteral("，已移动 2 项")),
                 qPrintable(row.value(QStringLiteral("lastRunText")).toString()));
        QVERIFY(row.value(QStringLiteral("nextRunText")).toString() != QStringLiteral("未排定"));

        view.showBatch(batch);
        QVERIFY(QTest::qWaitFor([&] { return view.page() == VerandelPage::History && !view.busy(); }, workTimeout));
        QCOMPARE(view.history()->selection(), batch);
        QCOMPARE(view.history()->selectedRow(), 0);

        // Undone since, as its batch file says now, not as its summary said before.
        organizer.restore(*result.batch);
        load(view);
        const QVariantMap undone = view.schedule()->schedules().first().toMap();
        QCOMPARE(undone.value(QStringLiteral("batch")).toString(), batch);
        QVERIFY2(undone.value(QStringLiteral("lastRunText")).toString().endsWith(QStringLiteral("，已撤销")),
                 qPrintable(undone.value(QStringLiteral("lastRunText")).toString()));
    }
};

int main(int argc, char* argv[])
{
    const TemporaryHome home;
    QGuiApplication application(argc, argv);
    ScheduleStateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScheduleStateTest.moc"
