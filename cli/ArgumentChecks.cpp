/*
 * Checks the rules that span several arguments, which reading them one at a time cannot settle: a
 * missing operand, two options that exclude each other, a schedule option given to an action that
 * does not take it. checkParsed runs the checks in turn over the finished options, and the first
 * broken rule ends the run with a UsageError. The checks change nothing. Schedule's check also
 * needs the specs of the options as typed, since a field such as the rule holds its default
 * whether or not its option was given.
 */
#include "ArgumentChecks.hpp"

#include <QCoreApplication>

#include <algorithm>

namespace verandel::CommandLine {

namespace {

// The operands history, find and undo need.
void checkUndo(const Options& options)
{
    // An empty argument is read as an operand, so an empty batch number arrives here as a set but
    // empty value and must be refused like a missing one.
    if (options.command == Command::history && options.showBatch && (!options.batch || options.batch->empty()))
        throw UsageError{QCoreApplication::translate("CommandLine", "history show 需要一个批次编号。")};
    if (options.command == Command::history && options.closeBatch && (!options.batch || options.batch->empty()))
        throw UsageError{QCoreApplication::translate("CommandLine", "history close 需要一个批次编号。")};
    if (options.command == Command::find && options.patterns.empty())
        throw UsageError{QCoreApplication::translate("CommandLine", "find 需要至少一个名称或模式。")};
    if (options.command != Command::undo)
        return;
    // Only "undo ID --last" gets this far; with --last first, the parser already refuses the
    // number as one argument too many.
    if (options.last && options.batch)
        throw UsageError{QCoreApplication::translate("CommandLine", "批次编号和 --last 只能给一个。")};
    if (!options.last && !options.batch)
        throw UsageError{QCoreApplication::translate("CommandLine", "undo 需要一个批次编号，或者 --last。")};
    // Exactly one of the two is given by now, so only an empty number is left to refuse.
    if (options.batch && options.batch->empty())
        throw UsageError{QCoreApplication::translate("CommandLine", "批次编号不能为空。")};
}

void checkKeep(const Options& options)
{
    // A bare "keep" is judged as list, the default action.
    if (options.command != Command::keep || !options.patterns.empty())
        return;
    const KeepActionSpec& action = keepActionSpec(options.keepAction);
    if (action.takesPatterns)
        throw UsageError{QCoreApplication::translate("CommandLine", "keep %1 需要至少一个名称或模式。")
                             .arg(asText(action.name))};
}

void checkCategories(const Options& options)
{
    if (options.command != Command::categories)
        return;
    const CategoriesActionSpec& action = categoriesActionSpec(options.categoriesAction);
    // The first operand becomes the category and later ones the patterns, so an action with 2
    // operands needs both fields filled.
    if (action.operands >= 1 && !options.category)
        throw UsageError{QCoreApplication::translate("CommandLine", "categories %1 需要一个分类名。").arg(asText(action.name))};
    if (action.operands >= 2 && options.patterns.empty())
        throw UsageError{QCoreApplication::translate("CommandLine", "categories %1 需要分类名和至少一个模式。")
                             .arg(asText(action.name))};
}

// The options of schedule that only one action takes, given to another;
// add without how often.
void checkSchedule(const Options& options, const std::vector<const OptionSpec*>& scheduleOptions)
{
    if (options.command != Command::schedule)
        return;
    const ScheduleActionSpec& action = scheduleActionSpec(options.scheduleAction);
    // An option is refused when another action lists it and the chosen one does not. One that no
    // action lists passes, and the message names the first action in the table that has it.
    for (const ScheduleActionSpec& other : scheduleActions()) {
        for (const OptionSpec* given : scheduleOptions) {
            const auto& own = other.options;
            if (other.action != action.action && std::find(own.begin(), own.end(), given->option) != own.end()
                && std::find(action.options.begin(), action.options.end(), given->option) == action.options.end())
                throw UsageError{QCoreApplication::translate("CommandLine", "%1 只用于 schedule %2。")
                                     .arg(asText(given->name), asText(other.name))};
        }
    }
    if (action.action == ScheduleAction::add && !options.frequency)
        throw UsageError{QCoreApplication::translate("CommandLine", "schedule add 需要 --daily、--weekly 或 --watch。")};
    // An absent frequency compares unequal, so it counts as no watch.
    const bool watch = options.frequency == ScheduleFrequency::whenSettled;
    for (const OptionSpec* given : scheduleOptions) {
        if (!watch && (given->option == Option::settle || given->option == Option::propose))
            throw UsageError{QCoreApplication::translate("CommandLine", "%1 只和 --watch 一起用。").arg(asText(given->name))};
        // A watch's age limit is its settle time.
        if (watch && given->option == Option::olderThan)
            throw UsageError{QCoreApplication::translate("CommandLine", "--watch 不用 --older-than：它只整理静置了 --settle 那么久的项目。")};
    }
}

} // namespace

void checkParsed(const Options& options, const std::vector<const OptionSpec*>& scheduleOptions)
{
    checkUndo(options);
    checkKeep(options);
    checkCategories(options);
    checkSchedule(options, scheduleOptions);
}

} // namespace verandel::CommandLine
