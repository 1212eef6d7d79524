#pragma once

// The systemd user manager over D-Bus: org.freedesktop.systemd1 on the session
// bus, its Manager interface at /org/freedesktop/systemd1, and the properties
// of its units. Every call blocks until the manager answers; a refusal is a
// ProblemError of code userManagerFailed that names the call.

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <optional>
#include <string>

namespace verandel {

// A timer as the manager has it now. A time that is absent is not set: no
// next run while the timer is stopped, no last one before its first.
struct TimerState {
    std::optional<std::chrono::system_clock::time_point> nextRun;
    std::optional<std::chrono::system_clock::time_point> lastTrigger;
};

// The last run of a service as the manager remembers it, which is only since
// the manager started.
struct ServiceState {
    std::string activeState; // "inactive", "activating", "failed", …
    std::string result;      // "success", "exit-code", …
    std::optional<std::chrono::system_clock::time_point> started;
    std::optional<std::chrono::system_clock::time_point> exited;
    int exitStatus = 0;
};

class UserManager {
public:
    explicit UserManager(QDBusConnection bus);
    // The session bus of this thread's process.
    static UserManager onSessionBus();

    // Whether a user manager is on the bus at all.
    bool answers() const;

    // Reads the unit files again, as "systemctl --user daemon-reload".
    void reload() const;
    // Enables and disables a unit file by its name, as "systemctl --user enable".
    void enable(const std::string& unit) const;
    void disable(const std::string& unit) const;
    void start(const std::string& unit) const;
    // A stop of a unit the manager has not loaded is no failure: it is stopped.
    void stop(const std::string& unit) const;
    void restart(const std::string& unit) const;

    TimerState timer(const std::string& unit) const;
    ServiceState service(const std::string& unit) const;

private:
    QDBusMessage call(const QString& method, const QVariantList& arguments) const;
    // The object path of a unit, loading it when the manager has not yet.
    QString unitPath(const std::string& unit) const;
    QVariant property(const QString& path, const QString& interface, const QString& name) const;

    QDBusConnection bus_;
};

} // namespace verandel
