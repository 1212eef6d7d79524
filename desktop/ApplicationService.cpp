/*
 * Exports an object on the session bus and turns the calls it receives into Qt signals. A private
 * endpoint checks the arguments, answers bad ones with a D-Bus error, and otherwise emits the
 * matching signal on the service that owns it. Claiming exports the object and then takes the
 * name, and undoes the export when the name cannot be had.
 */
#include "ApplicationService.hpp"

#include "ApplicationId.hpp"

#include <verandel/Uuid.hpp>

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusVariant>

namespace verandel::Desktop {

// The object exported on the bus: its public slots are the interface's
// methods, and nothing else of the service is reachable from the bus.
class ApplicationEndpoint : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // The reference stays valid because the service owns the endpoint.
    explicit ApplicationEndpoint(ApplicationService& service) : service_(service) {}

public slots:
    void Activate(const QVariantMap& platformData) { emit service_.activated(platformData); }

    void Open(const QStringList& uris, const QString& /*hint*/, const QVariantMap& platformData)
    {
        // Collects every folder before emitting, so one bad URI refuses the whole call and no part
        // of the list is acted on.
        QList<QUrl> folders;
        for (const QString& uri : uris) {
            const QUrl url(uri, QUrl::StrictMode);
            if (!url.isValid() || !url.isLocalFile()) {
                // Sending the error marks the call as answered, so no ordinary reply follows the
                // return.
                sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("not a local file URL: %1").arg(uri));
                return;
            }
            folders.append(url);
        }
        emit service_.openRequested(folders, platformData);
    }

    void ActivateAction(const QString& action, const QVariantList& parameter, const QVariantMap& platformData)
    {
        if (action != undoAction && action != viewAction) {
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such action: %1").arg(action));
            return;
        }
        const std::optional<QString> batch = batchOf(parameter);
        if (!batch) {
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("the action takes one batch id"));
            return;
        }
        emit service_.actionRequested(action, *batch, platformData);
    }

private:
    // The one string of the parameter, when it reads as a batch id.
    static std::optional<QString> batchOf(const QVariantList& parameter)
    {
        // Both an empty parameter and one with two values are refused.
        if (parameter.size() != 1)
            return std::nullopt;
        QVariant value = parameter.front();
        // A value may arrive still wrapped in a D-Bus variant; it is unwrapped before its type is
        // checked.
        if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        if (value.userType() != QMetaType::QString)
            return std::nullopt;
        const QString text = value.toString();
        // Parsing serves only as a check of shape: the caller's own text is passed on, with its
        // letter case unchanged.
        if (!Uuid::parse(text.toStdString()))
            return std::nullopt;
        return text;
    }

    ApplicationService& service_;
};

ApplicationService::ApplicationService(QObject* parent)
    : QObject(parent), endpoint_(std::make_unique<ApplicationEndpoint>(*this))
{
}

// Defined here because unique_ptr needs the complete ApplicationEndpoint to delete it, and the
// header only declares that class.
ApplicationService::~ApplicationService() = default;

ApplicationService::Claim ApplicationService::claim(QDBusConnection bus)
{
    if (!bus.isConnected() || !bus.interface())
        return Claim::noBus;
    // The object first: a request may come the moment the name is ours.
    if (!bus.registerObject(applicationPath, endpoint_.get(), QDBusConnection::ExportAllSlots))
        return Claim::noBus;
    // Without queueing, a taken name is reported at once instead of being handed over later;
    // without replacement, no later instance can take it from this one.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        applicationId, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::claimed;
    // An instance without the name must not keep answering at the path. A valid reply here means
    // that the name has another owner, an invalid one that the bus gave no usable answer.
    bus.unregisterObject(applicationPath);
    return reply.isValid() ? Claim::heldByAnother : Claim::noBus;
}

void ApplicationService::release(QDBusConnection bus)
{
    if (bus.isConnected() && bus.interface())
        bus.interface()->unregisterService(applicationId);
}

} // namespace verandel::Desktop

#include "ApplicationService.moc"
