#pragma once

// Asks the program's own instance on the session bus to do something: the
// window that runs already, or, where the desktop can start it (a D-Bus
// service file names the application id), a new one started for the request.
// A second launch hands its folder to the first this way, and the command
// line's notification hands "查看" to the window.

#include <QDBusConnection>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace verandel::Desktop::ApplicationClient {

// Whether a request can reach the program: its name has an owner, or the bus
// can start one.
bool reachable(QDBusConnection& bus);

// Whether the bus can start the program for a request (it is installed with
// its D-Bus service file), whether or not one runs now.
bool activatable(QDBusConnection& bus);

// What the desktop passes on to let the answering window come to the front:
// this process's activation token (Wayland) or startup id (X11), if it has one.
QVariantMap platformData();

// org.freedesktop.Application's three calls. Each returns true once the
// program answered.
bool activate(QDBusConnection& bus);
bool open(QDBusConnection& bus, const QUrl& folder);
bool activateAction(QDBusConnection& bus, const QString& action, const QString& batch);

} // namespace verandel::Desktop::ApplicationClient
