#pragma once

// The command line's arguments: what a command was asked to do, and the errors
// that end a run before anything is done.

#include "CommandTable.hpp"

#include "Schedule.hpp"

#include <verandel/FolderRule.hpp>

#include <QString>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace verandel::CommandLine {

// A usage error: its message goes to standard error with exit status 2.
struct UsageError {
    QString message;
};

// A failure of the operation itself, already worded: exit status 1.
struct Failure {
    QString message;
};

// How long --wait-for-lock waits without a value: minutes, as a run of
// another window or schedule takes.
inline constexpr std::chrono::seconds defaultLockWait = std::chrono::minutes(10);

struct Options {
    Command command = Command::help;
    bool help = false;
    std::optional<QString> folder;
    FolderRule rule = FolderRule::kind;
    bool includeFolders = false;
    // preview, apply, schedule add: only what has not been modified for this
    // long (a schedule without it takes defaultScheduleAge).
    std::optional<std::chrono::seconds> olderThan;
    bool json = false;
    bool yes = false;
    bool quiet = false;  // apply, undo: the outcome and the issues only
    bool dryRun = false; // apply: the plan, and nothing moves; undo: what would go back
    bool notify = false; // apply: a desktop notification of what was done
    // apply, schedule add: conflicts move too, under a new name (keepBoth)
    // or, with the same content, into "重复" (duplicates).
    bool keepBoth = false;
    bool duplicates = false;
    // apply: how long to wait for the journal lock another run holds; none:
    // the busy error at once.
    std::optional<std::chrono::seconds> lockWait;
    bool last = false;
    std::vector<std::string> only;
    std::vector<std::string> except;
    std::optional<std::string> batch;
    // history show BATCH: the entries of one batch and where they are now.
    bool showBatch = false;
    // history close BATCH: what is left of a batch is not to be put back.
    bool closeBatch = false;
    // keep: list, add or remove, and the patterns to add or remove; find: the
    // names or patterns looked for.
    KeepAction keepAction = KeepAction::list;
    std::vector<std::string> patterns;
    // categories: list, check, add or remove; the category added to or
    // removed from, and its patterns (in `patterns`).
    CategoriesAction categoriesAction = CategoriesAction::list;
    std::optional<std::string> category;
    // schedule: list, add or remove; for add, how often (the folder, the
    // rule, the toggle and the age limit are the fields above).
    ScheduleAction scheduleAction = ScheduleAction::list;
    std::optional<ScheduleFrequency> frequency;
    // watch, schedule add --watch: the settle time, and proposing instead of moving.
    std::optional<std::chrono::seconds> settle;
    bool propose = false;
};

// The options of one command, read as the command table says; `arguments`
// starts with the command's name, one of the table's. Throws UsageError.
Options parse(const std::vector<std::string>& arguments);

} // namespace verandel::CommandLine
