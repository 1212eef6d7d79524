/*
 * Opens the category folders on demand and shares one cache between looking and making, so a
 * folder opened by either is reused by the other.
 */
#include "CategoryFolders.hpp"

#include <verandel/OrganizerError.hpp>

namespace verandel {

const Directory* CategoryFolders::existing(const std::string& group)
{
    if (output_ == nullptr)
        return nullptr;
    if (const auto cached = opened_.find(group); cached != opened_.end())
        return &cached->second;
    std::optional<Directory> folder = output_->openChild(group);
    if (!folder)
        return nullptr;
    // Map nodes do not move, so this pointer stays good when more groups are added.
    return &opened_.emplace(group, std::move(*folder)).first->second;
}

const Directory& CategoryFolders::made(const std::string& group)
{
    if (const auto cached = opened_.find(group); cached != opened_.end())
        return cached->second;
    if (output_ == nullptr)
        throw OrganizerError::changedFolder();
    const bool madeNow = output_->makeChild(group);
    std::optional<Directory> folder = output_->openChild(group);
    if (!folder)
        throw OrganizerError::changedFolder();
    // Recorded only once the new folder has also been opened.
    if (madeNow)
        madeGroups_.push_back(group);
    return opened_.emplace(group, std::move(*folder)).first->second;
}

} // namespace verandel
