#pragma once

// The scan behind every preview.

#include <verandel/Organizer.hpp>

#include <chrono>
#include <filesystem>
#include <optional>

namespace verandel {

// Scans the top level of `folder` as Organizer::preview does. With
// `settledFor`, an entry modified less than that long before the scan (for a
// folder, anything inside it) stays too, as SkipReason::changedRecently.
OrganizationPreview scanFolder(const std::filesystem::path& journal, const std::filesystem::path& folder, FolderRule rule,
                               bool includeFolders, const KeepList& keep, const CustomCategories& custom,
                               std::optional<std::chrono::seconds> settledFor);

} // namespace verandel
