/*
 * Defines the logging category that commandLineLog() hands to Qt's logging macros.
 */
#include "CommandLineLog.hpp"

namespace verandel {

Q_LOGGING_CATEGORY(commandLineLog, "verandel.cli")

} // namespace verandel
