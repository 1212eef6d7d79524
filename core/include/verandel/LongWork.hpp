#pragma once

// Following and stopping a long apply or undo: how many entries are done of
// how many, and a stop that another thread (or a signal handler) can ask.
// Beside the Organizer, whose calls run to the end.

#include <verandel/LockWait.hpp>
#include <verandel/Organizer.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace verandel {

class WorkControl {
public:
    // Told `done` of `total` entries, on the working thread: once before the
    // first entry, then after every `every` entries, and once after the last
    // one reached. It may ask the stop.
    std::function<void(std::size_t done, std::size_t total)> progress{};
    std::size_t every = 256;

    // Safe from any thread and from a signal handler: only an atomic store.
    void requestStop() noexcept { stop_.store(true, std::memory_order_relaxed); }
    bool stopRequested() const noexcept { return stop_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> stop_{false};
    static_assert(std::atomic<bool>::is_always_lock_free);
};

// A result, and whether the work ended early because a stop was asked. A
// stopped run ends between two entries: an apply journals what it reached as
// one batch with its true count, which undoes like any other; an undo leaves
// the batch to be undone again for the rest.
struct ControlledResult {
    OrganizationResult result;
    bool stopped = false;
};

// Organizer::apply with a keep list (with `settledFor`, applySettled; with
// `wait`, applyWaitingForLock), told and stopped through `control`.
ControlledResult applyWithControl(const Organizer& organizer, const OrganizationPreview& preview,
                                  const std::set<std::string>& names, const KeepList& keep,
                                  std::optional<std::chrono::seconds> settledFor, const LockWait& wait,
                                  WorkControl& control);

// Organizer::restore, told and stopped through `control`. A stopped undo
// never removes the folders it emptied: the rest of the batch is still in them.
ControlledResult restoreWithControl(const Organizer& organizer, const Uuid& id, EmptiedFolders emptied,
                                    WorkControl& control);

} // namespace verandel
