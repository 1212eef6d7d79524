#pragma once

// The command line: preview, apply, history, undo and keep through the same
// engine, journal and lock as the window. It needs no display and makes no GUI
// application object.

#include <string>
#include <vector>

namespace verandel::CommandLine {

// The exit statuses.
enum Status : int {
    done = 0,
    failed = 1,
    usageError = 2,
    needsAttention = 3,
    // Stopped by Ctrl+C part way, as the shell reports a command SIGINT ended.
    stopped = 130,
};

// Runs the command `arguments` (those after the program's name, as the
// launch read them) and returns its exit status. `argc` and `argv` are the
// program's, for its application object.
int run(int argc, char* argv[], const std::vector<std::string>& arguments);

} // namespace verandel::CommandLine
