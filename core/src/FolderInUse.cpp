#include "FolderInUse.hpp"

#include "LeaveAlone.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace verandel {
namespace {

struct ClosesListing {
    void operator()(DIR* listing) const { ::closedir(listing); }
};
using Listing = std::unique_ptr<DIR, ClosesListing>;

// One folder being read: its listing and its device, against which the inodes
// it lists are matched.
struct Level {
    Listing listing;
    dev_t device = 0;
};

// Opens the sub-folder `name` of the folder `at` for listing, never through a
// link. Absent when it cannot be opened; `errno` tells why.
std::optional<Level> openLevel(int at, const char* name)
{
    const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status{};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    DIR* listing = ::fdopendir(fd);
    if (listing == nullptr) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return std::nullopt;
    }
    return Level{Listing(listing), status.st_dev};
}

bool isFolder(const Level& level, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status{};
    return ::fstatat(::dirfd(level.listing.get()), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
           && S_ISDIR(status.st_mode);
}

} // namespace

FolderUse lookInside(const Directory& parent, const std::string& name, const platform::OpenForWriting& writers)
{
    std::optional<Level> top = openLevel(parent.descriptor().get(), name.c_str());
    if (!top)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? FolderUse::free : FolderUse::notChecked;

    // Depth first, one open listing per level.
    std::vector<Level> levels;
    levels.push_back(std::move(*top));
    int entries = 0;
    while (!levels.empty()) {
        Level& level = levels.back();
        errno = 0;
        const dirent* entry = ::readdir(level.listing.get());
        if (entry == nullptr) {
            if (errno != 0)
                return FolderUse::notChecked;
            levels.pop_back();
            continue;
        }
        const std::string_view entryName = entry->d_name;
        if (entryName == "." || entryName == "..")
            continue;
        if (++entries > folderLookMaxEntries)
            return FolderUse::notChecked;
        if (leaveAlone::marksUse(entryName) || writers.contains(level.device, entry->d_ino))
            return FolderUse::inUse;
        if (!isFolder(level, *entry))
            continue;
        if (static_cast<int>(levels.size()) >= folderLookMaxDepth)
            return FolderUse::notChecked;
        std::optional<Level> inner = openLevel(::dirfd(level.listing.get()), entry->d_name);
        if (inner)
            levels.push_back(std::move(*inner));
        else if (errno != ENOENT) // one that vanished meanwhile holds nothing
            return FolderUse::notChecked;
    }
    return FolderUse::free;
}

} // namespace verandel
