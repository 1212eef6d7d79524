/*
 * Walks a folder until the first entry in use, which settles the answer.
 */
#include "FolderInUse.hpp"

#include "FolderWalk.hpp"
#include "LeaveAlone.hpp"

#include <cerrno>

namespace verandel {

FolderUse lookInside(const Directory& parent, const std::string& name, const platform::OpenForWriting& writers)
{
    std::optional<FolderWalk> walk = FolderWalk::open(parent, name);
    // `errno` still comes from the failed open: a folder that is gone, or replaced by a file or
    // link, has nothing inside to check.
    if (!walk)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? FolderUse::free : FolderUse::notChecked;
    while (const dirent* entry = walk->next()) {
        if (leaveAlone::marksUse(entry->d_name) || writers.contains(walk->device(), entry->d_ino))
            return FolderUse::inUse;
    }
    return walk->complete() ? FolderUse::free : FolderUse::notChecked;
}

} // namespace verandel
