#pragma once

// A folder tidied on a schedule: how often, by which rule, whether its folders
// move too, and how long an entry must have stayed unchanged to be moved.

#include <verandel/FolderRule.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace verandel {

enum class ScheduleFrequency { daily, weekly };

// "daily" or "weekly": the name in the unit files and on the command line.
std::string_view frequencyKey(ScheduleFrequency frequency);
std::optional<ScheduleFrequency> frequencyNamed(std::string_view key);

// "kind" or "month", as the command line's --by takes it.
std::string_view ruleArgument(FolderRule rule);
std::optional<FolderRule> ruleFromArgument(std::string_view key);

// Only what has not changed for a day is moved, unless asked otherwise.
inline constexpr std::chrono::seconds defaultScheduleAge = std::chrono::hours(24);

struct Schedule {
    std::filesystem::path folder;
    ScheduleFrequency frequency = ScheduleFrequency::daily;
    FolderRule rule = FolderRule::kind;
    bool includeFolders = false;
    std::chrono::seconds olderThan = defaultScheduleAge;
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
