/*
 * Builds a notification as a map of properties and adds or removes it over D-Bus under an id the
 * caller chooses. The batch travels as the target of each button and of the default action, so no
 * state about shown notices is kept here. Failed calls are logged, and show also returns false.
 * The button labels defined here serve the freedesktop sender as well.
 */
#include "GtkNotifications.hpp"

#include "ApplicationId.hpp"
#include "DesktopLog.hpp"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>

namespace verandel::Desktop {
namespace {

const QString service = QStringLiteral("org.gtk.Notifications");
const QString path = QStringLiteral("/org/gtk/Notifications");
const QString interface = QStringLiteral("org.gtk.Notifications");

// "app.undo" with the batch as its target: the shell turns it into
// ActivateAction("undo", [batch]).
QString detailed(const QString& action)
{
    return QStringLiteral("app.") + action;
}

} // namespace

bool GtkNotifications::available() const
{
    // The bus interface is a null pointer without a connection, so both are tested before it is
    // used below.
    if (!bus_.isConnected() || !bus_.interface())
        return false;
    const QDBusReply<bool> owned = bus_.interface()->isServiceRegistered(service);
    return owned.isValid() && owned.value();
}

bool GtkNotifications::show(const QString& id, const Notice& notice)
{
    // Qt can only put a list of maps into a message once the type is registered; repeating the
    // registration does no harm.
    qDBusRegisterMetaType<QList<QVariantMap>>();
    QVariantMap content{{QStringLiteral("title"), notice.title}, {QStringLiteral("body"), notice.body}};
    QList<QVariantMap> buttons;
    for (const QString& action : notice.actions) {
        buttons.append({{QStringLiteral("label"), actionLabel(action)},
                        {QStringLiteral("action"), detailed(action)},
                        {QStringLiteral("target"), notice.batch}});
    }
    // Without actions the key is left out altogether rather than sent as an empty list.
    if (!buttons.isEmpty())
        content.insert(QStringLiteral("buttons"), QVariant::fromValue(buttons));
    // Clicking the notification itself shows the batch in the window.
    content.insert(QStringLiteral("default-action"), detailed(viewAction));
    content.insert(QStringLiteral("default-action-target"), notice.batch);

    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("AddNotification"));
    call.setArguments({applicationId, id, content});
    const QDBusMessage reply = bus_.call(call);
    // Anything but a normal reply counts as a refusal, a timeout or a lost connection included.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCWarning(desktopLog, "GNOME Shell refused a notification: %s", qPrintable(reply.errorMessage()));
    return false;
}

void GtkNotifications::withdraw(const QString& id)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("RemoveNotification"));
    call.setArguments({applicationId, id});
    if (const QDBusMessage reply = bus_.call(call); reply.type() != QDBusMessage::ReplyMessage)
        qCWarning(desktopLog, "notification %s stays: %s", qPrintable(id), qPrintable(reply.errorMessage()));
}

// The id depends on the batch alone, so "42" gives "batch-42" each time and a later notice about
// that batch replaces the earlier one.
QString noticeIdOf(const QString& batch)
{
    return QStringLiteral("batch-") + batch;
}

// An action that is neither undo nor tidy gets the view label, an unknown one included.
QString actionLabel(const QString& action)
{
    if (action == undoAction)
        return QCoreApplication::translate("CommandLine", "撤销");
    if (action == tidyAction)
        return QCoreApplication::translate("CommandLine", "整理");
    return QCoreApplication::translate("CommandLine", "查看");
}

} // namespace verandel::Desktop
