#pragma once

// The command line: preview, apply, history, undo and keep through the same
// engine, journal and lock as the window. It needs no display and makes no GUI
// application object.

namespace verandel::CommandLine {

// The exit statuses.
enum Status : int {
    done = 0,
    failed = 1,
    usageError = 2,
    needsAttention = 3,
};

// True when the arguments ask for the command line; false for the window
// (no argument, or one folder to open).
bool wanted(int argc, char* argv[]);

// Runs one command and returns its exit status.
int run(int argc, char* argv[]);

} // namespace verandel::CommandLine
