#pragma once

#include <QUrl>

class QObject;

namespace verandel::FileViewer {

// Shows a folder in the desktop's file manager.
void openFolder(const QUrl& folder);

// Asks the file manager, over D-Bus (org.freedesktop.FileManager1), to show
// `entry` selected; when no file manager answers, opens `folder` instead. The
// pending call lives as long as `context`.
void revealEntry(const QUrl& entry, const QUrl& folder, QObject* context);

} // namespace verandel::FileViewer
