#pragma once

// How the window and the command line write figures, dates and paths, in the
// user's locale.

#include <QDateTime>
#include <QString>

#include <chrono>

namespace verandel::Formatting {

// A count with the locale's digit grouping ("20,000"); plain under the C locale.
QString count(qint64 count);
// A byte count in decimal (SI) units.
QString byteCount(qint64 bytes);
// A short numeric date.
QString date(const QDateTime& time);
// A short numeric date and a short time.
QString dateTime(const QDateTime& time);
// A short numeric date and a time to the second: two runs of one minute apart.
QString dateTimeToTheSecond(const QDateTime& time);
// The path with the home folder at its start written as "~".
QString abbreviatingWithTilde(const QString& path);

// A span of time in words, in the largest unit that holds it exactly: "2 天",
// "36 小时", "90 分钟".
QString timeSpan(std::chrono::seconds span);

// A time point (seconds since the Unix epoch) as a local date-time.
QDateTime dateTimeFromSeconds(double unixSeconds);

} // namespace verandel::Formatting
