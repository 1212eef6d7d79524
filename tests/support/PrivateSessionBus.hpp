#pragma once

// A session bus of the test's own: a dbus-daemon started for it, on which the
// test serves what a desktop would (notifications, the portal) and to which the
// program under test is pointed. Its configuration is the tests' own, so no
// service installed on this machine is activated on it. Ended with the object.

#include <QProcess>
#include <QString>
#include <QtTest>

class PrivateSessionBus {
public:
    ~PrivateSessionBus()
    {
        daemon_.kill();
        daemon_.waitForFinished();
    }

    // Starts the daemon; its address, or an empty string when it did not start.
    // What the bus starts by activation runs in `environment`.
    QString start(int timeout, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        daemon_.setProcessEnvironment(environment);
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=" VERANDEL_TEST_BUS_CONFIG), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted() || !QTest::qWaitFor([&] { return daemon_.canReadLine(); }, timeout))
            return {};
        return QString::fromUtf8(daemon_.readLine()).trimmed();
    }

private:
    QProcess daemon_;
};
