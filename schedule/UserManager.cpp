/*
 * Drives the systemd user manager with blocking D-Bus messages. Manager methods go through call()
 * and unit properties through property(); both pass any answer that is not a reply message to
 * refused(), which throws, so code after either may count on a reply. timer() and service() first
 * turn a unit's name into an object path with unitPath() and then read one property per round
 * trip, so their fields are not one atomic snapshot. The object keeps only its connection, and
 * nothing is remembered between calls.
 */
#include "UserManager.hpp"

#include <verandel/platform/ProblemError.hpp>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <limits>

namespace verandel {
namespace {

const QString managerService = QStringLiteral("org.freedesktop.systemd1");
const QString managerPath = QStringLiteral("/org/freedesktop/systemd1");
const QString managerInterface = QStringLiteral("org.freedesktop.systemd1.Manager");
const QString noSuchUnit = QStringLiteral("org.freedesktop.systemd1.NoSuchUnit");
// A local manager answers at once; one that takes longer than this is stuck.
constexpr int callTimeout = 25000;

[[noreturn]] void refused(const QString& method, const QDBusMessage& reply)
{
    // The D-Bus error name comes first and ends at ": ". stop() relies on this shape to recognise
    // one error, so a change here must be made there too.
    const std::string detail = (reply.errorName() + QStringLiteral(": ") + reply.errorMessage()).toStdString();
    Problem problem{ProblemCode::userManagerFailed};
    problem.field = method.toStdString();
    problem.detail = detail;
    throw ProblemError("systemd 用户管理器未能完成 " + problem.field + "：" + detail, problem);
}

// The manager counts microseconds from the Unix epoch, as system_clock does, so no offset is
// needed: 1715342400000000 is 2024-05-10 12:00 UTC. A variant that is no number converts to 0 and
// so gives nullopt as well.
std::optional<std::chrono::system_clock::time_point> timeOf(const QVariant& microseconds)
{
    const qulonglong value = microseconds.toULongLong();
    // 0 is never, and the largest value infinity: neither is a time.
    if (value == 0 || value == std::numeric_limits<qulonglong>::max())
        return std::nullopt;
    return std::chrono::system_clock::time_point(std::chrono::microseconds(value));
}

} // namespace

UserManager::UserManager(QDBusConnection bus) : bus_(std::move(bus)) {}

UserManager UserManager::onSessionBus()
{
    return UserManager(QDBusConnection::sessionBus());
}

bool UserManager::answers() const
{
    // The order matters: interface() is null without a connection, so it is tested before it is
    // used.
    return bus_.isConnected() && bus_.interface() != nullptr && bus_.interface()->isServiceRegistered(managerService).value();
}

QDBusMessage UserManager::call(const QString& method, const QVariantList& arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(managerService, managerPath, managerInterface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = bus_.call(message, QDBus::Block, callTimeout);
    // A timeout or a lost connection also arrives here, as an error message, not as an exception.
    if (reply.type() != QDBusMessage::ReplyMessage)
        refused(method, reply);
    return reply;
}

void UserManager::reload() const
{
    call(QStringLiteral("Reload"), {});
}

void UserManager::enable(const std::string& unit) const
{
    // Not for this boot only, and replacing a link left by an older version of the unit.
    call(QStringLiteral("EnableUnitFiles"), {QStringList{QString::fromStdString(unit)}, false, true});
}

void UserManager::disable(const std::string& unit) const
{
    // The false is the runtime flag, matching enable(): the lasting links are removed, not those
    // for this boot.
    call(QStringLiteral("DisableUnitFiles"), {QStringList{QString::fromStdString(unit)}, false});
}

void UserManager::start(const std::string& unit) const
{
    // "replace" lets this job take the place of a conflicting one already queued. The reply comes
    // once the job is queued, so the unit may still be starting when this returns.
    call(QStringLiteral("StartUnit"), {QString::fromStdString(unit), QStringLiteral("replace")});
}

void UserManager::stop(const std::string& unit) const
{
    try {
        call(QStringLiteral("StopUnit"), {QString::fromStdString(unit), QStringLiteral("replace")});
    } catch (const ProblemError& error) {
        // The colon closes the error name, so a longer name with the same beginning does not
        // match. Every other refusal is thrown on.
        if (error.problem().detail.starts_with(noSuchUnit.toStdString() + ":"))
            return;
        throw;
    }
}

void UserManager::restart(const std::string& unit) const
{
    call(QStringLiteral("RestartUnit"), {QString::fromStdString(unit), QStringLiteral("replace")});
}

QString UserManager::unitPath(const std::string& unit) const
{
    // LoadUnit, unlike GetUnit, also answers for a unit that is not in memory yet.
    const QDBusMessage reply = call(QStringLiteral("LoadUnit"), {QString::fromStdString(unit)});
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

QVariant UserManager::property(const QString& path, const QString& interface, const QString& name) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(managerService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                          QStringLiteral("Get"));
    message.setArguments({interface, name});
    const QDBusMessage reply = bus_.call(message, QDBus::Block, callTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage)
        refused(QStringLiteral("Get ") + name, reply);
    // Properties.Get wraps its value in a D-Bus variant, which has to be opened before the caller
    // can convert it.
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

TimerState UserManager::timer(const std::string& unit) const
{
    const QString path = unitPath(unit);
    const QString timerInterface = QStringLiteral("org.freedesktop.systemd1.Timer");
    return {timeOf(property(path, timerInterface, QStringLiteral("NextElapseUSecRealtime"))),
            timeOf(property(path, timerInterface, QStringLiteral("LastTriggerUSec")))};
}

ServiceState UserManager::service(const std::string& unit) const
{
    const QString path = unitPath(unit);
    const QString serviceInterface = QStringLiteral("org.freedesktop.systemd1.Service");
    ServiceState state;
    // ActiveState belongs to the interface common to all units; the other fields are read from the
    // service's own.
    state.activeState = property(path, QStringLiteral("org.freedesktop.systemd1.Unit"), QStringLiteral("ActiveState"))
                            .toString()
                            .toStdString();
    state.result = property(path, serviceInterface, QStringLiteral("Result")).toString().toStdString();
    state.started = timeOf(property(path, serviceInterface, QStringLiteral("ExecMainStartTimestamp")));
    state.exited = timeOf(property(path, serviceInterface, QStringLiteral("ExecMainExitTimestamp")));
    state.exitStatus = property(path, serviceInterface, QStringLiteral("ExecMainStatus")).toInt();
    return state;
}

} // namespace verandel
