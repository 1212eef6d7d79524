/*
 * Reads a command's arguments from left to right into an Options, then has checkParsed test the
 * rules that span several of them. For each argument, take tells operands from options; operand
 * files its text by the command and by what came before, while option looks up the spec, fetches a
 * value and sets a field. These steps share the read position, the value attached with "=" and the
 * flags for actions already named, so a Parser serves one run only. The first argument that does
 * not fit throws a UsageError.
 */
#include "Arguments.hpp"

#include "ArgumentChecks.hpp"
#include "ArgumentValues.hpp"
#include "TerminalText.hpp"

#include <QCoreApplication>
#include <QFile>

namespace verandel::CommandLine {

namespace {

// Reads the arguments after the command's name, one at a time.
class Parser {
public:
    // Keeps a reference, so the vector must outlive the parser.
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments)
    {
        // The lookup result is used directly: the first argument must exist and name a command of
        // the table.
        options_.command = commandNamed(arguments.at(0))->command;
    }

    Options run()
    {
        // The position is a member because value() moves it past an option's value. In "apply --by
        // month dir", --by at 1 consumes 2, and the loop goes on at 3.
        for (next_ = 1; next_ < arguments_.size(); ++next_)
            take(arguments_[next_]);
        // With --help the operands may be missing, so "undo --help" passes; errors met while
        // reading still throw.
        if (!options_.help)
            checkParsed(options_, scheduleOptions_);
        return options_;
    }

private:
    void take(std::string argument)
    {
        // An empty text and a lone "-" are operands, and so is everything after "--", including a
        // second "--".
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
        // Only the first "=" splits: "--only=a=b" gives "a=b". "--only=" attaches an empty value,
        // which is not the same as none.
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            attached_ = argument.substr(equals + 1);
            argument.resize(equals);
        }
        option(argument);
    }

    void operand(const std::string& argument)
    {
        // A case returns once it has taken the argument; a break means there is no place for it
        // and leads to the error below.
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
            // The action word counts only while none is set, so in "history show show" the second
            // word is the batch number. Any other first word matches neither test and is refused.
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
            // Whether more operands are welcome depends on the action, so it must have been read
            // first.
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
            // The operand count is a minimum, not a limit: the first text is the category and all
            // further ones are patterns.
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
        // An unknown option and one this command does not take get the same message.
        const OptionSpec* spec = optionSpelled(name);
        if (spec == nullptr || !spec->takenBy(options_.command))
            throw UsageError{QCoreApplication::translate("CommandLine", "%1 不认识选项 %2。")
                                 .arg(commandName(), TerminalText::escaped(name))};
        // Only the chosen branch runs, so the position moves at most once. An optional value must
        // be attached: in "--wait-for-lock 5m" the 5m is left to be read as an operand.
        const std::string given = !spec->takesValue ? flag(name) : spec->valueOptional ? attached_.value_or("") : value(name);
        if (options_.command == Command::schedule)
            scheduleOptions_.push_back(spec);
        // When an option is repeated the last value wins, except that --only and --except collect
        // every value and frequency() refuses a different one.
        switch (spec->option) {
        case Option::help: options_.help = true; break;
        case Option::json: options_.json = true; break;
        case Option::by: options_.rule = ruleValue(given); break;
        case Option::includeFolders: options_.includeFolders = true; break;
        case Option::olderThan: options_.olderThan = spanValue(name, given); break;
        case Option::only: options_.only.push_back(given); break;
        case Option::except: options_.except.push_back(given); break;
        case Option::yes: options_.yes = true; break;
        case Option::quiet: options_.quiet = true; break;
        case Option::dryRun: options_.dryRun = true; break;
        case Option::notify: options_.notify = true; break;
        // Looks at attached_ rather than the fetched text, in which a missing value and an empty
        // one look alike: bare means ten minutes, while "--wait-for-lock=" goes to waitValue as an
        // empty text.
        case Option::waitForLock: options_.lockWait = attached_ ? waitValue(name, *attached_) : defaultLockWait; break;
        case Option::last: options_.last = true; break;
        case Option::daily: frequency(ScheduleFrequency::daily); break;
        case Option::weekly: frequency(ScheduleFrequency::weekly); break;
        case Option::watch: frequency(ScheduleFrequency::whenSettled); break;
        case Option::settle: options_.settle = settleValue(name, given); break;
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

    // An attached value wins, even an empty one. Otherwise the next argument is consumed as it
    // stands, even if it starts with a dash.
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

    void keepAction(const std::string& argument)
    {
        const KeepActionSpec* action = keepActionNamed(argument);
        if (action == nullptr)
            throw UsageError{QCoreApplication::translate("CommandLine", "keep 只接受 list、add 或 remove：%1")
                                 .arg(TerminalText::escaped(argument))};
        options_.keepAction = action->action;
        keepActionGiven_ = true;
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

    // Repeating the same choice is harmless; --daily followed by --weekly throws.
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

    const std::vector<std::string>& arguments_;
    Options options_;
    // Index of the argument being read; 0 is the command's name.
    std::size_t next_ = 1;
    bool optionsEnded_ = false;
    // The actions default to list, so the fields alone cannot tell a typed "list" from no action
    // yet.
    bool keepActionGiven_ = false;
    bool categoriesActionGiven_ = false;
    bool scheduleActionGiven_ = false;
    // In typed order, repeats included, for checkSchedule; stays empty for other commands.
    std::vector<const OptionSpec*> scheduleOptions_;
    // Belongs to the current option only; take clears it before each one so that no earlier value
    // carries over.
    std::optional<std::string> attached_;
};

} // namespace

Options parse(const std::vector<std::string>& arguments)
{
    return Parser(arguments).run();
}

} // namespace verandel::CommandLine
