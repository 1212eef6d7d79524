#pragma once

// The desktop's log: what the session bus answered where a caller is told only
// yes or no (a notification refused, a window that did not take a request)
// ("verandel.desktop" in QT_LOGGING_RULES).

#include <QLoggingCategory>

namespace verandel {

Q_DECLARE_LOGGING_CATEGORY(desktopLog)

} // namespace verandel
