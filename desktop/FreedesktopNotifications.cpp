/*
 * Sends and closes notifications over the session bus, waiting for the service's reply to each
 * call. The service's capability list is fetched on first need and then kept; it decides whether
 * buttons can be offered and whether a body is escaped. A failed call is logged and turned into an
 * empty result for the caller.
 */
#include "FreedesktopNotifications.hpp"

#include "ApplicationId.hpp"
#include "DesktopLog.hpp"
#include "Wording.hpp"

#include <QDBusReply>
#include <QVariantMap>

namespace verandel::Desktop {
namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

// Members are built in declaration order, so bus_ must stay declared before server_, which takes
// it.
FreedesktopNotifications::FreedesktopNotifications()
    : bus_(QDBusConnection::sessionBus()), server_(service, path, interface, bus_)
{
}

FreedesktopNotifications::Reach FreedesktopNotifications::reach() const
{
    // Tested first, because without a bus the service's interface is invalid too and the two cases
    // would look alike.
    if (!bus_.isConnected())
        return Reach::noSessionBus;
    if (!server_.isValid())
        return Reach::noService;
    return Reach::reachable;
}

const QStringList& FreedesktopNotifications::capabilities()
{
    if (!capabilities_) {
        const QDBusReply<QStringList> reply = server_.call(QStringLiteral("GetCapabilities"));
        if (!reply.isValid())
            qCWarning(desktopLog, "the notification service did not say what it offers: %s", qPrintable(reply.error().message()));
        // A failed call is stored as an empty list, so it is not repeated: this object then offers
        // no buttons and sends bodies unescaped.
        capabilities_ = reply.isValid() ? reply.value() : QStringList();
    }
    return *capabilities_;
}

bool FreedesktopNotifications::offersActions()
{
    return capabilities().contains(QStringLiteral("actions"));
}

std::optional<uint> FreedesktopNotifications::show(uint replaces, const Notice& notice)
{
    QStringList actions;
    // The service expects one flat list of key and label in turn, so two actions give four
    // strings.
    for (const QString& action : notice.actions)
        actions << action << actionLabel(action);
    const QVariantMap hints{{QStringLiteral("desktop-entry"), applicationId}};
    // The characters markup gives a meaning to, written as entities.
    QString body = notice.body;
    if (capabilities().contains(QStringLiteral("body-markup"))) {
        // The ampersand goes first: replaced last, it would turn the "&lt;" made from "<" into
        // "&amp;lt;".
        body.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        body.replace(QLatin1Char('<'), QLatin1String("&lt;"));
        body.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    }
    // The final -1 leaves the display time to the service.
    const QDBusReply<uint> id = server_.call(QStringLiteral("Notify"), Wording::applicationName(), replaces, applicationId,
                                             notice.title, body, actions, hints, int(-1));
    if (!id.isValid()) {
        qCWarning(desktopLog, "the notification service refused a notification: %s", qPrintable(id.error().message()));
        return std::nullopt;
    }
    return id.value();
}

void FreedesktopNotifications::withdraw(uint id)
{
    if (const QDBusMessage reply = server_.call(QStringLiteral("CloseNotification"), id); reply.type() == QDBusMessage::ErrorMessage)
        qCWarning(desktopLog, "notification %u stays: %s", id, qPrintable(reply.errorMessage()));
}

} // namespace verandel::Desktop
