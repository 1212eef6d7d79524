#include "ApplicationService.hpp"

#include "ApplicationId.hpp"
#include "DesktopLog.hpp"

#include "Folders.hpp"

#include <verandel/Uuid.hpp>

#include <algorithm>
#include <climits>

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
    void Open(const QStringList& uris, const QString& /*hint*/, const QVariantMap& platformData)
    {
        // Sizes first: nothing is parsed, kept or shown in proportion to a request.
        if (uris.size() > maxFolders) {
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("at most %1 folders at a time").arg(maxFolders));
            return;
        }
        QList<QUrl> folders;
        for (const QString& uri : uris) {
            if (uri.size() > maxUrlLength) {
                sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("a URL longer than a path can be"));
                return;
            }
            const QUrl url(uri, QUrl::StrictMode);
            if (Folders::refusal(url) || hasControlCharacter(url.path(QUrl::FullyDecoded))) {
                sendErrorReply(QDBusError::InvalidArgs,
                               QStringLiteral("not a local folder's URL (file:, no host, absolute, no control characters)"));
                return;
            }
            // "file://localhost/…" is the same folder as "file:///…".
            folders.append(QUrl::fromLocalFile(url.path(QUrl::FullyDecoded)));
        }
        emit service_.openRequested(folders, boundedPlatformData(platformData));
    }

    void ActivateAction(const QString& action, const QVariantList& parameter, const QVariantMap& platformData)
    {
        if (action != undoAction && action != viewAction) {
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such action: %1").arg(action.left(64)));
            return;
        }
        const std::optional<QString> batch = batchOf(parameter);
        if (!batch) {
            sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("the action takes one batch id"));
            return;
        }
        emit service_.actionRequested(action, *batch, boundedPlatformData(platformData));
    }

    void Activate(const QVariantMap& platformData) { emit service_.activated(boundedPlatformData(platformData)); }

private:
    // A window shows one folder; an Open of more takes the last.
    static constexpr qsizetype maxFolders = 16;
    // A path of PATH_MAX bytes, each percent-encoded, and "file://localhost".
    static constexpr qsizetype maxUrlLength = 3 * PATH_MAX + 32;
    static constexpr qsizetype uuidLength = 36;
    static constexpr qsizetype maxTokenLength = 1024;

    // Names with control characters exist, but no file manager or launcher
    // asks for one over the bus; a program that does is not asked why.
    static bool hasControlCharacter(const QString& path)
    {
        return std::any_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    }

    // Only what the program reads of the platform data, the activation token,
    // and only when it is of a token's size.
    static QVariantMap boundedPlatformData(const QVariantMap& platformData)
    {
        const QString key = QStringLiteral("activation-token");
        const QVariant token = platformData.value(key);
        if (token.userType() != QMetaType::QString || token.toString().size() > maxTokenLength)
            return {};
        return {{key, token}};
    }

    // The one string of the parameter, when it reads as a batch id.
    static std::optional<QString> batchOf(const QVariantList& parameter)
    {
        if (parameter.size() != 1)
            return std::nullopt;
        QVariant value = parameter.front();
        if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        if (value.userType() != QMetaType::QString)
            return std::nullopt;
        const QString text = value.toString();
        if (text.size() > uuidLength)
            return std::nullopt;
        const std::optional<Uuid> id = Uuid::parse(text.toStdString());
        if (!id)
            return std::nullopt;
        return QString::fromStdString(id->text());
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
    if (!bus.registerObject(applicationPath, endpoint_.get(), QDBusConnection::ExportAllSlots)) {
        qCWarning(desktopLog, "the window serves no requests: %s is taken on the bus", qPrintable(applicationPath));
        return Claim::noBus;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        applicationId, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::claimed;
    bus.unregisterObject(applicationPath);
    if (!reply.isValid())
        qCWarning(desktopLog, "the window serves no requests: %s", qPrintable(reply.error().message()));
    return reply.isValid() ? Claim::heldByAnother : Claim::noBus;
}

void ApplicationService::release(QDBusConnection bus)
{
    if (bus.isConnected() && bus.interface())
        bus.interface()->unregisterService(applicationId);
}

} // namespace verandel::Desktop

#include "ApplicationService.moc"
