#include "Formatting.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <cmath>

namespace verandel::Formatting {

QString count(qint64 count)
{
    const QLocale locale;
    // The C locale groups no digits of its own.
    return locale.language() == QLocale::C ? QString::number(count) : locale.toString(count);
}

QString byteCount(qint64 bytes)
{
    // Below a kilobyte Qt writes "1 bytes"; the unit's symbol reads the same
    // in every language, as "kB" and "MB" beside it do.
    if (bytes < 1000)
        return QStringLiteral("%1 B").arg(bytes);
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

namespace {

// The C locale's short date is "16 Dec 2026", with a month name; without a
// language of their own, dates are written the numeric international way.
bool isPlainCLocale(const QLocale& locale)
{
    return locale.language() == QLocale::C;
}

// The locale's short numeric date with the year in full: "1/4/27" could be
// any century's, and reads as a fraction.
QString shortDate(const QLocale& locale, const QDate& date)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return locale.toString(date, format);
}

// The locale's short time, with the seconds after its minutes when asked.
QString shortTime(const QLocale& locale, const QTime& time, bool seconds)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (seconds && !format.contains(QLatin1String("ss")))
        format.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return locale.toString(time, format);
}

} // namespace

QString date(const QDateTime& time)
{
    const QLocale locale;
    if (isPlainCLocale(locale))
        return time.date().toString(Qt::ISODate);
    return shortDate(locale, time.date());
}

QString dateTime(const QDateTime& time)
{
    const QLocale locale;
    if (isPlainCLocale(locale))
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return shortDate(locale, time.date()) + QLatin1Char(' ') + shortTime(locale, time.time(), false);
}

QString dateTimeToTheSecond(const QDateTime& time)
{
    const QLocale locale;
    if (isPlainCLocale(locale))
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return shortDate(locale, time.date()) + QLatin1Char(' ') + shortTime(locale, time.time(), true);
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

QString timeSpan(std::chrono::seconds span)
{
    // The largest unit that holds the span exactly.
    struct Unit {
        qint64 seconds;
        const char* text;
    };
    static constexpr Unit units[] = {{604800, QT_TRANSLATE_N_NOOP("Formatting", "%Ln 周")},
                                     {86400, QT_TRANSLATE_N_NOOP("Formatting", "%Ln 天")},
                                     {3600, QT_TRANSLATE_N_NOOP("Formatting", "%Ln 小时")},
                                     {60, QT_TRANSLATE_N_NOOP("Formatting", "%Ln 分钟")},
                                     {1, QT_TRANSLATE_N_NOOP("Formatting", "%Ln 秒")}};
    const qint64 seconds = span.count();
    for (const Unit& unit : units) {
        if (seconds % unit.seconds == 0)
            return QCoreApplication::translate("Formatting", unit.text, nullptr, static_cast<int>(seconds / unit.seconds));
    }
    return QString();
}

QDateTime dateTimeFromSeconds(double unixSeconds)
{
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(unixSeconds * 1000.0)));
}

} // namespace verandel::Formatting
