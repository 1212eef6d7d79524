/*
 * Finds where each item of a batch is now: back in the batch's root, in its category folder, or in
 * neither. It opens the folders once, then checks the items in batch order and returns one place
 * for each. Errors while looking are not passed on; they count as the item not being there.
 */
#include "CategoryFolders.hpp"
#include "Directory.hpp"

#include <verandel/Organizer.hpp>

namespace verandel {
namespace {

// Compares identity as well as name, so a different file that has since taken the name does not
// count as the item.
bool holds(const Directory& folder, const OrganizationItem& item)
{
    try {
        const std::optional<EntryStatus> status = folder.entryStatus(item.name);
        return status && status->identity == item.identity;
    } catch (const OrganizerError&) {
        return false;
    }
}

} // namespace

std::vector<ItemWhereabouts> Organizer::whereabouts(const MoveBatch& batch) const
{
    std::vector<ItemWhereabouts> places;
    places.reserve(batch.items.size());
    std::optional<Directory> root;
    std::optional<Directory> output;
    try {
        root = Directory::openPath(batch.root);
        // The path may now lead to another folder than the one tidied; then root is cleared and
        // nothing in it is taken for the batch's.
        if (root->identity() == batch.identity)
            output = root->openChild(outputName);
        else
            root.reset();
    } catch (const OrganizerError&) {
        root.reset();
    }

    CategoryFolders categories(output ? &*output : nullptr);
    for (const OrganizationItem& item : batch.items) {
        ItemWhereabouts where{item, ItemPlace::missing};
        // The root is tried first, so an item found there is reported as back without its category
        // folder being opened.
        if (root && holds(*root, item)) {
            where.place = ItemPlace::backInPlace;
        } else {
            const Directory* category = nullptr;
            try {
                category = categories.existing(item.group);
            } catch (const OrganizerError&) {
                // Not a folder, or not readable: nothing of the batch is there.
            }
            if (category != nullptr && holds(*category, item))
                where.place = ItemPlace::inCategoryFolder;
        }
        places.push_back(std::move(where));
    }
    return places;
}

} // namespace verandel
