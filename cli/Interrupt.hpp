#pragma once

// Ctrl+C during a move or an undo: the first SIGINT asks the work to stop
// between two entries; a second one, the handler gone, ends the process as
// usual.

#include <verandel/LongWork.hpp>

#include <signal.h>

namespace verandel::CommandLine {

class StopOnInterrupt {
public:
    explicit StopOnInterrupt(WorkControl& control);
    ~StopOnInterrupt();
    StopOnInterrupt(const StopOnInterrupt&) = delete;
    StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;

private:
    struct sigaction previous_{};
};

} // namespace verandel::CommandLine
