#pragma once

// The program's own end of the session bus: org.freedesktop.Application at the
// path made from its application id, under that id as its bus name. The
// desktop reaches the program through it (a launcher with DBusActivatable, a
// notification's buttons), and so does a second launch, which finds the name
// taken and hands its request over instead of opening a second window.
//
// Every request is checked before it is passed on: an Open takes at most a few
// local folders' URLs (file:, no host but localhost, an absolute path without
// control characters or NUL, no longer than a path); an action must be one of
// the program's, with one batch id as its parameter; of the platform data only
// an activation token of a token's size is passed on. Anything else is
// answered with an error at once and does nothing.

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace verandel::Desktop {

class ApplicationEndpoint;

class ApplicationService : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        claimed,       // this process serves the name now
        heldByAnother, // another instance does: hand the request to it
        noBus,         // no session bus: nothing to serve, nobody to hand to
    };

    explicit ApplicationService(QObject* parent = nullptr);
    ~ApplicationService() override;

    // Exports the interface, then asks for the name without queueing for it.
    Claim claim(QDBusConnection bus);
    // Gives the name back, once nothing more is to be answered.
    void release(QDBusConnection bus);

signals:
    void activated(const QVariantMap& platformData);
    // The folders of an Open, each a local file URL.
    void openRequested(const QList<QUrl>& folders, const QVariantMap& platformData);
    // One of the program's actions on a batch, its id in canonical text
    // (checked to have the shape of an id, not to exist).
    void actionRequested(const QString& action, const QString& batch, const QVariantMap& platformData);

private:
    std::unique_ptr<ApplicationEndpoint> endpoint_;
};

} // namespace verandel::Desktop
