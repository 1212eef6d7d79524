#include "Arguments.hpp"

#include "TerminalText.hpp"
#include "Wording.hpp"

#include <QCoreApplication>
#include <QFile>

namespace verandel::CommandLine {

namespace {

// Reads the arguments after the command's name, one at a time.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments)
    {
        options_.command = arguments.at(0);
    }

    Options run()
    {
        for (next_ = 1; next_ < arguments_.size(); ++next_)
            take(arguments_[next_]);
        if (!options_.help) {
            checkUndo();
            checkKeep();
        }
        return options_;
    }

private:
    bool scans() const { return options_.command == "preview" || options_.command == "apply"; }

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
        if (scans() && !options_.folder)
            options_.folder = QFile::decodeName(argument.c_str());
        else if (options_.command == "undo" && !options_.batch && !options_.last)
            options_.batch = argument;
        else if (options_.command == "history" && !options_.showBatch && argument == "show")
            options_.showBatch = true;
        else if (options_.command == "history" && options_.showBatch && !options_.batch)
            options_.batch = argument;
        else if (options_.command == "keep" && !keepActionGiven_)
            keepAction(argument);
        else if (options_.command == "keep" && options_.keepAction != "list")
            options_.patterns.push_back(argument);
        else
            throw UsageError{QCoreApplication::translate("CommandLine", "多余的参数：%1").arg(TerminalText::escaped(argument))};
    }

    void option(const std::string& name)
    {
        const std::string& command = options_.command;
        if (name == "--help" || name == "-h")
            options_.help = flag(name);
        else if (name == "--json")
            options_.json = flag(name);
        else if (scans() && name == "--by")
            options_.rule = rule(value(name));
        else if (scans() && name == "--include-folders")
            options_.includeFolders = flag(name);
        else if (command == "apply" && name == "--only")
            options_.only.push_back(value(name));
        else if (command == "apply" && name == "--except")
            options_.except.push_back(value(name));
        else if ((command == "apply" || command == "undo") && (name == "--yes" || name == "-y"))
            options_.yes = flag(name);
        else if ((command == "apply" || command == "undo") && (name == "--quiet" || name == "-q"))
            options_.quiet = flag(name);
        else if (command == "apply" && name == "--notify")
            options_.notify = flag(name);
        else if (command == "apply" && (name == "--dry-run" || name == "-n"))
            options_.dryRun = flag(name);
        else if (command == "undo" && name == "--last")
            options_.last = flag(name);
        else
            throw UsageError{QCoreApplication::translate("CommandLine", "%1 不认识选项 %2。")
                                 .arg(QString::fromStdString(command), TerminalText::escaped(name))};
    }

    std::string value(const std::string& name)
    {
        if (attached_)
            return *attached_;
        if (next_ + 1 >= arguments_.size())
            throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 需要一个值。").arg(QString::fromStdString(name))};
        return arguments_[++next_];
    }

    bool flag(const std::string& name) const
    {
        if (attached_)
            throw UsageError{QCoreApplication::translate("CommandLine", "选项 %1 不带值。").arg(QString::fromStdString(name))};
        return true;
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

    void keepAction(const std::string& argument)
    {
        if (argument != "list" && argument != "add" && argument != "remove")
            throw UsageError{QCoreApplication::translate("CommandLine", "keep 只接受 list、add 或 remove：%1")
                                 .arg(TerminalText::escaped(argument))};
        options_.keepAction = argument;
        keepActionGiven_ = true;
    }

    void checkKeep() const
    {
        if (options_.command == "keep" && options_.keepAction != "list" && options_.patterns.empty())
            throw UsageError{QCoreApplication::translate("CommandLine", "keep %1 需要至少一个名称或模式。")
                                 .arg(QString::fromStdString(options_.keepAction))};
    }

    void checkUndo() const
    {
        if (options_.command == "history" && options_.showBatch && (!options_.batch || options_.batch->empty()))
            throw UsageError{QCoreApplication::translate("CommandLine", "history show 需要一个批次编号。")};
        if (options_.command != "undo")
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
    std::optional<std::string> attached_;
};

} // namespace

Options parse(const std::vector<std::string>& arguments)
{
    return Parser(arguments).run();
}

} // namespace verandel::CommandLine
