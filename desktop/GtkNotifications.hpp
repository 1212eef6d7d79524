#pragma once

// GNOME Shell's notification service, org.gtk.Notifications. A notification
// there belongs to the application by its id, and its buttons name the
// application's actions: when one is chosen the shell calls the program's
// org.freedesktop.Application.ActivateAction, starting the program if it is
// not running. So the buttons keep working after the run that sent them ended,
// for as long as the notification is shown.

#include "Notice.hpp"

#include <QDBusConnection>
#include <QString>

namespace verandel::Desktop {

class GtkNotifications {
public:
    explicit GtkNotifications(QDBusConnection bus) : bus_(std::move(bus)) {}

    // Whether the service runs on the bus.
    bool available() const;
    // Shows `notice` under `id`, replacing the one shown under it before.
    // False when the service refused it (for instance an application it does
    // not know).
    bool show(const QString& id, const Notice& notice);
    void withdraw(const QString& id);

private:
    QDBusConnection bus_;
};

// The id of the notification about one batch.
QString noticeIdOf(const QString& batch);

} // namespace verandel::Desktop
