// The tables looked up: by name as typed, and by what a name stands for.

#include "CommandTable.hpp"

#include <algorithm>

namespace verandel::CommandLine {

// Matches the whole name, case included. The pointer leads into a static table, so it stays valid
// and is not the caller's to free.
const HistoryActionSpec* historyActionNamed(std::string_view name)
{
    const auto& all = historyActions();
    const auto found = std::find_if(all.begin(), all.end(), [&](const HistoryActionSpec& spec) { return spec.name == name; });
    return found == all.end() ? nullptr : &*found;
}

const ScheduleActionSpec* scheduleActionNamed(std::string_view name)
{
    const auto& all = scheduleActions();
    const auto found = std::find_if(all.begin(), all.end(), [&](const ScheduleActionSpec& spec) { return spec.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// Dereferences the search result unchecked, so every ScheduleAction needs a row in
// scheduleActions(); a value without one would read past the table's end.
const ScheduleActionSpec& scheduleActionSpec(ScheduleAction action)
{
    const auto& all = scheduleActions();
    return *std::find_if(all.begin(), all.end(), [&](const ScheduleActionSpec& spec) { return spec.action == action; });
}

const CategoriesActionSpec* categoriesActionNamed(std::string_view name)
{
    const auto& all = categoriesActions();
    const auto found =
        std::find_if(all.begin(), all.end(), [&](const CategoriesActionSpec& spec) { return spec.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// Has no null to return either: a new CategoriesAction needs its row before anything asks for it
// here.
const CategoriesActionSpec& categoriesActionSpec(CategoriesAction action)
{
    const auto& all = categoriesActions();
    return *std::find_if(all.begin(), all.end(), [&](const CategoriesActionSpec& spec) { return spec.action == action; });
}

// "Undo" does not find "undo". runCommand() and help() turn the null into their unknown command
// error.
const CommandSpec* commandNamed(std::string_view name)
{
    const auto& all = commands();
    const auto found = std::find_if(all.begin(), all.end(), [&](const CommandSpec& spec) { return spec.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// Relies on commands() having a row for each Command, help included.
const CommandSpec& commandSpec(Command command)
{
    const auto& all = commands();
    return *std::find_if(all.begin(), all.end(), [&](const CommandSpec& spec) { return spec.command == command; });
}

// An option can have a long and a short name, so spelled() does the comparing instead of a plain
// test on `name`.
const OptionSpec* optionSpelled(std::string_view spelling)
{
    const auto& all = options();
    const auto found = std::find_if(all.begin(), all.end(), [&](const OptionSpec& spec) { return spec.spelled(spelling); });
    return found == all.end() ? nullptr : &*found;
}

const KeepActionSpec* keepActionNamed(std::string_view name)
{
    const auto& all = keepActions();
    const auto found = std::find_if(all.begin(), all.end(), [&](const KeepActionSpec& spec) { return spec.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// The same rule holds for KeepAction and keepActions().
const KeepActionSpec& keepActionSpec(KeepAction action)
{
    const auto& all = keepActions();
    return *std::find_if(all.begin(), all.end(), [&](const KeepActionSpec& spec) { return spec.action == action; });
}

QString asText(std::string_view name)
{
    // A string_view need not end in a null character, so the length is passed along. Names must
    // stay within Latin-1 to come out right.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace verandel::CommandLine
