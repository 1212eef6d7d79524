#pragma once

// The command line's help, written out from the command table: the overview
// and each command's own page.

#include "CommandTable.hpp"

#include <QString>
#include <QStringList>

namespace verandel::CommandLine {

// Every command's name, help last.
QStringList commandNames();

// "verandel --help": the usage of every command.
QString overviewHelp();

// "verandel COMMAND --help": its usage, what it does and its options; for
// help, the overview.
QString commandHelp(Command command);

} // namespace verandel::CommandLine
