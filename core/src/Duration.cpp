/*
 * Converts between a span of time and a short text, one positive whole count and a unit letter.
 * Parser and writer share one unit table, so a positive span written here reads back unchanged,
 * though its "s" form needs parseDurationWithSeconds.
 */
#include <verandel/Duration.hpp>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

namespace verandel {
namespace {

struct Unit {
    char letter;
    int64_t seconds;
};

// Largest first, so that writing a span back picks the largest exact unit.
constexpr std::array units{Unit{'w', 7 * 86400}, Unit{'d', 86400}, Unit{'h', 3600}, Unit{'m', 60}};
constexpr Unit second{'s', 1};

std::optional<std::chrono::seconds> parsed(std::string_view text, bool withSeconds)
{
    // Two characters at least, so digits is never empty when front() reads it.
    if (text.size() < 2)
        return std::nullopt;
    const char letter = text.back();
    const std::string_view digits = text.substr(0, text.size() - 1);
    if (digits.front() < '0' || digits.front() > '9')
        return std::nullopt; // no sign, no space
    int64_t count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // from_chars stops at the first non-digit: "1h30m" leaves "1h30" here and is refused at the
    // "h".
    if (error != std::errc{} || end != digits.data() + digits.size() || count <= 0)
        return std::nullopt;
    if (withSeconds && letter == second.letter)
        return std::chrono::seconds(count);
    for (const Unit& unit : units) {
        if (unit.letter != letter)
            continue;
        // Divided beforehand because the signed product could overflow.
        if (count > std::numeric_limits<int64_t>::max() / unit.seconds)
            return std::nullopt;
        return std::chrono::seconds(count * unit.seconds);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::chrono::seconds> parseDuration(std::string_view text)
{
    return parsed(text, false);
}

std::optional<std::chrono::seconds> parseDurationWithSeconds(std::string_view text)
{
    return parsed(text, true);
}

std::string durationText(std::chrono::seconds span)
{
    const int64_t seconds = span.count();
    for (const Unit& unit : units) {
        // Zero divides by every unit and would become "0w"; it falls through to "0s". 5400 is no
        // whole number of hours, so it gives "90m".
        if (seconds != 0 && seconds % unit.seconds == 0)
            return std::to_string(seconds / unit.seconds) + unit.letter;
    }
    return std::to_string(seconds) + second.letter;
}

} // namespace verandel
