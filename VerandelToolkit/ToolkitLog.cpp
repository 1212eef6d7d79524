/*
 * Defines, once for every includer of the header, the category renderedSymbol warns through.
 */
#include "ToolkitLog.hpp"

namespace verandel {

Q_LOGGING_CATEGORY(toolkitLog, "verandel.toolkit")

} // namespace verandel
