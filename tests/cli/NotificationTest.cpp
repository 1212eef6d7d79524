// The desktop notification after "apply --notify": a private session bus with a
// notification service written for the test, which records every call as it
// arrives and answers as a person would.

#include "PrivateSessionBus.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int processTimeout = 60000;

QString program()
{
    return QStringLiteral(VERANDEL_PROGRAM);
}

} // namespace

// The notification service, as a desktop would offer it on the session bus.
class NotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replaces = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };

    bool offersActions = true;
    bool refuses = false; // answers Notify with an error, as a service may
    QList<Call> calls;

public slots:
    QStringList GetCapabilities()
    {
        return offersActions ? QStringList{QStringLiteral("body"), QStringLiteral("actions")} : QStringList{QStringLiteral("body")};
    }

    uint Notify(const QString& appName, uint replaces, const QString& icon, const QString& summary, const QString& body,
                const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        calls.append({appName, replaces, icon, summary, body, actions, hints, timeout});
        if (refuses) {
            sendErrorReply(QDBusError::AccessDenied, QStringLiteral("notifications are off"));
            return 0;
        }
        return replaces != 0 ? replaces : 41;
    }

    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};

class NotificationTest : public QObject {
    Q_OBJECT

    PrivateSessionBus bus_;
    QString address_;
    NotificationServer server_;
    QTemporaryDir home_;

    QString makeFolder() const
    {
        const QString folder = home_.path() + QStringLiteral("/Desktop");
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const char* name : {"report.pdf", "photo.png", "notes.txt"}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            if (file.open(QIODevice::WriteOnly))
                file.write("content");
        }
        return folder;
    }

    // "verandel apply FOLDER --yes --notify", started with the test's bus.
    void startApply(QProcess& process, const QString& folder, const QString& busAddress, const QStringList& more = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        process.setProcessEnvironment(environment);
        process.start(program(), QStringList{QStringLiteral("apply"), folder, QStringLiteral("--yes"), QStringLiteral("--notify")} + more);
        process.closeWriteChannel();
        QVERIFY(process.waitForStarted());
    }

    // Serves the bus while the run goes on.
    static bool finished(QProcess& process)
    {
        return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, processTimeout);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        address_ = bus_.start(processTimeout);
        QVERIFY2(!address_.isEmpty(), "dbus-daemon did not start");
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("notifications"));
        QVERIFY2(bus.isConnected(), qPrintable(address_));
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server_,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("notifications"));
    }

    void init()
    {
        server_.calls.clear();
        server_.offersActions = true;
        server_.refuses = false;
        QDir(home_.path() + QStringLiteral("/.local/share/Verandel/History")).removeRecursively();
    }

    // The notification tells what was done, offers undo and view, and its
    // undo puts the batch back, then replaces it with the outcome.
    void undoFromTheNotification()
    {
        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 1; }, processTimeout));
        const NotificationServer::Call shown = server_.calls.first();
        QCOMPARE(shown.appName, QStringLiteral("桌面整理器"));
        QCOMPARE(shown.replaces, 0u);
        QCOMPARE(shown.icon, QStringLiteral("io.github.verandel.Verandel"));
        QCOMPARE(shown.summary, QStringLiteral("已整理 ~/Desktop"));
        QCOMPARE(shown.body, QStringLiteral("已移动 3 项。"));
        QCOMPARE(shown.actions, (QStringList{QStringLiteral("undo"), QStringLiteral("撤销"), QStringLiteral("view"), QStringLiteral("查看")}));
        QCOMPARE(shown.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("io.github.verandel.Verandel"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
        // The journal lock is not held while the run waits: a second run can go on.
        QVERIFY(run.state() == QProcess::Running);

        emit server_.ActionInvoked(99, QStringLiteral("undo")); // another notification's: not ours
        emit server_.ActionInvoked(41, QStringLiteral("undo"));
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(server_.calls.size(), 2);
        const NotificationServer::Call outcome = server_.calls.at(1);
        QCOMPARE(outcome.replaces, 41u);
        QCOMPARE(outcome.summary, QStringLiteral("已撤销整理 ~/Desktop"));
        QCOMPARE(outcome.body, QStringLiteral("已恢复 3 项。"));
        QVERIFY(outcome.actions.isEmpty());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));
    }

    // Closed unanswered, the run ends and the batch stays as it is.
    void closedUnanswered()
    {
        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 1; }, processTimeout));
        emit server_.NotificationClosed(41, 2);
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(server_.calls.size(), 1);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
    }

    // A service without actions gets the command that undoes the batch, and
    // the run does not wait.
    void serviceWithoutActions()
    {
        server_.offersActions = false;
        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(server_.calls.size(), 1);
        QVERIFY(server_.calls.first().actions.isEmpty());
        QVERIFY2(QRegularExpression(QStringLiteral("^已移动 3 项。\\n撤销：verandel undo [0-9A-F-]{36}$"))
                     .match(server_.calls.first().body).hasMatch(),
                 qPrintable(server_.calls.first().body));
    }

    // Nothing moved: nothing to tell. No bus at all: no notification, a
    // warning that says so, the same exit status.
    void nothingToTellOrNoBus()
    {
        const QString folder = makeFolder();
        QProcess first;
        startApply(first, folder, address_);
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 1; }, processTimeout));
        emit server_.NotificationClosed(41, 2);
        QVERIFY(finished(first));
        QProcess again;
        startApply(again, folder, address_);
        QVERIFY(finished(again));
        QCOMPARE(again.exitCode(), 0);
        QCOMPARE(server_.calls.size(), 1);

        const QString other = makeFolder();
        QProcess withoutBus;
        startApply(withoutBus, other, QStringLiteral("unix:path=") + home_.path() + QStringLiteral("/no-bus"));
        QVERIFY(finished(withoutBus));
        QCOMPARE(withoutBus.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(withoutBus.readAllStandardError()), QStringLiteral("verandel: 警告：没有发出桌面通知：找不到会话总线。\n"));
        QVERIFY(QFileInfo::exists(other + QStringLiteral("/桌面分类/文档/report.pdf")));
    }

    // A notification that cannot be delivered is said on standard error,
    // unless the run is quiet; the run goes on as it would without --notify.
    void undeliveredIsSaid_data()
    {
        QTest::addColumn<QString>("desktop"); // no bus, no service, refusing, or serving
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<bool>("folderThere");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error"); // how standard error starts
        const QString noBus = QStringLiteral("verandel: 警告：没有发出桌面通知：找不到会话总线。\n");
        const QString noService = QStringLiteral("verandel: 警告：没有发出桌面通知：会话总线上没有通知服务。\n");
        const QString refused = QStringLiteral("verandel: 警告：没有发出桌面通知：通知服务没有接受它。\n");
        QTest::newRow("no bus, quiet") << "no bus" << QStringList{"--quiet"} << true << 0 << QString();
        QTest::newRow("no service") << "no service" << QStringList{} << true << 0 << noService;
        QTest::newRow("no service, quiet") << "no service" << QStringList{"-q"} << true << 0 << QString();
        QTest::newRow("no service, JSON") << "no service" << QStringList{"--json"} << true << 0 << noService;
        QTest::newRow("refused") << "refusing" << QStringList{} << true << 0 << refused;
        QTest::newRow("a failure, no bus") << "no bus" << QStringList{} << false << 1 << noBus + QStringLiteral("verandel: 打开文件夹");
        QTest::newRow("a failure, refused") << "refusing" << QStringList{} << false << 1 << refused + QStringLiteral("verandel: 打开文件夹");
        QTest::newRow("a failure, sent") << "serving" << QStringList{} << false << 1 << QStringLiteral("verandel: 打开文件夹");
    }

    void undeliveredIsSaid()
    {
        QFETCH(QString, desktop);
        QFETCH(QStringList, more);
        QFETCH(bool, folderThere);
        QFETCH(int, status);
        QFETCH(QString, error);
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("notifications"));
        const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
        if (desktop == QLatin1String("no service"))
            QVERIFY(bus.unregisterService(serviceName));
        const auto again = qScopeGuard([&] { bus.registerService(serviceName); });
        server_.refuses = desktop == QLatin1String("refusing");
        const QString address = desktop == QLatin1String("no bus") ? QStringLiteral("unix:path=") + home_.path() + QStringLiteral("/no-bus")
                                                                   : address_;
        const QString folder = makeFolder() + (folderThere ? QString() : QStringLiteral("/absent"));
        QProcess run;
        startApply(run, folder, address, more);
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), status);
        const QString err = QString::fromUtf8(run.readAllStandardError());
        if (error.isEmpty())
            QCOMPARE(err, error);
        else
            QVERIFY2(err.startsWith(error), qPrintable(err));
        QCOMPARE(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")), folderThere);
        QCOMPARE(server_.calls.size(), desktop == QLatin1String("refusing") || desktop == QLatin1String("serving") ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(NotificationTest)
#include "NotificationTest.moc"
