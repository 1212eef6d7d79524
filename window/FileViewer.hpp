#pragma once

#include <QString>
#include <QUrl>

class QObject;

namespace verandel::FileViewer {

// Shows a folder in the desktop's file manager.
void openFolder(const QUrl& folder);

// The URL of the entry `name` inside `folder`. The root folder joins as
// "/name": "//name" would read as a host in a URL.
QUrl entryUrl(const QUrl& folder, const QString& name);

// Asks the file manager, over D-Bus (org.freedesktop.FileManager1), to show
// `entry` selected; when no file manager answers, opens `folder` instead. The
// pending call lives as long as `context`.
void revealEntry(const QUrl& entry, const QUrl& folder, QObject* context);

} // namespace verandel::FileViewer
