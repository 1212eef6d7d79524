/*
 * Passes the caller's LockWait on to work that needs an organizer's journal lock: either a full
 * apply, or nothing but the wait itself.
 */
#include "Apply.hpp"
#include "Journal.hpp"

#include <verandel/LockWait.hpp>

namespace verandel {

OrganizationResult applyWaitingForLock(const Organizer& organizer, const OrganizationPreview& preview,
                                       const std::set<std::string>& names, const KeepList& keep,
                                       std::optional<std::chrono::seconds> settledFor, const LockWait& wait)
{
    return applyPlan(organizer.journalURL(), preview, names, keep, settledFor, wait);
}

void waitForJournal(const Organizer& organizer, const LockWait& wait)
{
    // The work is empty, so the lock is not kept for the caller afterwards.
    journal::withJournalLock(organizer.journalURL(), wait, [] {});
}

} // namespace verandel
