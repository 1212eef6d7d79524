#pragma once

// The window's log: the errors it drops on purpose, where the person sees the
// work go on without them (a follow-up scan, a file manager that did not answer)
// ("verandel.window" in QT_LOGGING_RULES).

#include <QLoggingCategory>

namespace verandel {

Q_DECLARE_LOGGING_CATEGORY(windowLog)

} // namespace verandel
