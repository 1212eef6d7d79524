#pragma once

// SIGINT and SIGTERM, as Ctrl+C and the user manager stop a watch: a run
// going on stops between two entries, a wait for the lock gives up, and the
// event loop ends.

#include <verandel/LongWork.hpp>

#include <QSocketNotifier>

#include <signal.h>

#include <memory>

namespace verandel::CommandLine {

// One at a time: the handlers are the process's.
class StopOnSignals {
public:
    explicit StopOnSignals(WorkControl& control);
    ~StopOnSignals();

    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction previousInterrupt_{};
    struct sigaction previousTerminate_{};
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace verandel::CommandLine
