#pragma once

// The program's own end of the session bus, org.freedesktop.Application,
// served by a test under the application id where it only looks at what
// reaches the program: the actions asked for and the folders opened.

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// The program's application end, served by the test in place of the program
// where a test only looks at what reaches it.
class ApplicationStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    QStringList actions; // "action parameter"
    QStringList opened;  // the URLs of every Open

public slots:
    void Activate(const QVariantMap&) {}
    void Open(const QStringList& uris, const QString&, const QVariantMap&) { opened << uris; }
    void ActivateAction(const QString& action, const QVariantList& parameter, const QVariantMap&)
    {
        actions << action + QLatin1Char(' ') + (parameter.isEmpty() ? QString() : parameter.front().toString());
    }
};
