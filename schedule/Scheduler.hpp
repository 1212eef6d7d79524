#pragma once

// Tidying folders on a schedule: each folder's units written, enabled and
// started through the user manager, listed with the manager's times, and
// stopped, disabled and deleted again. Every change is whole or not at all:
// without a user manager nothing is written, and a step that fails takes back
// the steps before it. Failures are ProblemErrors.

#include "Schedule.hpp"
#include "UnitFiles.hpp"
#include "UserManager.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace verandel {

// A folder's schedule as its unit files say and the user manager has it.
struct ScheduledFolder {
    Schedule schedule;
    UnitFiles::Names units;
    // Absent where the manager does not answer or could not say, and for a
    // watch, which has no timer.
    std::optional<TimerState> timer;
    std::optional<ServiceState> service;
    // The units' settings say otherwise than what they run (UnitFiles::Read).
    bool changedByHand = false;
};

struct Schedules {
    bool managerAnswers = false;
    std::vector<ScheduledFolder> folders; // by folder
};

class Scheduler {
public:
    // Units go into `unitFolder` and run `program`, which must be absolute.
    Scheduler(UserManager manager, std::filesystem::path unitFolder, std::filesystem::path program);

    // Tidies the schedule's folder (made absolute and normal) as it says,
    // instead of any schedule the folder had. Refuses a folder that is missing
    // or that a unit file cannot name, a watch of one on a network file system
    // (Watchable.hpp), and does nothing without a user manager.
    void add(const Schedule& schedule) const;
    // Takes the folder's schedule away; false when it has none.
    bool remove(const std::filesystem::path& folder) const;

    Schedules list() const;
    // Whether the folder has a schedule, as its unit files say.
    bool has(const std::filesystem::path& folder) const;
    // The folder's schedule as list() gives it, if it has one.
    std::optional<ScheduledFolder> find(const std::filesystem::path& folder) const;

private:
    std::optional<UnitFiles::Written> written(const std::filesystem::path& folder) const;
    ScheduledFolder withTimes(UnitFiles::Written written, bool managerAnswers) const;
    void requireManager() const;
    // add() of a watch: its service in place of the folder's units before.
    void addWatch(const Schedule& wanted, const UnitFiles::Names& names, const std::optional<std::string>& service,
                  const std::optional<std::string>& timer) const;

    UserManager manager_;
    std::filesystem::path unitFolder_;
    std::filesystem::path program_;
};

} // namespace verandel
