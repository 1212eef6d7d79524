#pragma once

// The texts' log: a translation that did not load, so the program speaks its
// own language instead
// ("verandel.text" in QT_LOGGING_RULES).

#include <QLoggingCategory>

namespace verandel {

Q_DECLARE_LOGGING_CATEGORY(textLog)

} // namespace verandel
