#pragma once

// The systemd user units of one scheduled folder: a oneshot service that runs
// "verandel apply" on the folder and a timer that starts it, written side by
// side in the user's unit folder; or, for a watch, one service that runs
// "verandel watch" for as long as the user manager runs, and no timer (never a
// path unit: it starts its service again and again while its condition holds). The schedule's settings are written into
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
    std::string timer; // empty for a watch's units as listed: it has none

    bool operator==(const Names&) const = default;
};

// The units of `folder` (absolute and normal): "verandel-tidy-" and its path
// escaped as "systemd-escape --path" does. Where that would be longer than a
// unit name may be, a hash of the path stands in for it.
Names namesFor(const std::filesystem::path& folder);

// The service that tidies the schedule's folder by running `program`, and the
// timer that starts it (a watch's service needs none). Both paths must be writable (UnitText's refusals).
std::string serviceText(const Schedule& schedule, const std::filesystem::path& program);
std::string timerText(const Schedule& schedule);

// The schedule a service and its timer carry out: the folder, rule and
// options of the service's command, the frequency of the timer's calendar.
// The X-Verandel- settings only confirm them; where they disagree (or the
// calendar is not one this program writes), the units were changed by hand.
struct Read {
    Schedule schedule;
    bool changedByHand = false;

    bool operator==(const Read&) const = default;
};
// Nothing when the service runs anything but this program's "apply FOLDER
// --yes" or "watch FOLDER --settle D" with a schedule's options. A watch's
// service is read alone: `timer` does not count.
std::optional<Read> read(std::string_view service, std::string_view timer);
// Whether the service runs a watch of this program.
bool isWatch(std::string_view service);
// The folder a service tidies, by its command; nothing when it runs no
// schedule of this program.
std::optional<std::filesystem::path> folderOf(std::string_view service);
// The folder a timer was written for, by its setting: a timer runs the
// service of its own name, whose command tells the rest.
std::optional<std::filesystem::path> timerFolderOf(std::string_view timer);

struct Written {
    Schedule schedule;
    Names names;
    bool changedByHand = false;
};
// Every schedule in `unitFolder`, by folder; none when the folder is missing.
std::vector<Written> list(const std::filesystem::path& unitFolder);

} // namespace verandel::UnitFiles
