#include "Folders.hpp"

#include <verandel/platform/Desktop.hpp>

#include <climits>

#include <QCoreApplication>
#include <QUrl>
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
    if (text.startsWith(QLatin1String("file:")) || text.contains(QLatin1String("://"))) {
        QUrl url(text);
        // "file://localhost/…" is this machine's "file:///…".
        if (url.isLocalFile() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
            url.setHost({});
        return url;
    }
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(text)));
}

namespace {

// A local folder's URL: "file:", no host but this machine, an absolute path
// without a NUL (which would cut the path the system sees), no longer than a
// path can be.
bool isLocalFolderUrl(const QUrl& url)
{
    if (!url.isValid() || !url.isLocalFile())
        return false;
    if (!url.host().isEmpty() && url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return false;
    const QString path = url.path(QUrl::FullyDecoded);
    return path.startsWith(QLatin1Char('/')) && !path.contains(QChar(0)) && QFile::encodeName(path).size() < PATH_MAX;
}

// The URL as the refusal shows it: one line, and short, whatever was asked.
QString shownUrl(const QUrl& url)
{
    constexpr qsizetype shownLength = 200;
    QString shown = url.toDisplayString(QUrl::EncodeSpaces | QUrl::EncodeUnicode);
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar(0xFFFD);
    }
    if (shown.size() > shownLength)
        shown = shown.left(shownLength) + QChar(0x2026);
    return shown;
}

} // namespace

std::optional<QString> refusal(const QUrl& url)
{
    if (!isLocalFolderUrl(url))
        return QCoreApplication::translate("Wording", "所选位置不是本地文件夹：%1").arg(shownUrl(url));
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
