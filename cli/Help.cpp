#include "Help.hpp"

#include "TerminalText.hpp"

#include <QCoreApplication>

#include <algorithm>

namespace verandel::CommandLine {

namespace {

// The help keeps to this width whatever the terminal's, as a manual page does.
constexpr int helpWidth = 80;
// Where an option's help line starts on a command's page.
constexpr int optionColumn = 23;

QString translated(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// "--by kind|month", "--only 名称", "--wait-for-lock[=时长]", "--json".
QString withValue(const OptionSpec& option)
{
    const QString name = asText(option.name);
    if (!option.takesValue)
        return name;
    if (option.valueOptional)
        return name + QStringLiteral("[=") + translated(option.placeholder) + QLatin1Char(']');
    QStringList choices;
    for (const std::string_view choice : option.choices)
        choices << asText(choice);
    return name + QLatin1Char(' ') + (choices.isEmpty() ? translated(option.placeholder) : choices.join(QLatin1Char('|')));
}

// The words after the command's name in its usage: its operands, then each
// option it takes that they do not already name. Every command takes --help;
// the overview says so once.
QStringList usageWords(const CommandSpec& command)
{
    const QString operands = translated(command.operands);
    QStringList words{operands};
    for (const OptionSpec& option : options()) {
        if (!option.takenBy(command.command) || option.option == Option::help || operands.contains(asText(option.name)))
            continue;
        words << QLatin1Char('[') + withValue(option) + QLatin1Char(']') + (option.repeatable ? QStringLiteral("…") : QString());
    }
    return words;
}

// The words after `start`, as many on a line as fit; a line that goes on
// starts under the first word.
QString wrapped(const QString& start, const QStringList& words)
{
    const QString indent(TerminalText::displayWidth(start), QLatin1Char(' '));
    QString text;
    QString line = start;
    bool lineEmpty = true;
    for (const QString& word : words) {
        if (!lineEmpty && TerminalText::displayWidth(line + QLatin1Char(' ') + word) > helpWidth) {
            text += line + QLatin1Char('\n');
            line = indent;
            lineEmpty = true;
        }
        line += (lineEmpty ? QString() : QStringLiteral(" ")) + word;
        lineEmpty = false;
    }
    return text + line + QLatin1Char('\n');
}

QString usage(const QString& start, const CommandSpec& command)
{
    return wrapped(start + QStringLiteral("verandel ") + asText(command.name) + QLatin1Char(' '), usageWords(command));
}

// "  --yes, -y              不询问，直接移动", a help line of several lines
// going on under its start; a spelling too wide for its column has its help
// on the next line, in the column.
QString optionLine(const OptionSpec& option, Command command)
{
    QString spelling = withValue(option);
    if (!option.shortName.empty())
        spelling += QStringLiteral(", ") + asText(option.shortName);
    const QString indent(optionColumn + 2, QLatin1Char(' '));
    spelling = TerminalText::displayWidth(spelling) + 2 <= optionColumn ? TerminalText::padded(spelling, optionColumn)
                                                                       : spelling + QLatin1Char('\n') + indent;
    return QStringLiteral("  ") + spelling + translated(option.helpFor(command)).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent)
        + QLatin1Char('\n');
}

} // namespace

QStringList commandNames()
{
    QStringList names;
    for (const CommandSpec& command : commands())
        names << asText(command.name);
    return names;
}

QString overviewHelp()
{
    QString text = translated(QT_TRANSLATE_NOOP("CommandLine", "用法：")) + QLatin1Char('\n')
        + translated(QT_TRANSLATE_NOOP("CommandLine",
                                       "  verandel                    打开窗口，整理桌面\n"
                                       "  verandel 文件夹             打开窗口并立即扫描该文件夹\n"));
    for (const CommandSpec& command : commands()) {
        if (command.command != Command::help)
            text += usage(QStringLiteral("  "), command);
    }
    // "verandel help [命令] | --help | --version": what is given before any command.
    text += QStringLiteral("  verandel help ") + translated(commandSpec(Command::help).operands);
    for (const OptionSpec& option : options()) {
        if (option.beforeCommand)
            text += QStringLiteral(" | ") + asText(option.name);
    }
    text += QStringLiteral("\n\n") + translated(QT_TRANSLATE_NOOP("CommandLine", "命令：")) + QLatin1Char('\n');
    // The summaries in one column after the longest name; a summary of several
    // lines goes on under its start.
    qsizetype nameColumn = 0;
    for (const CommandSpec& command : commands())
        nameColumn = std::max(nameColumn, qsizetype(command.name.size()) + 2);
    const QString summaryIndent(2 + nameColumn, QLatin1Char(' '));
    for (const CommandSpec& command : commands()) {
        if (command.summary != nullptr)
            text += QStringLiteral("  ") + TerminalText::padded(asText(command.name), int(nameColumn))
                + translated(command.summary).replace(QLatin1Char('\n'), QLatin1Char('\n') + summaryIndent) + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n')
        + translated(QT_TRANSLATE_NOOP("CommandLine",
                                       "运行 verandel 命令 --help 查看该命令的选项。\n"
                                       "\n"
                                       "退出状态：\n"
                                       "  0  完成\n"
                                       "  1  操作失败，或在询问时没有确认（已取消）\n"
                                       "  2  用法错误，没有做任何改动\n"
                                       "  3  完成，但有项目需要处理（history：有无法读取的整理记录文件）\n"
                                       "  130  apply 或 undo 被 Ctrl+C 停止：已移动的可以撤销，其余的留在原处\n"));
}

QString commandHelp(Command command)
{
    const CommandSpec& spec = commandSpec(command);
    if (spec.page == nullptr)
        return overviewHelp();
    QString text = usage(QCoreApplication::translate("CommandLine", "用法：", "before the usage on a command's page"), spec)
        + QLatin1Char('\n') + translated(spec.page) + QLatin1Char('\n')
        + translated(QT_TRANSLATE_NOOP("CommandLine", "选项：")) + QLatin1Char('\n');
    for (const OptionSpec& option : options()) {
        if (option.takenBy(command))
            text += optionLine(option, command);
    }
    return text;
}

} // namespace verandel::CommandLine
