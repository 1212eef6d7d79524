#pragma once

// The command line's help: the overview and each command's own page.

#include <QString>
#include <QStringList>

#include <string_view>

namespace verandel::CommandLine {

struct CommandInfo {
    std::string_view name;
    const char* help;
};

// The command of this name, or null.
const CommandInfo* commandNamed(std::string_view name);

// Every command's name, "help" last.
QStringList commandNames();

// "verandel --help": the usage of every command.
QString overviewHelp();

// "verandel COMMAND --help".
QString commandHelp(const CommandInfo& command);

} // namespace verandel::CommandLine
