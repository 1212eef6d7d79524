/*
 * Forwards a preview and an apply with a settling time to scanFolder and applyPlan, taking the
 * journal location from the organizer.
 */
#include "Apply.hpp"
#include "Scan.hpp"

#include <verandel/Settled.hpp>

namespace verandel {

OrganizationPreview previewSettled(const Organizer& organizer, const std::filesystem::path& folder, FolderRule rule,
                                   bool includeFolders, const KeepList& keep, const CustomCategories& categories,
                                   std::chrono::seconds settledFor)
{
    // Zero seconds still reaches scanFolder as a set optional, which differs from passing no
    // settling time at all.
    return scanFolder(organizer.journalURL(), folder, rule, includeFolders, keep, categories, settledFor);
}

OrganizationResult applySettled(const Organizer& organizer, const OrganizationPreview& preview,
                                const std::set<std::string>& names, const KeepList& keep,
                                std::chrono::seconds settledFor)
{
    return applyPlan(organizer.journalURL(), preview, names, keep, settledFor);
}

} // namespace verandel
