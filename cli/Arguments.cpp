#include "Arguments.hpp"

#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/Duration.hpp>

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace verandel::CommandLine {

namespace {

// Reads the arguments after the command's name, one at a time.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments)
    {
        options_.command = commandNamed(arguments.at(0))->command;
    }

    Options run()
    {
        for (next_ = 1; next_ < arguments_.size(); ++next_)
            take(arguments_[next_]);
        if (!options_.help) {
            checkUndo();
            checkKeep();
            checkCategories();
            checkSchedule();
        }
        return options_;
    }

private:
    void take(std::string argument)
    {
        if (optionsEnded_ || argument.empty() || argument[0] != '-' || argument == "-") {
            operand(argument);
            return;
        }
        if (argument == "--") {
            optionsEnded_ = true;
            return;
        }
        // "--by=month" is "--by month".
        attached_.reset();
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            attached_ = argument.substr(equals + 1);
            argument.resize(equals);
        }
        option(argument);
    }

    void operand(const std::string& argument)
    {
        switch (options_.command) {
        case Command::preview:
        case Command::apply:
        case Command::watch:
            if (!options_.folder) {
                options_.folder = QFile::decodeName(argument.c_str());
                return;
            }
            break;
        case Command::undo:
            if (!options_.batch && !options_.last) {
                options_.batch = argument;
                return;
            }
            break;
        case Command::history:
            if (!options_.showBatch && !options_.closeBatch) {
                if (const HistoryActionSpec* action = historyActionNamed(argument)) {
                    (action->action == HistoryAction::show ? options_.showBatch : options_.closeBatch) = true;
                    return;
                }
            }
            if ((options_.showBatch || options_.closeBatch) && !options_.batch) {
                options_.batch = argument;
                return;
            }
            break;
        case Command::find:
            options_.patterns.push_back(argument);
            return;
        case Command::keep:
            if (!keepActionGiven_) {
                keepAction(argument);
                return;
            }
            if (keepActionSpec(options_.keepAction).takesPatterns) {
                options_.patterns.push_back(argument);
                return;
            }
            break;
        case Command::categories:
            if (!categoriesActionGiven_) {
                categoriesAction(argument);
                return;
            }
            if (categoriesActionSpec(options_.categoriesAction).operands > 0) {
                if (!options_.category)
                    options_.category = argument;
                else
                    options_.patterns.push_back(argument);
                return;
            }
            break;
        case Command::schedule:
            if (!scheduleActionGiven_) {
                scheduleAction(argument);
                return;
            }
            if (scheduleActionSpec(options_.scheduleAction).takesFolder && !options_.folder) {
                options_.folder = QFile::decodeName(argument.c_str());
                return;
            }
            break;
        case Command::help:
            break;
        }
        throw UsageError{QCoreApplication::translate("CommandLine", "多余的参数：%1").arg(TerminalText::escaped(argument))};
    }

    void option(const std::string& name)
    {
        const OptionSpec* spec = optionSpelled(name);
        if (spec == nullptr || !spec->takenBy(options_.command))
            throw UsageError{QCoreApplication::translate("CommandLine", "%1 不认识选项 %2。")
                                 .arg(commandName(), TerminalText::escaped(name))};
        const std::string given = !spec->takesValue ? flag(name) : spec->valueOptional ? attached_.value_or("") : value(name);
        if (options_.command == Command::schedule)
            scheduleOptions_.push_back(spec);
        switch (spec->option) {
        case Option::help: options_.help = true; break;
        case Option::json: options_.json = true; break;
        case Option::by: options_.rule = rule(given); break;
        case Option::includeFolders: options_.includeFolders = true; break;
        case Option::olderThan: options_.olderThan = span(name, given); break;
        case Option::only: options_.only.push_back(given); break;
        case Option::except: options_.except.push_back(given); break;
        case Option::yes: options_.yes = true; break;
        case Option::quiet: options_.quiet = true; break;
        case Option::dryRun: options_.dryRun = true; break;
        case Option::notify: options_.notify = true; break;
        case Option::waitForLock: options_.lockWait = attached_ ? wait(name, *attached_) : defaultLockWait; break;
        case Option::last: options_.last = true; break;
        case Option::daily: frequency(ScheduleFrequency::daily); break;
        case Option::weekly: frequency(ScheduleFrequency::weekly); break;
        case Option::watch: frequency(ScheduleFrequency::whenSettled); break;
        case Option::settle: options_.settle = settleTime(name, given); break;
        case Option::propose: options_.propose = true; break;
        case Option::keepBoth: options_.keepBoth = true; break;
        case Option::duplicates: options_.duplicates = true; break;
        // Given before any command, and taken by none.
        case Option::version: break;
        }
    }

    QString commandName() const
    {
        return asText(commandSpec(options_.command).name);
    }

    std::string value(const std::string& name)
    {
        if (attached_)
            return *attached_;
        if (next_ + 1 >= arguments_.size())
            throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 需要一个值。").arg(QString::fromStdString(name))};
        return arguments_[++next_];
    }

    // A flag's value: none.
    std::string flag(const std::string& name) const
    {
        if (attached_)
            throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 不带值。").arg(QString::fromStdString(name))};
        return {};
    }

    static FolderRule rule(const std::string& value)
    {
        const QString name = QString::fromUtf8(value);
        const auto rule = Wording::ruleNamed(name);
        if (!rule)
            throw UsageError{QCoreApplication::translate("CommandLine", "未知的分类方式：%1（可用：kind、month、%2、%3）")
                                 .arg(TerminalText::escaped(name), Wording::ruleTitle(FolderRule::kind),
                                      Wording::ruleTitle(FolderRule::month))};
        return *rule;
    }

    static std::chrono::seconds span(const std::string& name, const std::string& value)
    {
        const std::optional<std::chrono::seconds> span = parseDuration(value);
        if (!span)
            throw UsageError{QCoreApplication::translate("CommandLine",
                                                         "选项 %1 的值 %2 不是时长：应为正整数加单位 m（分钟）、h（小时）、"
                                                         "d（天）或 w（周），如 30m、12h、2d、1w。")
                                 .arg(QString::fromStdString(name), TerminalText::escaped(value))};
        return *span;
    }

    static std::chrono::seconds wait(const std::string& name, const std::string& value)
    {
        const std::optional<std::chrono::seconds> span = parseDurationWithSeconds(value);
        if (!span)
            throw UsageError{QCoreApplication::translate("CommandLine",
                                                         "选项 %1 的值 %2 不是时长：应为正整数加单位 s（秒）、m（分钟）、"
                                                         "h（小时）、d（天）或 w（周），如 30s、5m。")
                                 .arg(QString::fromStdString(name), TerminalText::escaped(value))};
        return *span;
    }

    static std::chrono::seconds settleTime(const std::string& name, const std::string& value)
    {
        const std::chrono::seconds span = wait(name, value);
        if (span > longestSettleTime)
            throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 的值 %2 太长：最多 7d。")
                                 .arg(QString::fromStdString(name), TerminalText::escaped(value))};
        return span;
    }

    void keepAction(const std::string& argument)
    {
        const KeepActionSpec* action = keepActionNamed(argument);
        if (action == nullptr)
            throw UsageError{QCoreApplication::translate("CommandLine", "keep 只接受 list、add 或 remove：%1")
                                 .arg(TerminalText::escaped(argument))};
        options_.keepAction = action->action;
        keepActionGiven_ = true;
    }

    void checkKeep() const
    {
        if (options_.command != Command::keep || !options_.patterns.empty())
            return;
        const KeepActionSpec& action = keepActionSpec(options_.keepAction);
        if (action.takesPatterns)
            throw UsageError{QCoreApplication::translate("CommandLine", "keep %1 需要至少一个名称或模式。")
                                 .arg(asText(action.name))};
    }

    void categoriesAction(const std::string& argument)
    {
        const CategoriesActionSpec* action = categoriesActionNamed(argument);
        if (action == nullptr)
            throw UsageError{QCoreApplication::translate("CommandLine", "categories 只接受 list、check、add 或 remove：%1")
                                 .arg(TerminalText::escaped(argument))};
        options_.categoriesAction = action->action;
        categoriesActionGiven_ = true;
    }

    void checkCategories() const
    {
        if (options_.command != Command::categories)
            return;
        const CategoriesActionSpec& action = categoriesActionSpec(options_.categoriesAction);
        if (action.operands >= 1 && !options_.category)
            throw UsageError{QCoreApplication::translate("CommandLine", "categories %1 需要一个分类名。").arg(asText(action.name))};
        if (action.operands >= 2 && options_.patterns.empty())
            throw UsageError{QCoreApplication::translate("CommandLine", "categories %1 需要分类名和至少一个模式。")
                                 .arg(asText(action.name))};
    }

    void frequency(ScheduleFrequency frequency)
    {
        if (options_.frequency && *options_.frequency != frequency)
            throw UsageError{QCoreApplication::translate("CommandLine", "--daily、--weekly 和 --watch 只能给一个。")};
        options_.frequency = frequency;
    }

    void scheduleAction(const std::string& argument)
    {
        const ScheduleActionSpec* action = scheduleActionNamed(argument);
        if (action == nullptr)
            throw UsageError{QCoreApplication::translate("CommandLine", "schedule 只接受 list、add 或 remove：%1")
                                 .arg(TerminalText::escaped(argument))};
        options_.scheduleAction = action->action;
        scheduleActionGiven_ = true;
    }

    // The options of schedule that only one action takes, given to another;
    // add without how often.
    void checkSchedule() const
    {
        if (options_.command != Command::schedule)
            return;
        const ScheduleActionSpec& action = scheduleActionSpec(options_.scheduleAction);
        for (const ScheduleActionSpec& other : scheduleActions()) {
            for (const OptionSpec* given : scheduleOptions_) {
                const auto& own = other.options;
                if (other.action != action.action && std::find(own.begin(), own.end(), given->option) != own.end()
                    && std::find(action.options.begin(), action.options.end(), given->option) == action.options.end())
                    throw UsageError{QCoreApplication::translate("CommandLine", "%1 只用于 schedule %2。")
                                         .arg(asText(given->name), asText(other.name))};
            }
        }
        if (action.action == ScheduleAction::add && !options_.frequency)
            throw UsageError{QCoreApplication::translate("CommandLine", "schedule add 需要 --daily、--weekly 或 --watch。")};
        const bool watch = options_.frequency == ScheduleFrequency::whenSettled;
        for (const OptionSpec* given : scheduleOptions_) {
            if (!watch && (given->option == Option::settle || given->option == Option::propose))
                throw UsageError{QCoreApplication::translate("CommandLine", "%1 只和 --watch 一起用。").arg(asText(given->name))};
            // A watch's age limit is its settle time.
            if (watch && given->option == Option::olderThan)
                throw UsageError{QCoreApplication::translate("CommandLine", "--watch 不用 --older-than：它只整理静置了 --settle 那么久的项目。")};
        }
    }

    void checkUndo() const
    {
        if (options_.command == Command::history && options_.showBatch && (!options_.batch || options_.batch->empty()))
            throw UsageError{QCoreApplication::translate("CommandLine", "history show 需要一个批次编号。")};
        if (options_.command == Command::history && options_.closeBatch && (!options_.batch || options_.batch->empty()))
            throw UsageError{QCoreApplication::translate("CommandLine", "history close 需要一个批次编号。")};
        if (options_.command == Command::find && options_.patterns.empty())
            throw UsageError{QCoreApplication::translate("CommandLine", "find 需要至少一个名称或模式。")};
        if (options_.command != Command::undo)
            return;
        if (options_.last && options_.batch)
            throw UsageError{QCoreApplication::translate("CommandLine", "批次编号和 --last 只能给一个。")};
        if (!options_.last && !options_.batch)
            throw UsageError{QCoreApplication::translate("CommandLine", "undo 需要一个批次编号，或者 --last。")};
        if (options_.batch && options_.batch->empty())
            throw UsageError{QCoreApplication::translate("CommandLine", "批次编号不能为空。")};
    }

    const std::vector<std::string>& arguments_;
    Options options_;
    std::size_t next_ = 1;
    bool optionsEnded_ = false;
    bool keepActionGiven_ = false;
    bool categoriesActionGiven_ = false;
    bool scheduleActionGiven_ = false;
    std::vector<const OptionSpec*> scheduleOptions_;
    std::optional<std::string> attached_;
};

} // namespace

Options parse(const std::vector<std::string>& arguments)
{
    return Parser(arguments).run();
}

} // namespace verandel::CommandLine
