#pragma once

// A folder tidied on a schedule: how often, by which rule, whether its folders
// move too, and how long an entry must have stayed unchanged to be moved. Or
// tidied as things settle: watched, and tidied once nothing in it has changed
// for a settle time, or only proposed for tidying.

#include <verandel/FolderRule.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace verandel {

// whenSettled: a watch ("verandel watch"), run by a service of its own that
// the user manager keeps running, not by a timer.
enum class ScheduleFrequency { daily, weekly, whenSettled };

// "daily", "weekly" or "watch": the name in the unit files and on the command line.
std::string_view frequencyKey(ScheduleFrequency frequency);
std::optional<ScheduleFrequency> frequencyNamed(std::string_view key);

// "kind" or "month", as the command line's --by takes it.
std::string_view ruleArgument(FolderRule rule);
std::optional<FolderRule> ruleFromArgument(std::string_view key);

// Only what has not changed for a day is moved, unless asked otherwise.
inline constexpr std::chrono::seconds defaultScheduleAge = std::chrono::hours(24);
// A watch tidies what has not changed for ten minutes: a download, a copy or a
// save is over by then.
inline constexpr std::chrono::seconds defaultSettleTime = std::chrono::minutes(10);
// The longest settle time a watch takes: a week.
inline constexpr std::chrono::seconds longestSettleTime = std::chrono::hours(7 * 24);

struct Schedule {
    std::filesystem::path folder;
    ScheduleFrequency frequency = ScheduleFrequency::daily;
    FolderRule rule = FolderRule::kind;
    bool includeFolders = false;
    std::chrono::seconds olderThan = defaultScheduleAge;
    // A watch: how long nothing must have changed before it runs (its
    // olderThan is the same), and whether it only proposes the tidying.
    std::chrono::seconds settle = defaultSettleTime;
    bool propose = false;
    // Entries whose name is taken in their category folder move too: kept
    // under a new name ("--keep-both"), or with the same content set aside
    // into "重复" ("--duplicates").
    bool keepBoth = false;
    bool duplicates = false;

    bool operator==(const Schedule&) const = default;
};

// An absolute folder as a schedule names it: "." and ".." taken out and no
// trailing "/", so that one folder always has one schedule.
std::filesystem::path scheduledFolder(const std::filesystem::path& folder);

} // namespace verandel
