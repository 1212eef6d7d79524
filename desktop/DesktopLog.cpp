/*
 * Defines the logging category that failed desktop notification calls are reported under.
 */
#include "DesktopLog.hpp"

namespace verandel {

Q_LOGGING_CATEGORY(desktopLog, "verandel.desktop")

} // namespace verandel
