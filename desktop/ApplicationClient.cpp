/*
 * Sends requests to the program's bus name and tells whether they were answered. activate, open
 * and activateAction share one blocking call, and their arguments must match the slots of
 * ApplicationEndpoint in order and type. reachable and activatable ask only the bus and start
 * nothing.
 */
#include "ApplicationClient.hpp"

#include "ApplicationId.hpp"
#include "DesktopLog.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace verandel::Desktop::ApplicationClient {
namespace {

// Long enough for the desktop to start the program for the request; a window
// that runs answers at once.
constexpr int answerTimeout = 20000;

bool call(QDBusConnection& bus, const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(applicationId, applicationPath, applicationInterface, method);
    message.setArguments(arguments);
    // The calling thread waits here. A timeout comes back as an error reply and so as false,
    // though the program may still carry the request out later.
    const QDBusMessage reply = bus.call(message, QDBus::Block, answerTimeout);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCWarning(desktopLog, "the window did not take %s: %s", qPrintable(method), qPrintable(reply.errorMessage()));
    return false;
}

} // namespace

bool reachable(QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    // An owner is enough even where no service file is installed; the activatable names are
    // fetched only when there is none.
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(applicationId);
    return (owned.isValid() && owned.value()) || activatable(bus);
}

bool activatable(QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QDBusReply<QStringList> names = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return names.isValid() && names.value().contains(applicationId);
}

QVariantMap platformData()
{
    QVariantMap data;
    // An unset variable and an empty one read alike, and neither adds a key.
    if (const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(QStringLiteral("activation-token"), token);
    if (const QString startup = qEnvironmentVariable("DESKTOP_STARTUP_ID"); !startup.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), startup);
    return data;
}

bool activate(QDBusConnection& bus)
{
    return call(bus, QStringLiteral("Activate"), {platformData()});
}

bool open(QDBusConnection& bus, const QUrl& folder)
{
    // The empty string is the hint, which Open takes second and ignores. Full encoding turns a
    // space into %20, as the strict parsing at the other end expects.
    return call(bus, QStringLiteral("Open"), {QStringList{folder.toString(QUrl::FullyEncoded)}, QString(), platformData()});
}

bool activateAction(QDBusConnection& bus, const QString& action, const QString& batch)
{
    // The list makes the batch id one variant inside an array, the form batchOf unwraps.
    return call(bus, QStringLiteral("ActivateAction"),
                {action, QVariantList{batch}, platformData()});
}

} // namespace verandel::Desktop::ApplicationClient
