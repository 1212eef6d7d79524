#pragma once

// What the last automatic run of a folder did, told from the user manager's
// times and the journal. A run that moved something wrote a batch of the
// folder, created after the timer last started the service (and before the
// service ended, when the manager knows that). A run that found nothing to
// move writes no batch: it is told from the service's result, which the
// manager keeps only since it started; without that, the run left no record.
// A watch has no timer: its last run is its newest batch since its service
// started, and while none is written it is running (watching), or ended as
// its service did.

#include "Scheduler.hpp"

#include <verandel/Records.hpp>

#include <chrono>
#include <optional>
#include <vector>

namespace verandel {

struct LastRun {
    enum class State {
        unknown,      // the user manager did not say
        never,        // the timer has not started the service yet
        running,      // the service runs and has written no batch yet
        moved,        // `batch` is what it did
        nothingMoved, // it ended well without a batch: nothing to move
        failed,       // it ended with `exitStatus`, without a batch
        noRecord,     // it ran, left no batch, and how it ended is not known
    };
    State state = State::unknown;
    // When the timer last started the service.
    std::optional<std::chrono::system_clock::time_point> time;
    std::optional<MoveBatch> batch;
    int exitStatus = 0;
};

// `batches` is the journal's, newest first.
LastRun lastRun(const ScheduledFolder& folder, const std::vector<MoveBatch>& batches);

} // namespace verandel
