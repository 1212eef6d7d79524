#include "Apply.hpp"

#include <verandel/LockWait.hpp>

namespace verandel {

OrganizationResult applyWaitingForLock(const Organizer& organizer, const OrganizationPreview& preview,
                                       const std::set<std::string>& names, const KeepList& keep,
                                       std::optional<std::chrono::seconds> settledFor, const LockWait& wait)
{
    return applyPlan(organizer.journalURL(), preview, names, keep, settledFor, wait);
}

} // namespace verandel
