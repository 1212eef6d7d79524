#include "LastRun.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace verandel {
namespace {

double secondsOf(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

// The journal keeps the folder a run opened, its links resolved.
bool isOf(const MoveBatch& batch, const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(folder, error);
    return batch.root == folder || (!error && batch.root == resolved);
}

// A watch runs as often as things settle, for as long as its service runs:
// its last run is the newest batch of the folder since the service started.
LastRun lastWatchRun(const ScheduledFolder& folder, const std::vector<MoveBatch>& batches)
{
    LastRun run;
    const std::optional<ServiceState>& service = folder.service;
    if (!service)
        return run;
    if (!service->started) {
        run.state = LastRun::State::never;
        return run;
    }
    const double from = secondsOf(*service->started);
    const auto batch = std::find_if(batches.begin(), batches.end(), [&](const MoveBatch& candidate) {
        return candidate.createdAt >= from && isOf(candidate, folder.schedule.folder);
    });
    if (batch != batches.end()) {
        run.state = LastRun::State::moved;
        run.time = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(batch->createdAt)));
        run.batch = *batch;
        return run;
    }
    run.time = service->started;
    if (service->activeState == "active" || service->activeState == "activating" || service->activeState == "reloading") {
        run.state = LastRun::State::running;
    } else if (service->result == "success") {
        run.state = LastRun::State::nothingMoved;
    } else {
        run.state = LastRun::State::failed;
        run.exitStatus = service->exitStatus;
    }
    return run;
}

} // namespace

LastRun lastRun(const ScheduledFolder& folder, const std::vector<MoveBatch>& batches)
{
    if (folder.schedule.frequency == ScheduleFrequency::whenSettled)
        return lastWatchRun(folder, batches);
    LastRun run;
    if (!folder.timer)
        return run;
    run.time = folder.timer->lastTrigger;
    if (!run.time) {
        run.state = LastRun::State::never;
        return run;
    }
    const std::optional<ServiceState>& service = folder.service;
    // The service's own times are of this run only when it started at the trigger or later.
    const bool serviceOfThisRun = service && service->started && *service->started >= *run.time;
    const double from = secondsOf(*run.time);
    const double until = serviceOfThisRun && service->exited && *service->exited >= *service->started
        ? secondsOf(*service->exited) + 1 // the batch's time is taken before the run ends; a second of rounding
        : std::numeric_limits<double>::infinity();
    const auto batch = std::find_if(batches.begin(), batches.end(), [&](const MoveBatch& candidate) {
        return candidate.createdAt >= from && candidate.createdAt <= until && isOf(candidate, folder.schedule.folder);
    });
    if (batch != batches.end()) {
        run.state = LastRun::State::moved;
        run.batch = *batch;
        return run;
    }
    if (service && service->activeState == "activating") {
        run.state = LastRun::State::running;
    } else if (!serviceOfThisRun) {
        run.state = LastRun::State::noRecord;
    } else if (service->result == "success") {
        run.state = LastRun::State::nothingMoved;
    } else {
        run.state = LastRun::State::failed;
        run.exitStatus = service->exitStatus;
    }
    return run;
}

} // namespace verandel
