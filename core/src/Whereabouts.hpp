#pragma once

// Where one entry of a batch is now: shared by Organizer::whereabouts and the
// history's summary, so the two can never tell an entry's place apart.

#include "CategoryFolders.hpp"
#include "Directory.hpp"
#include "Journal.hpp"

#include <verandel/Records.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace verandel {

class PlaceFinder {
public:
    // The batch's folder and its identity; when that folder is gone or another
    // one now, every entry is missing.
    PlaceFinder(const std::filesystem::path& root, const FileIdentity& identity);
    // The same, recognising the folder and its entries by `remount` as well
    // where the batch recorded one.
    PlaceFinder(const std::filesystem::path& root, const FileIdentity& identity,
                const std::optional<RemountIdentity>& remount);
    // The same, each item recognised by its own of `remounts` (kept by the caller).
    PlaceFinder(const std::filesystem::path& root, const FileIdentity& identity, const journal::Remounts& remounts);
    PlaceFinder(const PlaceFinder&) = delete;
    PlaceFinder& operator=(const PlaceFinder&) = delete;

    ItemPlace placeOf(std::string_view name, const std::string& group, const FileIdentity& identity);
    // The same for an entry moved under `inCategory` rather than its own name.
    ItemPlace placeOf(std::string_view name, std::string_view inCategory, const std::string& group,
                      const FileIdentity& identity);
    // The same, by the rule of Recognition.hpp for an item with a RemountIdentity.
    ItemPlace placeOf(std::string_view name, std::string_view inCategory, const std::string& group,
                      const FileIdentity& identity, const std::optional<RemountIdentity>& remount);
    // An item by its own of the Remounts the finder was made with.
    ItemPlace placeOf(const OrganizationItem& item, std::string_view inCategory);
    ItemPlace placeOf(const OrganizationItem& item) { return placeOf(item, item.name); }
    // The batch's disk is not plugged in: every entry is missing, for that reason.
    bool diskNotConnected() const { return diskNotConnected_; }
    // Whether the batch's folder is there as the batch knew it: when it is
    // not, every entry is missing without being looked up.
    bool findsFolder() const { return root_.has_value(); }

private:
    std::optional<Directory> root_;
    std::optional<Directory> output_;
    CategoryFolders categories_{nullptr};
    const journal::Remounts* remounts_ = nullptr;
    bool diskNotConnected_ = false;
};

// Where each entry of `batch` is, as whereabouts(Organizer, MoveBatch, renamed)
// tells, with the batch's own `remounts`.
std::vector<ItemWhereabouts> storedWhereabouts(const MoveBatch& batch,
                                               const std::map<std::string, std::string, std::less<>>& renamed,
                                               const journal::Remounts& remounts);

} // namespace verandel
