#include "PortalFolderChooser.hpp"

#include "WindowLog.hpp"
#include "WindowTexts.hpp"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QWindow>

namespace verandel {
namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString fileChooserInterface = QStringLiteral("org.freedesktop.portal.FileChooser");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Where the portal puts the request for `token`: the caller's unique name
// without its colon and with its dots as underscores, then the token.
QString requestPathFor(const QString& uniqueName, const QString& token)
{
    QString sender = uniqueName;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QStringList stringsOf(const QVariant& value)
{
    if (value.canConvert<QDBusArgument>()) {
        QStringList strings;
        qvariant_cast<QDBusArgument>(value) >> strings;
        return strings;
    }
    return value.toStringList();
}

} // namespace

bool PortalFolderChooser::open(const QUrl& folder, const QString& parentWindow)
{
    // Native dialogs turned off (the tests of the window, the screenshots)
    // keep the chooser inside the window; the portal's is a native one too.
    if (failed_ || QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    close();

    const QString token = QStringLiteral("verandel_%1_%2").arg(++requestCount_).arg(QRandomGenerator::global()->generate());
    // Listening before the call: the answer may come before the call returns.
    if (!listen(requestPathFor(bus.baseService(), token)))
        return false;

    QByteArray currentFolder = QFile::encodeName(QDir::cleanPath(folder.toLocalFile()));
    currentFolder.append('\0');
    const QVariantMap options{
        {QStringLiteral("handle_token"), token},
        {QStringLiteral("accept_label"), WindowTexts::choose()},
        {QStringLiteral("modal"), true},
        {QStringLiteral("directory"), true},
        {QStringLiteral("current_folder"), currentFolder},
    };
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, fileChooserInterface, QStringLiteral("OpenFile"));
    call << parentWindow << WindowTexts::chooseFolder() << options;

    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    const quint64 request = requestCount_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (request != requestCount_ || requestPath_.isEmpty()) {
            // Closed while the call was on its way: its dialog goes too.
            if (!reply.isError())
                QDBusConnection::sessionBus().send(QDBusMessage::createMethodCall(
                    portalService, reply.value().path(), requestInterface, QStringLiteral("Close")));
            return;
        }
        if (reply.isError()) {
            // A desktop without the portal is no error; a portal that refuses is.
            if (reply.error().type() != QDBusError::ServiceUnknown)
                qCWarning(windowLog, "the folder chooser portal refused: %s", qPrintable(reply.error().message()));
            stopListening();
            failed_ = true;
            emit unreachable();
            return;
        }
        // A portal older than the request path convention puts the request
        // elsewhere and says where.
        if (const QString path = reply.value().path(); path != requestPath_) {
            stopListening();
            listen(path);
        }
    });
    return true;
}

void PortalFolderChooser::close()
{
    if (requestPath_.isEmpty())
        return;
    QDBusConnection::sessionBus().send(
        QDBusMessage::createMethodCall(portalService, requestPath_, requestInterface, QStringLiteral("Close")));
    stopListening();
}

bool PortalFolderChooser::listen(const QString& path)
{
    if (!QDBusConnection::sessionBus().connect(portalService, path, requestInterface, QStringLiteral("Response"), this,
                                               SLOT(answered(uint, QVariantMap))))
        return false;
    requestPath_ = path;
    return true;
}

void PortalFolderChooser::stopListening()
{
    QDBusConnection::sessionBus().disconnect(portalService, requestPath_, requestInterface, QStringLiteral("Response"), this,
                                             SLOT(answered(uint, QVariantMap)));
    requestPath_.clear();
}

void PortalFolderChooser::answered(uint response, const QVariantMap& results)
{
    stopListening();
    if (response == 0) {
        const QStringList uris = stringsOf(results.value(QStringLiteral("uris")));
        if (!uris.isEmpty()) {
            emit chosen(QUrl(uris.constFirst()));
            return;
        }
    }
    // 1 is a cancel, and so is 2 ("ended some other way"): the desktop's own
    // chooser answers it when it is closed with Escape or its close button.
    if (response == 1 || response == 2)
        emit cancelled();
    else
        emit ended();
}

QString PortalFolderChooser::parentWindowIdentifier()
{
    // Under Wayland the portal needs a handle exported through xdg-foreign
    // ("wayland:<handle>"), which Qt offers no public way to make; without a
    // parent the portal still opens the dialog, only not attached to the window.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    QWindow* window = QGuiApplication::focusWindow();
    if (window == nullptr && !QGuiApplication::topLevelWindows().isEmpty())
        window = QGuiApplication::topLevelWindows().constFirst();
    if (window == nullptr)
        return {};
    return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
}

} // namespace verandel
