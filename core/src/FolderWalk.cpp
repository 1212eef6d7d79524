/*
 * Walks a folder tree with a stack of open listings, the innermost last, instead of recursion. A
 * folder handed out by next() is only noted, and entered on the following call, so that folder(),
 * device() and mountId() still describe the holder of that entry. They need a level on the stack,
 * so they must not be called once next() has returned null.
 */
#include "FolderWalk.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace verandel {
namespace {

bool isFolder(DIR* listing, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status{};
    return ::fstatat(::dirfd(listing), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::optional<FolderWalk::Level> FolderWalk::openLevel(int at, const char* name)
{
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct statx status{};
    // Once fdopendir succeeds the listing owns fd, and closing the listing closes it; until then
    // the failure path must.
    DIR* listing = ::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_MNT_ID, &status) == 0 ? ::fdopendir(fd) : nullptr;
    if (listing == nullptr) {
        // Callers read errno to tell why the open failed, and close could overwrite it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    const uint64_t mountId = (status.stx_mask & STATX_MNT_ID) ? status.stx_mnt_id : 0;
    return Level{std::unique_ptr<DIR, ClosesListing>(listing), ::makedev(status.stx_dev_major, status.stx_dev_minor),
                 mountId};
}

std::optional<FolderWalk> FolderWalk::open(const Directory& parent, const std::string& name)
{
    std::optional<Level> top = openLevel(parent.descriptor().get(), name.c_str());
    if (!top)
        return std::nullopt;
    return FolderWalk(std::move(*top));
}

FolderWalk::FolderWalk(Level top)
{
    levels_.push_back(std::move(top));
}

int FolderWalk::folder() const
{
    return ::dirfd(levels_.back().listing.get());
}

dev_t FolderWalk::device() const
{
    return levels_.back().device;
}

uint64_t FolderWalk::mountId() const
{
    return levels_.back().mountId;
}

const dirent* FolderWalk::stopShort()
{
    levels_.clear();
    complete_ = false;
    return nullptr;
}

bool FolderWalk::descend()
{
    const std::string name = std::move(pendingFolder_);
    pendingFolder_.clear();
    // The top folder counts as a level: with 64 open, a folder inside the innermost would be the
    // 65th and ends the walk.
    if (static_cast<int>(levels_.size()) >= folderLookMaxDepth)
        return false;
    std::optional<Level> inner = openLevel(folder(), name.c_str());
    if (inner)
        levels_.push_back(std::move(*inner));
    // One that vanished meanwhile holds nothing.
    return inner.has_value() || errno == ENOENT;
}

const dirent* FolderWalk::next()
{
    if (!pendingFolder_.empty() && !descend())
        return stopShort();
    while (!levels_.empty()) {
        Level& level = levels_.back();
        // readdir returns null both at the end and on an error, and leaves errno alone at the end,
        // so only a cleared errno tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(level.listing.get());
        if (entry == nullptr) {
            if (errno != 0)
                return stopShort();
            // Closes the finished listing; the loop then goes on in its parent where that left
            // off.
            levels_.pop_back();
            continue;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (++entries_ > folderLookMaxEntries)
            return stopShort();
        // Copied, because the entry's own name does not outlast the next readdir on this listing.
        if (isFolder(level.listing.get(), *entry))
            pendingFolder_ = entry->d_name;
        return entry;
    }
    complete_ = true;
    return nullptr;
}

} // namespace verandel
