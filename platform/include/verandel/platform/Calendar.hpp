#pragma once

#include <optional>

namespace verandel::platform {

struct YearMonth {
    long long year = 0;
    int month = 0; // 1 to 12
};

// Gregorian year and month of a time point (seconds since the Unix epoch) in
// the current time zone (TZ honoured), or nothing when the calendar cannot say.
std::optional<YearMonth> localYearMonth(double unixSeconds);

} // namespace verandel::platform
