// A watch as a schedule, end to end with a real systemd user manager (started
// for the test by the user-manager tool, in a mount namespace of its own):
// "schedule add --watch" starts the service, what is dropped in is tidied,
// "schedule remove" stops it; with --propose nothing moves until the
// notification's "整理" is chosen. The watch's notifications go to a stand-in
// service on a private session bus of the test's own configuration, handed to
// the manager's environment: no notification service of this machine's.

#include "ApplicationStandIn.hpp"
#include "HomeFiles.hpp"
#include "NotificationServer.hpp"
#include "PrivateSessionBus.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <unistd.h>

using verandel::test::writeFile;

namespace {

constexpr int processTimeout = 120000;
constexpr int settleSeconds = 2;

const QString notificationsName = QStringLiteral("org.freedesktop.Notifications");

} // namespace

class WatchServiceTest : public QObject {
    Q_OBJECT

    QTemporaryDir manager_;
    bool managerStarted_ = false;
    PrivateSessionBus notificationBus_;
    NotificationServer server_;
    // The window, as the bus would reach it: what "查看" opens.
    ApplicationStandIn window_;

    QString tool() const { return QStringLiteral(VERANDEL_USER_MANAGER_TOOL); }
    QString home() const { return manager_.path() + QStringLiteral("/home"); }
    QString desktop() const { return home() + QStringLiteral("/Desktop"); }
    QString managerBus() const { return QStringLiteral("unix:path=") + manager_.path() + QStringLiteral("/run/bus"); }
    QString journal() const { return home() + QStringLiteral("/.local/share/Verandel/History"); }

    int batches() const { return int(QDir(journal()).entryList({QStringLiteral("*.json")}, QDir::Files).size()); }

    QStringList topLevel() const
    {
        return QDir(desktop()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // "verandel ARGUMENTS" as the person runs it in that session.
    QByteArray verandel(const QStringList& arguments, int* status = nullptr) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), manager_.path() + QStringLiteral("/run"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), managerBus());
        for (const char* unset : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(QLatin1String(unset));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VERANDEL_PROGRAM), arguments);
        process.closeWriteChannel();
        if (!process.waitForFinished(processTimeout))
            qWarning("verandel %s did not end", qPrintable(arguments.join(QLatin1Char(' '))));
        if (status)
            *status = process.exitCode();
        return process.readAllStandardOutput() + process.readAllStandardError();
    }

    // The state of the folder's watch, as "schedule --json" has it; empty when it has none.
    QString watchState() const
    {
        const QJsonArray schedules = QJsonDocument::fromJson(verandel({QStringLiteral("schedule"), QStringLiteral("--json")}))
                                         .object()
                                         .value(QStringLiteral("schedules"))
                                         .toArray();
        for (const QJsonValue& schedule : schedules) {
            if (schedule.toObject().value(QStringLiteral("folder")).toString() == desktop())
                return schedule.toObject().value(QStringLiteral("state")).toString(QStringLiteral("none"));
        }
        return {};
    }

    // The first notification sent whose title is `title`, once it came.
    std::optional<NotificationServer::Call> notified(const QString& title)
    {
        std::optional<NotificationServer::Call> found;
        (void)QTest::qWaitFor([&] {
            for (const NotificationServer::Call& call : server_.calls) {
                if (call.summary == title)
                    found = call;
            }
            return found.has_value();
        }, processTimeout);
        return found;
    }

    void addWatch(const QStringList& more)
    {
        int status = -1;
        const QByteArray said = verandel(QStringList{QStringLiteral("schedule"), QStringLiteral("add"), desktop(), QStringLiteral("--watch"),
                                                     QStringLiteral("--settle"), QStringLiteral("%1s").arg(settleSeconds)} + more,
                                         &status);
        QVERIFY2(status == 0, said.constData());
        QVERIFY2(QTest::qWaitFor([&] { return watchState() == QStringLiteral("active"); }, processTimeout), said.constData());
    }

    void removeWatch()
    {
        int status = -1;
        const QByteArray said = verandel({QStringLiteral("schedule"), QStringLiteral("remove"), desktop()}, &status);
        QVERIFY2(status == 0, said.constData());
        QCOMPARE(watchState(), QString());
    }

    // A few settle times in which the watch must not stir.
    static void quietFor(int settles) { QTest::qWait(settles * settleSeconds * 1000 + 1000); }

private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("a user manager of the test's own needs root on a machine without a user session");
        if (!QFileInfo(tool()).isExecutable())
            QSKIP("the user-manager tool is not there");
        if (!QFileInfo::exists(QStringLiteral("/usr/lib/systemd/systemd")) || !QFileInfo::exists(QStringLiteral("/usr/bin/nsenter")))
            QSKIP("systemd or nsenter is not installed");
        QVERIFY(manager_.isValid());
        QProcess start;
        start.start(tool(), {QStringLiteral("start"), manager_.path()});
        QVERIFY(start.waitForFinished(processTimeout));
        QVERIFY2(start.exitCode() == 0, (start.readAllStandardOutput() + start.readAllStandardError()).constData());
        managerStarted_ = true;

        const QString address = notificationBus_.start(processTimeout);
        QVERIFY(!address.isEmpty());
        QDBusConnection notifications = QDBusConnection::connectToBus(address, QStringLiteral("notifications"));
        QVERIFY(notifications.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &server_,
                                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(notifications.registerService(notificationsName));
        QVERIFY(notifications.registerObject(QStringLiteral("/io/github/verandel/Verandel"), &window_, QDBusConnection::ExportAllSlots));
        QVERIFY(notifications.registerService(QStringLiteral("io.github.verandel.Verandel")));

        // What the manager starts talks to the test's bus for its notifications.
        QDBusConnection manager = QDBusConnection::connectToBus(managerBus(), QStringLiteral("manager"));
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
                                                           QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("SetEnvironment"));
        // It speaks the language its texts are written in, whatever this machine's locale.
        call.setArguments({QStringList{QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + address, QStringLiteral("LANG=C.UTF-8")}});
        QDBusMessage reply = manager.call(call);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.systemd1"), QStringLiteral("/org/freedesktop/systemd1"),
                                              QStringLiteral("org.freedesktop.systemd1.Manager"), QStringLiteral("UnsetEnvironment"));
        call.setArguments({QStringList{QStringLiteral("LC_ALL"), QStringLiteral("LC_MESSAGES"), QStringLiteral("LANGUAGE")}});
        reply = manager.call(call);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        QVERIFY(QDir().mkpath(desktop()));
    }

    void cleanupTestCase()
    {
        if (!managerStarted_)
            return;
        verandel({QStringLiteral("schedule"), QStringLiteral("remove"), desktop()});
        QProcess stop;
        stop.start(tool(), {QStringLiteral("stop"), manager_.path()});
        stop.waitForFinished(processTimeout);
    }

    void init() { server_.calls.clear(); }

    // Turned on, the watch runs as a service and tidies what arrives, with a
    // notification; turned off, it stops, withdraws the notification nobody
    // will answer now, and what arrives stays.
    void tidiesWhileItRuns()
    {
        addWatch({});
        for (const char* name : {"photo.png", "report.pdf", "song.mp3"})
            writeFile(desktop() + QLatin1Char('/') + QLatin1String(name));
        QVERIFY2(QTest::qWaitFor([&] { return topLevel() == QStringList{QStringLiteral("桌面分类")}; }, processTimeout),
                 qPrintable(topLevel().join(QLatin1Char(' '))));
        QCOMPARE(batches(), 1);
        const auto told = notified(QStringLiteral("已整理 ~/Desktop"));
        QVERIFY(told);
        QVERIFY2(told->actions.contains(QStringLiteral("undo")), qPrintable(told->actions.join(QLatin1Char(' '))));

        removeWatch();
        QVERIFY(QTest::qWaitFor([&] { return !server_.closed.isEmpty(); }, processTimeout));
        writeFile(desktop() + QStringLiteral("/later.txt"));
        quietFor(3);
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/later.txt")));
        QCOMPARE(batches(), 1);
        QFile::remove(desktop() + QStringLiteral("/later.txt"));
    }

    // Proposing, a settled burst is a notification and nothing moves; its
    // "查看" opens the window on the folder, moving nothing; its "整理"
    // moves exactly those entries, and offers "撤销" as any run does.
    void proposesFirst()
    {
        addWatch({QStringLiteral("--propose")});
        const int before = batches();
        writeFile(desktop() + QStringLiteral("/draft.odt"));
        writeFile(desktop() + QStringLiteral("/screen.png"));
        const auto proposal = notified(QStringLiteral("~/Desktop 有 2 项可以整理"));
        QVERIFY(proposal);
        QCOMPARE(proposal->actions, (QStringList{QStringLiteral("tidy"), QStringLiteral("整理"), QStringLiteral("view"), QStringLiteral("查看")}));
        quietFor(2);
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/draft.odt")));
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/screen.png")));
        QCOMPARE(batches(), before);

        emit server_.ActionInvoked(41, QStringLiteral("view"));
        QVERIFY(QTest::qWaitFor([&] { return !window_.opened.isEmpty(); }, processTimeout));
        QCOMPARE(window_.opened, QStringList{QUrl::fromLocalFile(desktop()).toString(QUrl::FullyEncoded)});
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/draft.odt")));

        server_.calls.clear();
        emit server_.ActionInvoked(41, QStringLiteral("tidy"));
        QVERIFY2(QTest::qWaitFor([&] { return topLevel() == QStringList{QStringLiteral("桌面分类")}; }, processTimeout),
                 qPrintable(topLevel().join(QLatin1Char(' '))));
        QCOMPARE(batches(), before + 1);
        const auto told = notified(QStringLiteral("已整理 ~/Desktop"));
        QVERIFY(told);
        QVERIFY2(told->actions.contains(QStringLiteral("undo")), qPrintable(told->actions.join(QLatin1Char(' '))));
        removeWatch();
    }

    // With --keep-both, a name taken in its category folder is proposed and
    // moved too: counted in the proposal, kept beside the other under a new
    // name once "整理" is chosen.
    void proposesSameNamesToo()
    {
        const QString documents = desktop() + QStringLiteral("/桌面分类/文档");
        QVERIFY(QDir().mkpath(documents));
        writeFile(documents + QStringLiteral("/minutes.pdf"), "first minutes");
        addWatch({QStringLiteral("--propose"), QStringLiteral("--keep-both")});
        const int before = batches();
        writeFile(desktop() + QStringLiteral("/minutes.pdf"), "second minutes");
        writeFile(desktop() + QStringLiteral("/agenda.txt"));
        QVERIFY(notified(QStringLiteral("~/Desktop 有 2 项可以整理")));
        QVERIFY(QFile::exists(desktop() + QStringLiteral("/minutes.pdf")));
        QCOMPARE(batches(), before);

        emit server_.ActionInvoked(41, QStringLiteral("tidy"));
        QVERIFY2(QTest::qWaitFor([&] { return topLevel() == QStringList{QStringLiteral("桌面分类")}; }, processTimeout),
                 qPrintable(topLevel().join(QLatin1Char(' '))));
        QCOMPARE(batches(), before + 1);
        QCOMPARE(verandel::test::contentOf(documents + QStringLiteral("/minutes (2).pdf")), QByteArray("second minutes"));
        QCOMPARE(verandel::test::contentOf(documents + QStringLiteral("/minutes.pdf")), QByteArray("first minutes"));
        removeWatch();
    }
};

QTEST_GUILESS_MAIN(WatchServiceTest)

#include "WatchServiceTest.moc"
