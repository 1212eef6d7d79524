#pragma once

// The moves behind every apply.

#include <verandel/LockWait.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace verandel {

class SameNameMoves;

// Moves the selected entries of `preview` as Organizer::apply does. With
// `settledFor`, an entry modified less than that long before its check (for a
// folder, anything inside it) stays, told as an issue
// (ProblemCode::entryChangedRecently): changed since a settled scan, it has not
// settled any more. The journal lock is waited for as `wait` says.
OrganizationResult applyPlan(const std::filesystem::path& journal, const OrganizationPreview& preview,
                             const std::set<std::string>& names, std::optional<std::chrono::seconds> settledFor,
                             const LockWait& wait = {});
// The same, leaving where it is every selected entry that `keep` matches, as
// the Organizer's apply with a keep list does.
OrganizationResult applyPlan(const std::filesystem::path& journal, const OrganizationPreview& preview,
                             const std::set<std::string>& names, const KeepList& keep,
                             std::optional<std::chrono::seconds> settledFor, const LockWait& wait = {});
// Both, told and stopped through `control` when it is given; with
// `sameName`, the selected conflicts it takes move as it plans them.
ControlledResult applyPlan(const std::filesystem::path& journal, const OrganizationPreview& preview,
                           const std::set<std::string>& names, std::optional<std::chrono::seconds> settledFor,
                           const LockWait& wait, WorkControl* control, SameNameMoves* sameName = nullptr);
ControlledResult applyPlan(const std::filesystem::path& journal, const OrganizationPreview& preview,
                           const std::set<std::string>& names, const KeepList& keep,
                           std::optional<std::chrono::seconds> settledFor, const LockWait& wait,
                           WorkControl* control, SameNameMoves* sameName = nullptr);

} // namespace verandel
