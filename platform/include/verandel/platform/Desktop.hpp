#pragma once

// Desktop services for the window: user folders and formatting.

#include <QDateTime>
#include <QString>

namespace verandel::platform {

// The user's desktop folder (XDG user directory).
QString desktopFolder();
// The per-user application data folder, normally ~/.local/share.
QString applicationSupportFolder();

// A byte count in decimal (SI) units, in the user's locale.
QString formattedByteCount(qint64 bytes);
// A short numeric date in the user's locale.
QString formattedDate(const QDateTime& time);
// A short numeric date and a short time in the user's locale.
QString formattedDateTime(const QDateTime& time);
// The path with the home folder at its start written as "~".
QString abbreviatingWithTilde(const QString& path);

// A time point (seconds since the Unix epoch) as a local date-time.
QDateTime dateTimeFromSeconds(double unixSeconds);

} // namespace verandel::platform
