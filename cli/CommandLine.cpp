/*
 * Turns the words after the program's name into one command run and its exit status. run() sets up
 * the application object and the translations, then gives the words to runCommand(), which answers
 * help and version itself and sends the rest through parse() to dispatch(). Problems travel back
 * up as exceptions, and run() words them on its way out and picks the status.
 */
#include "CommandLine.hpp"

#include "Arguments.hpp"
#include "CommandTable.hpp"
#include "Commands.hpp"
#include "CommandText.hpp"
#include "Help.hpp"
#include "Terminal.hpp"
#include "TerminalText.hpp"
#include "Translation.hpp"

#include <QCoreApplication>

#include <exception>

#ifndef VERANDEL_VERSION
// Has to be a string literal, because --version joins it to its neighbours at compile time.
#define VERANDEL_VERSION "0"
#endif

namespace verandel::CommandLine {

namespace {

// Puts `name` in as it is, so callers escape it first. Both texts go into one arg() call, so a
// "%2" typed as part of the name is not taken for a placeholder.
QString unknownCommand(const QString& name)
{
    return QCoreApplication::translate("CommandLine", "未知命令：%1。命令有 %2；要在窗口中打开一个文件夹，请给出它的路径。")
        .arg(name, commandNames().join(QStringLiteral(", ")));
}

// "verandel help [COMMAND]".
int help(const std::vector<std::string>& arguments)
{
    // The first word is "help" itself: "help undo apply" has three, and "apply" is the one
    // reported.
    if (arguments.size() > 2)
        throw UsageError{QCoreApplication::translate("CommandLine", "多余的参数：%1").arg(TerminalText::escaped(arguments[2]))};
    if (arguments.size() == 1) {
        Output::write(stdout, overviewHelp());
        return done;
    }
    const CommandSpec* command = commandNamed(arguments[1]);
    if (command == nullptr)
        throw UsageError{unknownCommand(TerminalText::escaped(arguments[1]))};
    // "help help" asks what help does: the overview, which tells it.
    Output::write(stdout, commandHelp(command->command));
    return done;
}

// Without a default label, a compiler that checks enum switches can point out a command with no
// case here.
int dispatch(const Options& options, const Output& out)
{
    switch (options.command) {
    case Command::preview: return preview(options, out);
    case Command::apply: return apply(options, out);
    case Command::history: return history(options, out);
    case Command::undo: return undo(options, out);
    case Command::find: return find(options, out);
    case Command::keep: return keep(options, out);
    case Command::categories: return categories(options, out);
    case Command::schedule: return schedule(options, out);
    case Command::watch: return watch(options, out);
    case Command::help: break; // read by help(), never parsed
    }
    // Telling the compiler this cannot happen makes arriving here undefined behaviour, so
    // runCommand() must keep turning help aside before it parses.
    Q_UNREACHABLE();
    return failed;
}

int runCommand(const std::vector<std::string>& arguments, const Output& out)
{
    // "verandel", "verandel --help", "verandel --version".
    const OptionSpec* first = arguments.empty() ? nullptr : optionSpelled(arguments[0]);
    // The empty case must leave here, since the code below reads arguments[0].
    if (arguments.empty() || (first != nullptr && first->beforeCommand && first->option == Option::help)) {
        Output::write(stdout, overviewHelp());
        return done;
    }
    if (first != nullptr && first->beforeCommand && first->option == Option::version) {
        Output::write(stdout, QStringLiteral("verandel " VERANDEL_VERSION "\n"));
        return done;
    }
    const CommandSpec* command = commandNamed(arguments[0]);
    if (command == nullptr) {
        const QString name = TerminalText::escaped(arguments[0]);
        // No command name starts with a dash, so such a word is reported as an option. That
        // includes a known option that is not accepted before a command.
        if (arguments[0].starts_with('-'))
            throw UsageError{QCoreApplication::translate("CommandLine", "未知选项：%1").arg(name)};
        throw UsageError{unknownCommand(name)};
    }
    if (command->command == Command::help)
        return help(arguments);
    const Options options = parse(arguments);
    // "verandel undo --help" ends here, before the command does any work.
    if (options.help) {
        Output::write(stdout, commandHelp(options.command));
        return done;
    }
    return dispatch(options, out);
}

} // namespace

int run(int argc, char* argv[], const std::vector<std::string>& arguments)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verandel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Verandel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VERANDEL_VERSION));
    // Comes before the try block so that error messages are translated too.
    Translation::install(application);

    try {
        return runCommand(arguments, Output());
    } catch (const UsageError& error) {
        Output::complaint(error.message);
        Output::error(QCoreApplication::translate("CommandLine", "运行 verandel --help 查看用法。"));
        return usageError;
    } catch (const Failure& failure) {
        Output::complaint(failure.message);
        return failed;
    } catch (const std::exception& error) {
        Output::complaint(CommandText::problem(error));
        return failed;
    }
}

} // namespace verandel::CommandLine
