/*
 * Carries notices to the desktop over the session bus. The constructor connects and builds one
 * proxy, through which the later calls go. The id that show() returns is what a later show() takes
 * to replace that notification, or withdraw() to close it.
 */
#include "FreedesktopNotifications.hpp"

#include "ApplicationId.hpp"
#include "Wording.hpp"

#include <QDBusReply>
#include <QVariantMap>

namespace verandel::Desktop {
namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

FreedesktopNotifications::FreedesktopNotifications()
    : bus_(QDBusConnection::sessionBus()), server_(service, path, interface, bus_)
{
}

FreedesktopNotifications::Reach FreedesktopNotifications::reach() const
{
    // Asked first, because without a connection the proxy is invalid too and the answer would be
    // noService.
    if (!bus_.isConnected())
        return Reach::noSessionBus;
    if (!server_.isValid())
        return Reach::noService;
    return Reach::reachable;
}

bool FreedesktopNotifications::offersActions()
{
    const QDBusReply<QStringList> capabilities = server_.call(QStringLiteral("GetCapabilities"));
    return capabilities.isValid() && capabilities.value().contains(QStringLiteral("actions"));
}

std::optional<uint> FreedesktopNotifications::show(uint replaces, const Notice& notice)
{
    // The service expects a flat list of key and label in turn, so two actions make four strings.
    QStringList actions;
    for (const QString& action : notice.actions)
        actions << action << actionLabel(action);
    const QVariantMap hints{{QStringLiteral("desktop-entry"), applicationId}};
    // The -1 leaves the display time to the service.
    const QDBusReply<uint> id = server_.call(QStringLiteral("Notify"), Wording::applicationName(), replaces, applicationId,
                                             notice.title, notice.body, actions, hints, int(-1));
    if (!id.isValid())
        return std::nullopt;
    return id.value();
}

void FreedesktopNotifications::withdraw(uint id)
{
    server_.call(QStringLiteral("CloseNotification"), id);
}

} // namespace verandel::Desktop
