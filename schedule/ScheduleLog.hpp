#pragma once

// The schedules' log: what the units and the user manager refused where the
// work goes on without it, so that a schedule that misbehaves can be traced
// ("verandel.schedule" in QT_LOGGING_RULES, the journal of a scheduled run).

#include <QLoggingCategory>

namespace verandel {

Q_DECLARE_LOGGING_CATEGORY(scheduleLog)

} // namespace verandel
