/*
 * Defines windowLog() once, so that its callers share one category.
 */
#include "WindowLog.hpp"

namespace verandel {

Q_LOGGING_CATEGORY(windowLog, "verandel.window")

} // namespace verandel
