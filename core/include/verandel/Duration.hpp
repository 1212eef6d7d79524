#pragma once

// A span of time as a person writes it on the command line and in a schedule:
// a whole number and one unit, "30m", "12h", "2d" or "1w".

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace verandel {

// The span `text` names, or nothing when it is not a positive whole number
// followed by m (minutes), h (hours), d (days) or w (weeks).
std::optional<std::chrono::seconds> parseDuration(std::string_view text);

// The same, taking s (seconds) too: for a span as short as a wait may be.
std::optional<std::chrono::seconds> parseDurationWithSeconds(std::string_view text);

// The span written back in the largest unit that holds it exactly ("2d",
// "36h", "90m"); a span of no whole minute in seconds ("45s").
std::string durationText(std::chrono::seconds span);

} // namespace verandel
