#pragma once

// Waiting for the journal lock that another window or run holds: what a run
// nobody watches (a schedule's) does, where the window and an interactive
// command are told at once that the journal is busy. Only the lock is waited
// for; the scan takes none.

#include <verandel/Organizer.hpp>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace verandel {

struct LockWait {
    // How long at most; zero: not at all.
    std::chrono::milliseconds longest{0};
    // Told once, when the lock is found held and the wait begins.
    std::function<void()> began{};
    // Told once the lock is taken after a wait, with how long it took.
    std::function<void(std::chrono::milliseconds waited)> ended{};
    // Asked between two tries: true gives the wait up at once, as if it were
    // up (a watch that is asked to end does not wait minutes more).
    std::function<bool()> givenUp{};
};

// Organizer::apply with a keep list (with `settledFor`, applySettled), taking
// the journal lock as `wait` says: held by another, it is tried again every
// fifth of a second until `wait.longest` is up, then the run fails with
// OrganizerError::busy as it would at once without waiting.
OrganizationResult applyWaitingForLock(const Organizer& organizer, const OrganizationPreview& preview,
                                       const std::set<std::string>& names, const KeepList& keep,
                                       std::optional<std::chrono::seconds> settledFor, const LockWait& wait);

// Waits, as `wait` says, until no other window or run holds the journal lock,
// and returns without holding it; fails with OrganizerError::busy when the
// wait is up. A run that waits for another before it scans plans from what
// that one left, instead of from what it was about to move.
void waitForJournal(const Organizer& organizer, const LockWait& wait);

} // namespace verandel
