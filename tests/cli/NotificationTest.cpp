// The desktop notification after "apply --notify": a private session bus with a
// notification service written for the test, which records every call as it
// arrives and answers as a person would.

#include "ApplicationStandIn.hpp"
#include "NotificationServer.hpp"
#include "HomeFiles.hpp"
#include "PrivateSessionBus.hpp"

#include <algorithm>

#include <QUuid>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusArgument>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// GNOME Shell's notification service: notifications belong to an application
// by its id, and their buttons name the application's actions.
class ShellNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gtk.Notifications")

public:
    struct Added {
        QString application;
        QString id;
        QVariantMap notification;
    };

    QList<Added> added;
    QStringList removed;

    // The buttons of one notification, each as "label action target".
    static QStringList buttonsOf(const QVariantMap& notification)
    {
        QStringList buttons;
        const QDBusArgument list = notification.value(QStringLiteral("buttons")).value<QDBusArgument>();
        if (list.currentType() != QDBusArgument::ArrayType)
            return buttons;
        list.beginArray();
        while (!list.atEnd()) {
            QVariantMap button;
            list >> button;
            buttons << button.value(QStringLiteral("label")).toString() + QLatin1Char(' ')
                           + button.value(QStringLiteral("action")).toString() + QLatin1Char(' ')
                           + button.value(QStringLiteral("target")).toString();
        }
        list.endArray();
        return buttons;
    }

public slots:
    void AddNotification(const QString& application, const QString& id, const QVariantMap& notification)
    {
        added.append({application, id, notification});
    }

    void RemoveNotification(const QString&, const QString& id) { removed.append(id); }
};

class NotificationTest : public QObject {
    Q_OBJECT

    PrivateSessionBus bus_;
    QString address_;
    NotificationServer server_;
    QTemporaryDir home_;

    QString makeFolder() const
    {
        return verandel::test::makeFolder(QStringLiteral("Desktop"), {QStringLiteral("report.pdf"), QStringLiteral("photo.png"), QStringLiteral("notes.txt")},
                                          home_.path());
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
        // The program's log on its standard error, whatever Qt would log to.
        environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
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
        // What the bus starts (the program, for a notification's button) runs
        // in the test's home, without a display.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home_.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.path() + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.path() + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        address_ = bus_.start(processTimeout, environment);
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
        server_.closed.clear();
        server_.offersActions = true;
        server_.readsMarkup = false;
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

    // An undo that leaves entries names the first of them with why, offers
    // "查看" for the rest, and the run's own output says the same.
    void undoWithProblemsNamesThem()
    {
        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 1; }, processTimeout));
        // One entry deleted by the person, one whose old name is taken again.
        QVERIFY(QFile::remove(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
        QFile taken(folder + QStringLiteral("/photo.png"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();

        emit server_.ActionInvoked(41, QStringLiteral("undo"));
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 2; }, processTimeout));
        const NotificationServer::Call outcome = server_.calls.at(1);
        QCOMPARE(outcome.replaces, 41u);
        const QStringList lines = outcome.body.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("已恢复 1 项，有 2 项需要处理。"));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("photo.png：")) || lines.at(1).startsWith(QStringLiteral("report.pdf：")),
                 qPrintable(outcome.body));
        QCOMPARE(outcome.actions, (QStringList{QStringLiteral("view"), QStringLiteral("查看")}));
        // The run still listens for "查看"; closed, it ends.
        emit server_.NotificationClosed(41, 2);
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), 3);
        const QString output = QString::fromUtf8(run.readAllStandardOutput());
        QVERIFY2(output.contains(QStringLiteral("已恢复 1 项，有 2 项需要处理。")), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("report.pdf")) && output.contains(QStringLiteral("photo.png")), qPrintable(output));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/notes.txt")));
    }

    // Names are text: a service that reads the body as markup gets it escaped,
    // one that does not gets it as it is; a newline in a name never splits a
    // line, nor the title.
    void namesAreShownAsTheyAre_data()
    {
        QTest::addColumn<bool>("readsMarkup");
        QTest::newRow("a service that reads markup") << true;
        QTest::newRow("a service that shows plain text") << false;
    }

    void namesAreShownAsTheyAre()
    {
        QFETCH(bool, readsMarkup);
        server_.readsMarkup = readsMarkup;
        const QString folder = home_.path() + QStringLiteral("/<b>Desk</b> & co\nnext");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QStringList names{QStringLiteral("<a href=\"x\">link.txt"), QStringLiteral("A & B.txt"), QStringLiteral("<b>bold.txt")};
        for (const QString& name : names) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("content");
        }
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 1; }, processTimeout));
        const QString title = server_.calls.at(0).summary;
        QVERIFY2(!title.contains(QLatin1Char('\n')) && title.endsWith(QStringLiteral("<b>Desk</b> & co\\nnext")), qPrintable(title));

        // Every old name taken again: the undo names each entry it left.
        for (const QString& name : names) {
            QFile taken(folder + QLatin1Char('/') + name);
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
        emit server_.ActionInvoked(41, QStringLiteral("undo"));
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 2; }, processTimeout));
        const NotificationServer::Call outcome = server_.calls.at(1);
        QVERIFY2(!outcome.summary.contains(QLatin1Char('\n')), qPrintable(outcome.summary));
        const QStringList lines = outcome.body.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        for (const QString& name : names) {
            QString shown = name;
            if (readsMarkup)
                shown.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
            QVERIFY2(std::any_of(lines.begin() + 1, lines.end(), [&](const QString& line) { return line.startsWith(shown + QStringLiteral("：")); }),
                     qPrintable(outcome.body));
        }
        if (readsMarkup)
            QVERIFY2(!outcome.body.contains(QLatin1Char('<')) && !outcome.body.contains(QStringLiteral("& ")), qPrintable(outcome.body));
        emit server_.NotificationClosed(41, 2);
        QVERIFY(finished(run));
        QDir(folder).removeRecursively();
    }

    // "查看" goes to the program's application end with the batch; the run
    // then stops listening and withdraws the notification, whose buttons
    // nobody would answer any more.
    void viewIsHandedToTheWindowAndTheNotificationWithdrawn()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("notifications"));
        ApplicationStandIn application;
        QVERIFY(bus.registerObject(QStringLiteral("/io/github/verandel/Verandel"), &application, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("io.github.verandel.Verandel")));
        const auto gone = qScopeGuard([&] {
            bus.unregisterService(QStringLiteral("io.github.verandel.Verandel"));
            bus.unregisterObject(QStringLiteral("/io/github/verandel/Verandel"));
        });
        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 1; }, processTimeout));
        emit server_.ActionInvoked(41, QStringLiteral("view"));
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(application.actions.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^view [0-9A-F-]{36}$")).match(application.actions.first()).hasMatch(),
                 qPrintable(application.actions.first()));
        QCOMPARE(server_.closed, (QList<uint>{41}));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
    }

    // Where GNOME Shell shows it, the notification's buttons are the
    // program's actions: the run ends at once, and "撤销" chosen afterwards
    // starts the program through the bus, which undoes the batch and puts the
    // outcome in the notification's place; chosen again, nothing moves and
    // the notification says the batch was undone already.
    void shellButtonsOutliveTheRun()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("notifications"));
        ShellNotificationServer shell;
        QVERIFY(bus.registerObject(QStringLiteral("/org/gtk/Notifications"), &shell, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.gtk.Notifications")));
        const auto gone = qScopeGuard([&] {
            bus.unregisterService(QStringLiteral("org.gtk.Notifications"));
            bus.unregisterObject(QStringLiteral("/org/gtk/Notifications"));
        });

        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(server_.calls.isEmpty());
        QCOMPARE(shell.added.size(), 1);
        const ShellNotificationServer::Added shown = shell.added.first();
        QCOMPARE(shown.application, QStringLiteral("io.github.verandel.Verandel"));
        QVERIFY2(QRegularExpression(QStringLiteral("^batch-[0-9A-F-]{36}$")).match(shown.id).hasMatch(), qPrintable(shown.id));
        const QString batch = shown.id.mid(6);
        QCOMPARE(shown.notification.value(QStringLiteral("title")).toString(), QStringLiteral("已整理 ~/Desktop"));
        QCOMPARE(shown.notification.value(QStringLiteral("body")).toString(), QStringLiteral("已移动 3 项。"));
        QCOMPARE(ShellNotificationServer::buttonsOf(shown.notification),
                 (QStringList{QStringLiteral("撤销 app.undo ") + batch, QStringLiteral("查看 app.view ") + batch}));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));

        // The person chooses "撤销" after the run has ended, as the shell passes it on.
        auto choose = [&] {
            QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("io.github.verandel.Verandel"),
                                                               QStringLiteral("/io/github/verandel/Verandel"),
                                                               QStringLiteral("org.freedesktop.Application"),
                                                               QStringLiteral("ActivateAction"));
            call.setArguments({QStringLiteral("undo"), QVariantList{QVariant::fromValue(QDBusVariant(batch))}, QVariantMap{}});
            const QDBusMessage reply = bus.call(call, QDBus::Block, processTimeout);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        };
        choose();
        QVERIFY(QTest::qWaitFor([&] { return shell.added.size() == 2; }, processTimeout));
        const ShellNotificationServer::Added undone = shell.added.at(1);
        QCOMPARE(undone.id, shown.id);
        QCOMPARE(undone.notification.value(QStringLiteral("title")).toString(), QStringLiteral("已撤销整理 ~/Desktop"));
        QCOMPARE(undone.notification.value(QStringLiteral("body")).toString(), QStringLiteral("已恢复 3 项。"));
        QVERIFY(ShellNotificationServer::buttonsOf(undone.notification).isEmpty());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/桌面分类")));

        // Chosen again, from a notification the shell still shows.
        choose();
        QVERIFY(QTest::qWaitFor([&] { return shell.added.size() == 3; }, processTimeout));
        QCOMPARE(shell.added.at(2).notification.value(QStringLiteral("body")).toString(),
                 QStringLiteral("这次整理已经撤销过了，没有移动任何项目。"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/report.pdf")));

        // A batch the journal does not hold is named as such.
        const QString unknown = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        {
            QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("io.github.verandel.Verandel"),
                                                               QStringLiteral("/io/github/verandel/Verandel"),
                                                               QStringLiteral("org.freedesktop.Application"),
                                                               QStringLiteral("ActivateAction"));
            call.setArguments({QStringLiteral("undo"), QVariantList{QVariant::fromValue(QDBusVariant(unknown))}, QVariantMap{}});
            const QDBusMessage reply = bus.call(call, QDBus::Block, processTimeout);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
        }
        QVERIFY(QTest::qWaitFor([&] { return shell.added.size() == 4; }, processTimeout));
        QCOMPARE(shell.added.at(3).notification.value(QStringLiteral("title")).toString(), QStringLiteral("无法撤销整理"));
        QVERIFY2(shell.added.at(3).notification.value(QStringLiteral("body")).toString().startsWith(QStringLiteral("整理记录里没有这一批")),
                 qPrintable(shell.added.at(3).notification.value(QStringLiteral("body")).toString()));

        // Anything else is refused and does nothing.
        QDBusMessage wrong = QDBusMessage::createMethodCall(QStringLiteral("io.github.verandel.Verandel"),
                                                            QStringLiteral("/io/github/verandel/Verandel"),
                                                            QStringLiteral("org.freedesktop.Application"),
                                                            QStringLiteral("ActivateAction"));
        wrong.setArguments({QStringLiteral("undo"), QVariantList{QStringLiteral("../../etc")}, QVariantMap{}});
        QCOMPARE(bus.call(wrong, QDBus::Block, processTimeout).type(), QDBusMessage::ErrorMessage);

        // With nothing left to do and no window, the program the bus started ends.
        QVERIFY(QTest::qWaitFor([&] {
            return !bus.interface()->isServiceRegistered(QStringLiteral("io.github.verandel.Verandel")).value();
        }, processTimeout));
    }

    // Another program asks for the undo of one batch over and over: the
    // requests that come while it runs join it, and are answered by its one
    // notification, not by one each.
    void repeatedUndoRequestsJoinTheUndoThatRuns()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("notifications"));
        ShellNotificationServer shell;
        QVERIFY(bus.registerObject(QStringLiteral("/org/gtk/Notifications"), &shell, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.gtk.Notifications")));
        const auto gone = qScopeGuard([&] {
            bus.unregisterService(QStringLiteral("org.gtk.Notifications"));
            bus.unregisterObject(QStringLiteral("/org/gtk/Notifications"));
        });
        // Enough entries that the undo takes a while.
        const QString folder = makeFolder();
        for (int i = 0; i < 2000; ++i) {
            QFile file(folder + QStringLiteral("/note %1.txt").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(finished(run));
        QCOMPARE(shell.added.size(), 1);
        const QString batch = shell.added.first().id.mid(6);

        constexpr int requests = 20;
        QList<QDBusPendingCall> calls;
        for (int i = 0; i < requests; ++i) {
            QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("io.github.verandel.Verandel"),
                                                               QStringLiteral("/io/github/verandel/Verandel"),
                                                               QStringLiteral("org.freedesktop.Application"),
                                                               QStringLiteral("ActivateAction"));
            call.setArguments({QStringLiteral("undo"), QVariantList{QVariant::fromValue(QDBusVariant(batch))}, QVariantMap{}});
            calls << bus.asyncCall(call, processTimeout);
        }
        for (QDBusPendingCall& call : calls) {
            call.waitForFinished();
            QVERIFY2(!call.isError(), qPrintable(call.error().message()));
        }
        // With nothing left to do, the program the bus started ends.
        QVERIFY(QTest::qWaitFor([&] {
            return !bus.interface()->isServiceRegistered(QStringLiteral("io.github.verandel.Verandel")).value();
        }, processTimeout));
        const qsizetype outcomes = shell.added.size() - 1;
        QVERIFY2(outcomes >= 1 && outcomes < requests, qPrintable(QString::number(outcomes)));
        QCOMPARE(shell.added.at(1).notification.value(QStringLiteral("body")).toString(), QStringLiteral("已恢复 2003 项。"));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/note 1999.txt")));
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

    // A service that leaves the bus while the run waits takes its
    // notification along: the run ends at once, not after the full wait, and
    // withdraws nothing. The stand-in that leaves serves the notification on
    // a connection of its own; where another takes the name over, a
    // withdrawal sent to the name would reach that one.
    void serviceThatLeavesEndsTheWait_data()
    {
        QTest::addColumn<QString>("leaving");
        QTest::newRow("gives up its name") << "gives up its name";
        QTest::newRow("leaves the bus") << "leaves the bus";
        QTest::newRow("is replaced by another") << "is replaced by another";
    }

    void serviceThatLeavesEndsTheWait()
    {
        QFETCH(QString, leaving);
        const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
        QDBusConnection bus = QDBusConnection::connectToBus(address_, QStringLiteral("notifications"));
        QVERIFY(bus.unregisterService(serviceName));
        const auto back = qScopeGuard([&] { bus.registerService(serviceName); });
        NotificationServer standIn;
        {
            QDBusConnection own = QDBusConnection::connectToBus(address_, QStringLiteral("leaving"));
            QVERIFY(own.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &standIn,
                                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
            QCOMPARE(own.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                                      QDBusConnectionInterface::AllowReplacement).value(),
                     QDBusConnectionInterface::ServiceRegistered);
        }
        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_);
        QVERIFY(QTest::qWaitFor([&] { return standIn.calls.size() == 1; }, processTimeout));
        QCOMPARE(standIn.calls.first().actions.first(), QStringLiteral("undo"));
        QVERIFY(run.state() == QProcess::Running);

        if (leaving == QLatin1String("gives up its name")) {
            QVERIFY(QDBusConnection(QStringLiteral("leaving")).unregisterService(serviceName));
        } else if (leaving == QLatin1String("leaves the bus")) {
            QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        } else {
            QCOMPARE(bus.interface()->registerService(serviceName, QDBusConnectionInterface::ReplaceExistingService).value(),
                     QDBusConnectionInterface::ServiceRegistered);
        }
        // Well under the fifteen minutes a notification is waited on.
        QVERIFY(finished(run));
        QDBusConnection::disconnectFromBus(QStringLiteral("leaving"));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(standIn.closed.isEmpty());
        QVERIFY(server_.closed.isEmpty());
        QVERIFY(server_.calls.isEmpty());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/桌面分类/文档/report.pdf")));
    }

    // With --json, the whole document is on standard output while the run
    // still waits on its notification, and the run ends as it would without.
    void jsonIsWrittenBeforeTheWait()
    {
        const QString folder = makeFolder();
        QProcess run;
        startApply(run, folder, address_, {QStringLiteral("--json")});
        QVERIFY(QTest::qWaitFor([&] { return server_.calls.size() == 1; }, processTimeout));
        QByteArray output;
        QJsonObject document;
        QVERIFY(QTest::qWaitFor([&] {
            output += run.readAllStandardOutput();
            document = QJsonDocument::fromJson(output).object();
            return !document.isEmpty();
        }, processTimeout));
        QVERIFY(run.state() == QProcess::Running);
        QCOMPARE(document.value(QStringLiteral("moved")).toInt(), 3);
        QCOMPARE(document.value(QStringLiteral("items")).toArray().size(), 3);
        emit server_.NotificationClosed(41, 2);
        QVERIFY(finished(run));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(run.readAllStandardOutput().isEmpty());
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
        // The service's own reason is in the log, the person's words after it.
        const QString refused = QStringLiteral("verandel.desktop: the notification service refused a notification: notifications are off\n"
                                               "verandel: 警告：没有发出桌面通知：通知服务没有接受它。\n");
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
