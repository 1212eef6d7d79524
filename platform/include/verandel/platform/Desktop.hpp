#pragma once

// Desktop services for the window: the user's folders.

#include <QString>

namespace verandel::platform {

// The user's desktop folder (XDG user directory).
QString desktopFolder();
// The per-user application data folder, normally ~/.local/share.
QString applicationSupportFolder();

} // namespace verandel::platform
