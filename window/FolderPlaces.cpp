#include "FolderPlaces.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

namespace verandel::FolderPlaces {

QVariantList existing()
{
    struct Place {
        QStandardPaths::StandardLocation location;
        const char* name;
        const char* symbol;
    };
    // The names are the program's own rather than the folders': a desktop
    // whose folder is called "Desktop" still shows as 桌面 in Chinese.
    static constexpr Place places[] = {
        {QStandardPaths::HomeLocation, QT_TRANSLATE_NOOP("FolderPlaces", "主文件夹"), "house"},
        {QStandardPaths::DesktopLocation, QT_TRANSLATE_NOOP("FolderPlaces", "桌面"), "menubar.dock.rectangle"},
        {QStandardPaths::DocumentsLocation, QT_TRANSLATE_NOOP("FolderPlaces", "文档"), "doc"},
        {QStandardPaths::DownloadLocation, QT_TRANSLATE_NOOP("FolderPlaces", "下载"), "arrow.down.circle"},
    };
    QVariantList existing;
    QStringList paths;
    for (const Place& place : places) {
        const QString path = QDir::cleanPath(QStandardPaths::writableLocation(place.location));
        // Without a folder of its own a place is often the home folder (the
        // user-dirs setting for a desktop that has none); it shows once.
        if (path.isEmpty() || paths.contains(path) || !QFileInfo(path).isDir())
            continue;
        paths << path;
        existing << QVariantMap{
            {QStringLiteral("name"), QCoreApplication::translate("FolderPlaces", place.name)},
            {QStringLiteral("url"), QUrl::fromLocalFile(path)},
            {QStringLiteral("symbol"), QString::fromLatin1(place.symbol)},
        };
    }
    return existing;
}

} // namespace verandel::FolderPlaces
