#pragma once

// The public interface of the organizer core: records, errors, rules and the engine.

#include <verandel/CustomCategories.hpp>
#include <verandel/FolderRule.hpp>
#include <verandel/KeepList.hpp>
#include <verandel/OrganizerError.hpp>
#include <verandel/Records.hpp>
#include <verandel/Uuid.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verandel {

// What an undo does with the category folders, and the output folder, that it
// leaves empty.
enum class EmptiedFolders {
    stay,   // left as they are, even empty
    remove, // removed when empty, through the open folder above; anything else stays
};

// The stateless engine. It holds only the journal folder; each call opens what it
// needs and releases it before it returns.
class Organizer {
public:
    // The folder, inside a scanned folder, that holds the category folders.
    static constexpr std::string_view outputName = "桌面分类";

    // Stores the journal folder; touches nothing on disk.
    explicit Organizer(std::filesystem::path journalURL) : journalURL_(std::move(journalURL)) {}

    const std::filesystem::path& journalURL() const { return journalURL_; }

    // Scans the top level of `folder` and returns the sorted plan.
    OrganizationPreview preview(const std::filesystem::path& folder, FolderRule rule, bool includeFolders) const;
    // The same, leaving every entry whose name the keep list matches where it is
    // (counted and listed as skipped).
    OrganizationPreview preview(const std::filesystem::path& folder, FolderRule rule, bool includeFolders,
                                const KeepList& keep) const;
    // The same, with the person's own categories placing what they match before
    // the kind table does (under the kind rule only; the month rule ignores them).
    OrganizationPreview preview(const std::filesystem::path& folder, FolderRule rule, bool includeFolders,
                                const KeepList& keep, const CustomCategories& categories) const;
    // Moves the selected, non-conflicting items of `preview` into their category folders.
    OrganizationResult apply(const OrganizationPreview& preview, const std::set<std::string>& names) const;
    // The same, leaving where it is every selected entry whose name `keep` (the
    // keep list as it is now) matches: such an entry is not journaled and is
    // told as an issue (ProblemCode::entryKept), after the others. An entry put
    // on the keep list after the scan so never moves.
    OrganizationResult apply(const OrganizationPreview& preview, const std::set<std::string>& names,
                             const KeepList& keep) const;
    // Every journaled batch, newest first. Fails when any batch file cannot be read.
    std::vector<MoveBatch> history() const;
    // Every journaled batch that can be read, newest first, and each file that
    // cannot, with the reason: one bad file never hides the others.
    ReadableHistory readableHistory() const;
    // Moves the entries of one journaled batch back. The output folder and the
    // category folders stay, even when they end up empty.
    OrganizationResult restore(const Uuid& id) const;
    // The same; with EmptiedFolders::remove, once every entry is back, or every
    // entry but those gone from their category folders for good, and this call
    // moved some, the batch's category folders that are empty now go, and then
    // the output folder if that is empty too.
    OrganizationResult restore(const Uuid& id, EmptiedFolders emptied) const;
    // Where each entry of `batch` is now, in the batch's order, looked up by
    // its identity without following a link. When the batch's folder is gone
    // or is another folder now, every entry is missing.
    std::vector<ItemWhereabouts> whereabouts(const MoveBatch& batch) const;

private:
    std::filesystem::path journalURL_;
};

} // namespace verandel
