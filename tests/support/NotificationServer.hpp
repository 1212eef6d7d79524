#pragma once

// A freedesktop notification service (org.freedesktop.Notifications) written
// for the tests, to be served on a private session bus: it records every call
// as it arrives, and answers as a person would when the test emits its
// signals (ActionInvoked, NotificationClosed).

#include <QDBusContext>
#include <QDBusError>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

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
    bool readsMarkup = false; // announces "body-markup", as dunst and GNOME Shell do
    bool refuses = false; // answers Notify with an error, as a service may
    QList<Call> calls;
    QList<uint> closed; // what the sender withdrew

public slots:
    QStringList GetCapabilities()
    {
        QStringList capabilities{QStringLiteral("body")};
        if (offersActions)
            capabilities << QStringLiteral("actions");
        if (readsMarkup)
            capabilities << QStringLiteral("body-markup");
        return capabilities;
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

    void CloseNotification(uint id)
    {
        closed.append(id);
        emit NotificationClosed(id, 3);
    }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};
