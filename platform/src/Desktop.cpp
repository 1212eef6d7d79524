#include <verandel/platform/Desktop.hpp>

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <cmath>

namespace verandel::platform {

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString applicationSupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString formattedByteCount(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

QString formattedDate(const QDateTime& time)
{
    return QLocale().toString(time.date(), QLocale::ShortFormat);
}

QString formattedDateTime(const QDateTime& time)
{
    const QLocale locale;
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(time.time(), QLocale::ShortFormat);
}

QString abbreviatingWithTilde(const QString& path)
{
    const QString home = QDir::homePath();
    if (home.isEmpty() || home == QLatin1String("/"))
        return path;
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

QDateTime dateTimeFromSeconds(double unixSeconds)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(unixSeconds * 1000.0)));
}

} // namespace verandel::platform
