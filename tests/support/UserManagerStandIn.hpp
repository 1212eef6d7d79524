#pragma once

// A stand-in for the systemd user manager, served on a test's private session
// bus as org.freedesktop.systemd1: the Manager methods the program calls, the
// properties of its units, and enabling as systemd does it (a link in the unit
// folder's timers.target.wants). It records every call as "Method argument…",
// answers a chosen method with an error, and runs on a thread of its own, so
// that a test may call it and block, as the program does.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QThread>

// One change EnableUnitFiles and DisableUnitFiles report: type, file, destination.
struct StandInUnitFileChange {
    QString type;
    QString file;
    // What the link points to; empty for an unlink.
    QString destination;
};
Q_DECLARE_METATYPE(StandInUnitFileChange)

inline QDBusArgument& operator<<(QDBusArgument& argument, const StandInUnitFileChange& change)
{
    // The order of the fields is the wire format, (sss), so both operators must keep to it.
    argument.beginStructure();
    argument << change.type << change.file << change.destination;
    argument.endStructure();
    return argument;
}

inline const QDBusArgument& operator>>(const QDBusArgument& argument, StandInUnitFileChange& change)
{
    argument.beginStructure();
    argument >> change.type >> change.file >> change.destination;
    argument.endStructure();
    return argument;
}

class UserManagerStandIn : public QDBusVirtualObject {
public:
    // Serves the manager on the bus at `address`; `unitFolder` is where the
    // program writes its units, which enabling links from.
    UserManagerStandIn(const QString& address, QString unitFolder)
        : unitFolder_(std::move(unitFolder))
    {
        qDBusRegisterMetaType<StandInUnitFileChange>();
        qDBusRegisterMetaType<QList<StandInUnitFileChange>>();
        thread_.start();
        // An object can only be pushed away from the thread it lives on, so this runs on the
        // constructing thread. Without the move, the blocking call below would deadlock.
        moveToThread(&thread_);
        // Registered from its own thread, where it lives and answers.
        QMetaObject::invokeMethod(
            this,
            [this, address] {
                connection_ = QDBusConnection::connectToBus(address, QStringLiteral("user-manager-stand-in"));
                // The object comes before the service name, so whoever sees the name on the bus
                // can already call it; if the object is refused, the name is not taken. SubPath
                // brings in the calls to unit paths.
                registered_ = connection_.registerVirtualObject(QStringLiteral("/org/freedesktop/systemd1"), this,
                                                                QDBusConnection::SubPath)
                    && connection_.registerService(QStringLiteral("org.freedesktop.systemd1"));
            },
            Qt::BlockingQueuedConnection);
    }

    ~UserManagerStandIn() override
    {
        // Done while the event loop still runs: after quit() a blocking call would wait for ever.
        QMetaObject::invokeMethod(
            this,
            [this] {
                connection_.unregisterService(QStringLiteral("org.freedesktop.systemd1"));
                connection_.unregisterObject(QStringLiteral("/org/freedesktop/systemd1"), QDBusConnection::UnregisterTree);
                QDBusConnection::disconnectFromBus(QStringLiteral("user-manager-stand-in"));
            },
            Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    bool registered() const { return registered_; }

    QStringList calls() const
    {
        const QMutexLocker lock(&mutex_);
        return calls_;
    }
    // The calls that change something, without the look-ups of times.
    QStringList changes() const
    {
        QStringList changing;
        for (const QString& call : calls()) {
            if (!call.startsWith(QLatin1String("LoadUnit ")) && !call.startsWith(QLatin1String("Get ")))
                changing << call;
        }
        return changing;
    }
    // The calls of one method, each as recorded.
    QStringList callsOf(const QString& method) const
    {
        QStringList found;
        for (const QString& call : calls()) {
            if (call == method || call.startsWith(method + QLatin1Char(' ')))
                found << call;
        }
        return found;
    }
    void clearCalls()
    {
        const QMutexLocker lock(&mutex_);
        calls_.clear();
    }

    // Every later call of `method` is answered with an error; an empty name fails none.
    void failOn(const QString& method)
    {
        const QMutexLocker lock(&mutex_);
        failing_ = method;
    }

    // A property of a unit as Get answers it: "t" values as qulonglong, "i" as int, "s" as QString.
    void setUnitProperty(const QString& unit, const QString& name, const QVariant& value)
    {
        const QMutexLocker lock(&mutex_);
        // Also makes the unit known, so GetUnit finds it without a LoadUnit. The variant's type
        // goes out as it is: an int given for a "t" property is sent as "i".
        properties_[unit][name] = value;
    }

    // The units started and not stopped since.
    QSet<QString> activeUnits() const
    {
        const QMutexLocker lock(&mutex_);
        return active_;
    }

    // The object path systemd gives a unit: each byte other than a letter or a
    // digit as _XX.
    static QString unitPath(const QString& unit)
    {
        QString path = QStringLiteral("/org/freedesktop/systemd1/unit/");
        // Works on UTF-8 bytes: "tidy.timer" becomes "tidy_2etimer". The cast keeps a byte above
        // 0x7f from being written as a negative number where char is signed.
        for (const char c : unit.toUtf8()) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                path += QLatin1Char(c);
            else
                path += QStringLiteral("_%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
        }
        return path;
    }

    QString introspect(const QString&) const override { return {}; }

    // Holds the lock from start to end, so the private methods take none; QMutex is not recursive,
    // and a second lock would hang. Returning true tells QtDBus that the message is dealt with.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QMutexLocker lock(&mutex_);
        const QVariantList arguments = message.arguments();
        const QString method = message.member();
        QStringList record{method == QLatin1String("Get") ? QStringLiteral("Get") : method};
        // Enabling a.timer and b.timer with the flags false and true is recorded as
        // "EnableUnitFiles a.timer,b.timer false true".
        for (const QVariant& argument : arguments) {
            if (argument.metaType() == QMetaType::fromType<QStringList>())
                record << argument.toStringList().join(QLatin1Char(','));
            else
                record << argument.toString();
        }
        calls_ << record.join(QLatin1Char(' '));
        // A refused call is in the record but changes no unit state.
        if (!failing_.isEmpty() && method == failing_) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                                     QStringLiteral("refused by the test")));
            return true;
        }
        connection.send(answer(message, arguments));
        return true;
    }

private:
    QString unitOf(const QString& path) const
    {
        // The path is not decoded but compared with the paths of known units. Units with
        // properties are searched here because setUnitProperty leaves loaded_ alone; a path found
        // in neither map gives an empty name.
        for (auto unit = properties_.keyBegin(); unit != properties_.keyEnd(); ++unit) {
            if (unitPath(*unit) == path)
                return *unit;
        }
        return loaded_.value(path);
    }

    QDBusMessage noSuchUnit(const QDBusMessage& message, const QString& unit) const
    {
        return message.createErrorReply(QStringLiteral("org.freedesktop.systemd1.NoSuchUnit"),
                                        QStringLiteral("Unit %1 not loaded.").arg(unit));
    }

    QDBusMessage answer(const QDBusMessage& message, const QVariantList& arguments)
    {
        const QString method = message.member();
        if (method == QLatin1String("Reload"))
            return message.createReply();
        if (method == QLatin1String("EnableUnitFiles") || method == QLatin1String("DisableUnitFiles")) {
            const bool enabling = method == QLatin1String("EnableUnitFiles");
            QList<StandInUnitFileChange> changes;
            QDir(unitFolder_).mkpath(QStringLiteral("timers.target.wants"));
            for (const QString& unit : arguments.value(0).toStringList()) {
                const QString file = unitFolder_ + QLatin1Char('/') + unit;
                const QString link = unitFolder_ + QStringLiteral("/timers.target.wants/") + unit;
                if (enabling && !QFileInfo::exists(file)) {
                    return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.FileNotFound"),
                                                    QStringLiteral("Unit file %1 does not exist.").arg(unit));
                }
                if (enabling) {
                    // QFile::link does not overwrite, so an old link goes first; enabling twice
                    // reports a change both times.
                    QFile::remove(link);
                    QFile::link(file, link);
                    changes.append({QStringLiteral("symlink"), link, file});
                } else if (QFile::remove(link)) {
                    changes.append({QStringLiteral("unlink"), link, QString()});
                }
            }
            // The replies differ in shape: DisableUnitFiles gives the list alone, EnableUnitFiles
            // a boolean before it.
            if (!enabling)
                return message.createReply(QVariantList{QVariant::fromValue(changes)});
            return message.createReply(QVariantList{false, QVariant::fromValue(changes)});
        }
        if (method == QLatin1String("StartUnit") || method == QLatin1String("RestartUnit")
            || method == QLatin1String("StopUnit")) {
            // Takes effect at once and for any name, with no check for a unit file. Job paths are
            // numbered from 1, and no signal follows.
            const QString unit = arguments.value(0).toString();
            if (method == QLatin1String("StopUnit"))
                active_.remove(unit);
            else
                active_.insert(unit);
            return message.createReply(QVariantList{QVariant::fromValue(QDBusObjectPath(
                QStringLiteral("/org/freedesktop/systemd1/job/%1").arg(++jobs_)))});
        }
        if (method == QLatin1String("LoadUnit") || method == QLatin1String("GetUnit")) {
            const QString unit = arguments.value(0).toString();
            // LoadUnit accepts any name; GetUnit knows a unit after LoadUnit or setUnitProperty,
            // but not after StartUnit alone.
            if (method == QLatin1String("GetUnit") && !properties_.contains(unit) && !loaded_.values().contains(unit))
                return noSuchUnit(message, unit);
            loaded_.insert(unitPath(unit), unit);
            return message.createReply(QVariantList{QVariant::fromValue(QDBusObjectPath(unitPath(unit)))});
        }
        if (method == QLatin1String("Get")) {
            const QString unit = unitOf(message.path());
            // Get's arguments are the interface and the property. The interface is ignored, so a
            // name has one value per unit.
            const QString name = arguments.value(1).toString();
            const QVariantMap& known = properties_[unit];
            QVariant value = known.value(name);
            if (!value.isValid())
                value = defaultProperty(name);
            return message.createReply(QVariantList{QVariant::fromValue(QDBusVariant(value))});
        }
        return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), method);
    }

    // Used for what the test has not set. It does not follow active_: after StartUnit, ActiveState
    // still reads "inactive" until the test sets it. An unlisted name gives 0 as "t", not an
    // error.
    static QVariant defaultProperty(const QString& name)
    {
        if (name == QLatin1String("ActiveState"))
            return QStringLiteral("inactive");
        if (name == QLatin1String("Result"))
            return QStringLiteral("success");
        if (name == QLatin1String("ExecMainStatus"))
            return 0;
        return qulonglong(0);
    }

    QString unitFolder_;
    QThread thread_;
    QDBusConnection connection_{QString()};
    // Written on thread_ before the constructor returns, so it is read without the lock.
    bool registered_ = false;
    // Guards the members below it.
    mutable QMutex mutex_;
    QStringList calls_;
    QString failing_;
    QMap<QString, QVariantMap> properties_;
    QMap<QString, QString> loaded_; // object path → unit
    QSet<QString> active_;
    int jobs_ = 0;
};
