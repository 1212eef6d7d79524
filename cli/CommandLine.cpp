#include "CommandLine.hpp"

#include "Arguments.hpp"
#include "Commands.hpp"
#include "ProblemText.hpp"
#include "Help.hpp"
#include "Terminal.hpp"
#include "TerminalText.hpp"
#include "Translation.hpp"

#include <QCoreApplication>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#ifndef VERANDEL_VERSION
#define VERANDEL_VERSION "0"
#endif

namespace verandel::CommandLine {

namespace {

int runCommand(const std::vector<std::string>& arguments, const Output& out)
{
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        Output::write(stdout, overviewHelp());
        return done;
    }
    if (arguments[0] == "--version") {
        Output::write(stdout, QStringLiteral("verandel " VERANDEL_VERSION "\n"));
        return done;
    }
    const CommandInfo* command = commandNamed(arguments[0]);
    if (command == nullptr) {
        const QString name = TerminalText::escaped(arguments[0]);
        if (arguments[0].starts_with('-'))
            throw UsageError{QCoreApplication::translate("CommandLine", "未知选项：%1").arg(name)};
        throw UsageError{QCoreApplication::translate("CommandLine", "未知命令：%1（窗口只接受一个文件夹）").arg(name)};
    }
    const Options options = parse(arguments);
    if (options.help) {
        Output::write(stdout, commandHelp(*command));
        return done;
    }
    if (options.command == "preview")
        return preview(options, out);
    if (options.command == "apply")
        return apply(options, out);
    if (options.command == "history")
        return history(options, out);
    if (options.command == "keep")
        return keep(options, out);
    return undo(options, out);
}

} // namespace

bool wanted(int argc, char* argv[])
{
    if (argc < 2)
        return false;
    const std::string_view first = argv[1];
    return argc > 2 || first.starts_with('-') || commandNamed(first) != nullptr;
}

int run(int argc, char* argv[])
{
    // Names are bytes: the arguments are taken as given, before Qt sees them.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Verandel"));
    QCoreApplication::setOrganizationName(QStringLiteral("Verandel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VERANDEL_VERSION));
    Translation::install(application);

    try {
        return runCommand(arguments, Output());
    } catch (const UsageError& error) {
        Output::error(QCoreApplication::translate("CommandLine", "verandel：%1").arg(error.message));
        Output::error(QCoreApplication::translate("CommandLine", "运行 verandel --help 查看用法。"));
        return usageError;
    } catch (const Failure& failure) {
        Output::error(failure.message);
        return failed;
    } catch (const std::exception& error) {
        Output::error(ProblemText::shown(error));
        return failed;
    }
}

} // namespace verandel::CommandLine
