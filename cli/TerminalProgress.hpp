#pragma once

// How far a long move or undo has got, on standard error while it is a
// terminal that a person watches: after a moment (never for a blink), one line
// rewritten in place ("已移动 1,234 / 100,000 项"), gone again when the work
// ends, before its outcome is printed.

#include "Wording.hpp"

#include <verandel/LongWork.hpp>

#include <chrono>
#include <cstddef>

namespace verandel::CommandLine {

class TerminalProgress {
public:
    // Hands `control` its progress; nothing is shown when `quiet`, or where
    // standard error is no terminal.
    TerminalProgress(WorkControl& control, Wording::Outcome outcome, bool quiet);
    // Takes the line away, if it was shown or Ctrl+C was echoed on it.
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    // Whether standard error is a terminal that can rewrite a line.
    static bool terminalWatches();

private:
    void told(std::size_t done, std::size_t total);

    using Clock = std::chrono::steady_clock;
    const WorkControl& control_;
    Wording::Outcome outcome_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastShown_{};
    bool watched_ = false;
    bool shown_ = false;
};

} // namespace verandel::CommandLine
