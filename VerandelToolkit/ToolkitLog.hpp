#pragma once

// The toolkit's log: artwork that could not be drawn, shown blank
// ("verandel.toolkit" in QT_LOGGING_RULES).

#include <QLoggingCategory>

namespace verandel {

Q_DECLARE_LOGGING_CATEGORY(toolkitLog)

} // namespace verandel
