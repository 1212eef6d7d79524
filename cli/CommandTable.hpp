#pragma once

// The command line as one table: every command, every keep action and every
// option with its spellings, its value, the commands that take it and its help
// line. The parser, the dispatch and the help are driven by it; the bash
// completion and the manual page are checked against it by the tests.

#include <QString>

#include <string_view>
#include <vector>

namespace verandel::CommandLine {

enum class Command { preview, apply, history, undo, find, keep, categories, schedule, watch, help };

// "verandel keep [list]", "keep add …", "keep remove …".
enum class KeepAction { list, add, remove };

// "verandel categories [list]", "categories add NAME PATTERN…",
// "categories remove NAME [PATTERN…]", "categories check".
enum class CategoriesAction { list, add, remove, check };

// "verandel schedule [list]", "schedule add [FOLDER] --daily|--weekly|--watch …",
// "schedule remove [FOLDER]".
enum class ScheduleAction { list, add, remove };
// What "history" does besides listing the batches: one batch's entries, or its closing.
enum class HistoryAction { show, close };

enum class Option {
    help, version, json, by, includeFolders, olderThan, only, except, yes, quiet, dryRun, notify, waitForLock, last, daily, weekly,
    watch, settle, propose,
    keepBoth, duplicates
};

struct CommandSpec {
    Command command;
    std::string_view name;
    // What follows the name in the overview's usage line, translated
    // (QT_TRANSLATE_NOOP in context "CommandLine"). An option it names is not
    // listed again after it.
    const char* operands;
    // The overview's line on the command; null for help, which the overview's
    // last lines describe.
    const char* summary;
    // The command's own help page up to its options, which follow from the
    // table; null for help, whose page is the overview.
    const char* page;
};

// An option as one command takes it; `help`, when given, is that command's own
// wording of the option's help line.
struct OptionUse {
    Command command;
    const char* help = nullptr;
};

struct OptionSpec {
    Option option;
    std::string_view name;      // "--dry-run"
    std::string_view shortName; // "-n", or empty
    // A flag takes no value. A value is either one of `choices` (as
    // "--by kind|month" shows them) or a text named by `placeholder`, which is
    // translated ("--only 名称").
    bool takesValue = false;
    std::vector<std::string_view> choices;
    const char* placeholder = nullptr;
    bool repeatable = false;
    // Given before any command: "verandel --version".
    bool beforeCommand = false;
    std::vector<OptionUse> uses;
    // The help line, translated; a line break continues it under itself.
    const char* help;
    // A value that may be left out, and then only given attached
    // ("--wait-for-lock=5m"): the next word is never taken as it.
    bool valueOptional = false;

    bool takenBy(Command command) const;
    bool spelled(std::string_view spelling) const;
    // The help line as `command`'s page shows it, translated.
    const char* helpFor(Command command) const;
};

struct KeepActionSpec {
    KeepAction action;
    std::string_view name;
    bool takesPatterns; // at least one name or pattern follows it
};

struct CategoriesActionSpec {
    CategoriesAction action;
    std::string_view name;
    int operands; // 0: none; 1: a category name and any patterns; 2: a name and at least one pattern
};

struct HistoryActionSpec {
    HistoryAction action;
    std::string_view name; // takes one batch id, or the start of one
};

struct ScheduleActionSpec {
    ScheduleAction action;
    std::string_view name;
    bool takesFolder;
    // The options only this action takes, of those the schedule command has.
    std::vector<Option> options;
};

// Every command, help last; every option; every keep action, list first (the default).
const std::vector<CommandSpec>& commands();
const std::vector<OptionSpec>& options();
const std::vector<KeepActionSpec>& keepActions();
// Every categories action, list first (the default).
const std::vector<CategoriesActionSpec>& categoriesActions();
// Every schedule action, list first (the default).
const std::vector<ScheduleActionSpec>& scheduleActions();
// Every history action; without one, history lists the batches.
const std::vector<HistoryActionSpec>& historyActions();

// The command of this name, or null.
const CommandSpec* commandNamed(std::string_view name);
const CommandSpec& commandSpec(Command command);
// The option spelled so, or null; `spelling` is a long or a short name.
const OptionSpec* optionSpelled(std::string_view spelling);
const KeepActionSpec* keepActionNamed(std::string_view name);
const KeepActionSpec& keepActionSpec(KeepAction action);
const CategoriesActionSpec* categoriesActionNamed(std::string_view name);
const CategoriesActionSpec& categoriesActionSpec(CategoriesAction action);
const ScheduleActionSpec* scheduleActionNamed(std::string_view name);
const ScheduleActionSpec& scheduleActionSpec(ScheduleAction action);
const HistoryActionSpec* historyActionNamed(std::string_view name);

// A name or spelling of the table as text.
QString asText(std::string_view name);

} // namespace verandel::CommandLine
