#include <verandel/platform/Calendar.hpp>

#include <cmath>
#include <ctime>
#include <limits>

namespace verandel::platform {

std::optional<YearMonth> localYearMonth(double unixSeconds)
{
    if (!std::isfinite(unixSeconds))
        return std::nullopt;
    const double whole = std::floor(unixSeconds);
    if (whole < double(std::numeric_limits<time_t>::min()) || whole > double(std::numeric_limits<time_t>::max()))
        return std::nullopt;
    // localtime_r does not look at TZ again after the first call; tzset does, and
    // returns at once when TZ has not changed.
    tzset();
    const time_t seconds = static_cast<time_t>(whole);
    struct tm parts {};
    if (localtime_r(&seconds, &parts) == nullptr)
        return std::nullopt;
    return YearMonth{static_cast<long long>(parts.tm_year) + 1900, parts.tm_mon + 1};
}

} // namespace verandel::platform
