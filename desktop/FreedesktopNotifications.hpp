#pragma once

// The freedesktop notification service, org.freedesktop.Notifications, which
// every desktop offers. Its buttons answer only to the process that sent the
// notification (a signal on the bus), so a sender that stops listening
// withdraws what it sent.

#include "Notice.hpp"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QStringList>

#include <optional>

namespace verandel::Desktop {

class FreedesktopNotifications {
public:
    enum class Reach { reachable, noSessionBus, noService };

    FreedesktopNotifications();

    Reach reach() const;
    bool offersActions();
    // The notification's id, or nothing when the service refused it. A
    // non-zero `replaces` puts it in the place of that one. The body goes as
    // markup to a service that reads it so ("body-markup"), its text escaped.
    std::optional<uint> show(uint replaces, const Notice& notice);
    void withdraw(uint id);

    QDBusConnection& bus() { return bus_; }

private:
    // What the service says it can do, asked once.
    const QStringList& capabilities();

    QDBusConnection bus_;
    QDBusInterface server_;
    std::optional<QStringList> capabilities_;
};

} // namespace verandel::Desktop
