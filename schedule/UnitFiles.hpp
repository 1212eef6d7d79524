#pragma once

// The systemd user units of one scheduled folder: a oneshot service that runs
// "verandel apply" on the folder and a timer that starts it, written side by
// side in the user's unit folder. The schedule's settings are written into
// them as X-Verandel- keys, which systemd ignores, and read back from there.

#include "Schedule.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::UnitFiles {

// $XDG_CONFIG_HOME/systemd/user (~/.config/systemd/user), where the user
// manager looks for the person's own units.
std::filesystem::path folder();

struct Names {
    std::string service;
    std::string timer;

    bool operator==(const Names&) const = default;
};

// The units of `folder` (absolute and normal): "verandel-tidy-" and its path
// escaped as "systemd-escape --path" does. Where that would be longer than a
// unit name may be, a hash of the path stands in for it.
Names namesFor(const std::filesystem::path& folder);

// The service that tidies the schedule's folder by running `program`, and the
// timer that starts it. Both paths must be writable (UnitText's refusals).
std::string serviceText(const Schedule& schedule, const std::filesystem::path& program);
std::string timerText(const Schedule& schedule);

// The schedule a service and its timer describe; nothing when they are not a
// pair this program wrote or a setting cannot be read.
std::optional<Schedule> read(std::string_view service, std::string_view timer);
// The folder a service was written for; nothing when this program did not write it.
std::optional<std::filesystem::path> folderOf(std::string_view service);

struct Written {
    Schedule schedule;
    Names names;
};
// Every schedule in `unitFolder`, by folder; none when the folder is missing.
std::vector<Written> list(const std::filesystem::path& unitFolder);

} // namespace verandel::UnitFiles
