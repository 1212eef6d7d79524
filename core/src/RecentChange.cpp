#include "RecentChange.hpp"

#include "FolderWalk.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace verandel {
namespace {

// The newest modification time of anything inside the sub-folder `name`, its
// own sub-folders included; absent when it cannot be looked through in full.
std::optional<int64_t> newestInside(const Directory& parent, const std::string& name, int64_t newest)
{
    std::optional<FolderWalk> walk = FolderWalk::open(parent, name);
    if (!walk)
        return std::nullopt;
    while (const dirent* entry = walk->next()) {
        struct stat status{};
        if (::fstatat(walk->folder(), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) // gone meanwhile, which its folder's own time tells
                continue;
            return std::nullopt;
        }
        newest = std::max<int64_t>(newest, status.st_mtim.tv_sec);
    }
    if (!walk->complete())
        return std::nullopt;
    return newest;
}

} // namespace

std::optional<SkipReason> unsettled(const Directory& folder, const std::string& name, const EntryStatus& status,
                                    int64_t since)
{
    // Modification only: the status change time moves with a rename (an undo
    // puts every entry back that way), a change of mode or a tool's extended
    // attributes, none of which is the person changing the entry.
    if (status.modifiedSeconds > since)
        return SkipReason::changedRecently;
    if (status.type != S_IFDIR)
        return std::nullopt;
    const std::optional<int64_t> newest = newestInside(folder, name, status.modifiedSeconds);
    if (!newest)
        return SkipReason::folderNotChecked;
    return *newest > since ? std::optional(SkipReason::changedRecently) : std::nullopt;
}

} // namespace verandel
