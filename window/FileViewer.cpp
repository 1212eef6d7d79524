/*
 * Opens folders and shows single entries in the desktop's file manager. revealEntry() tries the
 * session bus first and falls back on openFolder() when there is no bus or the call ends in an
 * error. Callers get no result: a folder that no program opens leaves only a warning in the log.
 */
#include "FileViewer.hpp"

#include "WindowLog.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QStringList>

namespace verandel::FileViewer {

void openFolder(const QUrl& folder)
{
    if (!QDesktopServices::openUrl(folder))
        qCWarning(windowLog, "no program opened %s", qPrintable(folder.toDisplayString()));
}

QUrl entryUrl(const QUrl& folder, const QString& name)
{
    // fromLocalFile() takes the text as a plain path, so a "#" in a name does not start a
    // fragment.
    return QUrl::fromLocalFile(QDir(folder.toLocalFile()).filePath(name));
}

void revealEntry(const QUrl& entry, const QUrl& folder, QObject* context)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(folder);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    // The receiver expects URIs, so a space goes out as "%20".
    call << QStringList{entry.toString(QUrl::FullyEncoded)} << QString();
    // Asynchronous: a file manager that is slow to start must not freeze the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    // With `context` as parent and receiver, its destruction drops both the watcher and this
    // handler, and no folder opens afterwards.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, folder] {
        if (watcher->isError()) {
            qCWarning(windowLog, "the file manager did not show the entry, the folder opens instead: %s",
                      qPrintable(watcher->error().message()));
            openFolder(folder);
        }
        watcher->deleteLater();
    });
}

} // namespace verandel::FileViewer
