/*
 * Converts frequencies and rules to their key texts and back, and brings folder paths to one
 * spelling; the reverse lookups try the forward functions on each value, so both directions agree.
 */
#include "Schedule.hpp"

namespace verandel {

std::string_view frequencyKey(ScheduleFrequency frequency)
{
    switch (frequency) {
    // Leaves for the return below, which also serves a value without a case.
    case ScheduleFrequency::daily: break;
    case ScheduleFrequency::weekly: return "weekly";
    case ScheduleFrequency::whenSettled: return "watch";
    }
    return "daily";
}

std::optional<ScheduleFrequency> frequencyNamed(std::string_view key)
{
    for (const ScheduleFrequency frequency : {ScheduleFrequency::daily, ScheduleFrequency::weekly, ScheduleFrequency::whenSettled}) {
        if (frequencyKey(frequency) == key)
            return frequency;
    }
    return std::nullopt;
}

std::string_view ruleArgument(FolderRule rule)
{
    return rule == FolderRule::month ? "month" : "kind";
}

std::optional<FolderRule> ruleFromArgument(std::string_view key)
{
    for (const FolderRule rule : FolderRule::allCases()) {
        if (ruleArgument(rule) == key)
            return rule;
    }
    return std::nullopt;
}

std::filesystem::path scheduledFolder(const std::filesystem::path& folder)
{
    std::filesystem::path normal = folder.lexically_normal();
    // The root has no filename either and stays as it is. Only the text is worked on, so links are
    // not resolved.
    if (!normal.has_filename() && normal != normal.root_path())
        normal = normal.parent_path(); // "/a/b/" names the folder "/a/b"
    return normal;
}

} // namespace verandel
