/*
 * Tells whether each entry of a batch is back in the batch's folder, in its category folder or in
 * neither. A PlaceFinder opens the batch's folder and the output folder below it once, and its
 * lookups share them. The shorter placeOf forms all lead to the last one, which does the looking.
 */
#include "Whereabouts.hpp"
#include "Recognition.hpp"

#include <verandel/Organizer.hpp>

namespace verandel {

PlaceFinder::PlaceFinder(const std::filesystem::path& root, const FileIdentity& identity)
    : PlaceFinder(root, identity, std::nullopt)
{
}

PlaceFinder::PlaceFinder(const std::filesystem::path& root, const FileIdentity& identity,
                         const std::optional<RemountIdentity>& remount)
{
    try {
        BatchFolder opened = openBatchFolder(root, identity, remount);
        diskNotConnected_ = opened.found == BatchFolder::Found::diskNotConnected;
        if (opened.found == BatchFolder::Found::same) {
            root_ = std::move(opened.folder);
            output_ = root_->openChild(Organizer::outputName);
        }
    } catch (const OrganizerError&) {
        // Failing to open the output folder also ends here, after root_ was set; dropping it makes
        // findsFolder false and every entry missing.
        root_.reset();
    }
    // CategoryFolders is handed the address of a member of this finder, which cannot be copied.
    // Without an output folder it keeps its initial null.
    if (output_)
        categories_ = CategoryFolders(&*output_);
}

PlaceFinder::PlaceFinder(const std::filesystem::path& root, const FileIdentity& identity,
                         const journal::Remounts& remounts)
    : PlaceFinder(root, identity, remounts.folder)
{
    // Only the address is kept, so `remounts` must outlive the finder.
    remounts_ = &remounts;
}

ItemPlace PlaceFinder::placeOf(std::string_view name, const std::string& group, const FileIdentity& identity)
{
    return placeOf(name, name, group, identity, std::nullopt);
}

ItemPlace PlaceFinder::placeOf(std::string_view name, std::string_view inCategory, const std::string& group,
                               const FileIdentity& identity)
{
    return placeOf(name, inCategory, group, identity, std::nullopt);
}

ItemPlace PlaceFinder::placeOf(const OrganizationItem& item, std::string_view inCategory)
{
    // Without remounts, or without one for this item, the entry is recognised by its identity
    // alone.
    const RemountIdentity* remount = remounts_ == nullptr ? nullptr : remounts_->entry(item.name);
    return placeOf(item.name, inCategory, item.group, item.identity,
                   remount == nullptr ? std::nullopt : std::optional<RemountIdentity>(*remount));
}

ItemPlace PlaceFinder::placeOf(std::string_view name, std::string_view inCategory, const std::string& group,
                               const FileIdentity& identity, const std::optional<RemountIdentity>& remount)
{
    // The batch's folder is asked first and by the original name, so an entry found there counts
    // as back whatever the category folder holds. `inCategory` is the name used only in the
    // category folder.
    if (root_ && holdsRecordedEntry(*root_, name, identity, remount))
        return ItemPlace::backInPlace;
    const Directory* category = nullptr;
    try {
        category = categories_.existing(group);
    } catch (const OrganizerError&) {
        // Not a folder, or not readable: nothing of the batch is there.
    }
    return category != nullptr && holdsRecordedEntry(*category, inCategory, identity, remount)
        ? ItemPlace::inCategoryFolder
        : ItemPlace::missing;
}

std::vector<ItemWhereabouts> Organizer::whereabouts(const MoveBatch& batch) const
{
    std::vector<ItemWhereabouts> places;
    places.reserve(batch.items.size());
    // What tells the batch's entries after a re-mount is kept in its file only.
    const journal::Remounts remounts = journal::remountsOf(journalURL(), batch.id);
    // `remounts` is a named local declared before the finder because the finder points to it.
    PlaceFinder finder(batch.root, batch.identity, remounts);
    for (const OrganizationItem& item : batch.items)
        places.push_back({item, finder.placeOf(item)});
    return places;
}

} // namespace verandel
