#include "Whereabouts.hpp"

#include <verandel/Organizer.hpp>

namespace verandel {
namespace {

bool holds(const Directory& folder, std::string_view name, const FileIdentity& identity)
{
    try {
        const std::optional<EntryStatus> status = folder.entryStatus(name);
        return status && status->identity == identity;
    } catch (const OrganizerError&) {
        return false;
    }
}

} // namespace

PlaceFinder::PlaceFinder(const std::filesystem::path& root, const FileIdentity& identity)
{
    try {
        root_ = Directory::openPath(root);
        if (root_->identity() == identity)
            output_ = root_->openChild(Organizer::outputName);
        else
            root_.reset();
    } catch (const OrganizerError&) {
        root_.reset();
    }
    if (output_)
        categories_ = CategoryFolders(&*output_);
}

ItemPlace PlaceFinder::placeOf(std::string_view name, const std::string& group, const FileIdentity& identity)
{
    return placeOf(name, name, group, identity);
}

ItemPlace PlaceFinder::placeOf(std::string_view name, std::string_view inCategory, const std::string& group,
                               const FileIdentity& identity)
{
    if (root_ && holds(*root_, name, identity))
        return ItemPlace::backInPlace;
    const Directory* category = nullptr;
    try {
        category = categories_.existing(group);
    } catch (const OrganizerError&) {
        // Not a folder, or not readable: nothing of the batch is there.
    }
    return category != nullptr && holds(*category, inCategory, identity) ? ItemPlace::inCategoryFolder
                                                                         : ItemPlace::missing;
}

std::vector<ItemWhereabouts> Organizer::whereabouts(const MoveBatch& batch) const
{
    std::vector<ItemWhereabouts> places;
    places.reserve(batch.items.size());
    PlaceFinder finder(batch.root, batch.identity);
    for (const OrganizationItem& item : batch.items)
        places.push_back({item, finder.placeOf(item.name, item.group, item.identity)});
    return places;
}

} // namespace verandel
