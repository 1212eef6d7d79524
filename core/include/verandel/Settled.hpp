#pragma once

// Tidying only what has settled: an entry modified less than a given time
// before the scan (for a folder, anything inside it at any depth) stays where
// it is. What a scheduled run uses, so that it never takes the screenshot
// taken a minute before, nor the document being worked on.

#include <verandel/Organizer.hpp>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

namespace verandel {

// Organizer::preview, leaving where it is every entry modified less than
// `settledFor` before the scan, counted and listed as skipped with
// SkipReason::changedRecently. "Modified" is the modification time, for a
// folder the newest of its own and of everything inside it, looked through as
// a folder in use is (at most 100,000 entries and 64 levels, no link
// followed); a folder that cannot be looked through in full stays, as
// SkipReason::folderNotChecked.
OrganizationPreview previewSettled(const Organizer& organizer, const std::filesystem::path& folder, FolderRule rule,
                                   bool includeFolders, const KeepList& keep, const CustomCategories& categories,
                                   std::chrono::seconds settledFor);

// Organizer::apply with a keep list, for a plan made by previewSettled: each
// entry is looked at again just before it moves, and one modified less than
// `settledFor` before that (changed since the scan) stays, told as an issue
// (ProblemCode::entryChangedRecently).
OrganizationResult applySettled(const Organizer& organizer, const OrganizationPreview& preview,
                                const std::set<std::string>& names, const KeepList& keep,
                                std::chrono::seconds settledFor);

} // namespace verandel
