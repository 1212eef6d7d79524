#include "Folders.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace verandel::Folders {

std::filesystem::path journal()
{
    return QFile::encodeName(platform::applicationSupportFolder() + QStringLiteral("/Verandel/History")).toStdString();
}

QUrl fromArgument(const QString& argument, const QString& workingDirectory)
{
    // What a file manager passes is a path or a URL; "~" is the shell's, but a
    // service or a script may hand it over unexpanded.
    QString text = argument;
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        text = QDir::homePath() + text.mid(1);
    if (text.startsWith(QLatin1String("file:")) || text.contains(QLatin1String("://")))
        return QUrl(text);
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(text)));
}

std::optional<QString> refusal(const QUrl& url)
{
    if (!url.isLocalFile())
        return QCoreApplication::translate("Wording", "所选位置不是本地文件夹：%1").arg(url.toDisplayString());
    return std::nullopt;
}

QUrl above(const QUrl& folder)
{
    QDir above(folder.toLocalFile());
    above.cdUp();
    return QUrl::fromLocalFile(above.absolutePath());
}

std::filesystem::path localPath(const QUrl& url)
{
    return QFile::encodeName(url.toLocalFile()).toStdString();
}

} // namespace verandel::Folders
