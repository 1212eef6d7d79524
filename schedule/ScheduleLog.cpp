/*
 * Holds the single definition of the category its header declares.
 */
#include "ScheduleLog.hpp"

namespace verandel {

Q_LOGGING_CATEGORY(scheduleLog, "verandel.schedule")

} // namespace verandel
