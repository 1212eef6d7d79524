#include "ContentCompare.hpp"

#include "FolderWalk.hpp"

#include <verandel/platform/FileDescriptor.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace verandel {
namespace {

using platform::FileDescriptor;

// Large enough that the calls cost nothing beside the copying, small enough
// for the deadline to be looked at often.
constexpr std::size_t chunkBytes = 256 * 1024;
// Compared first: what differs mostly differs at the end too (an appended
// download, a file saved again), and a look there costs one small read.
constexpr std::size_t tailBytes = 4096;

// Where the two files' bytes are read, kept for the thread's comparisons so
// that a thousand small pairs cost no thousand allocations.
struct Buffers {
    std::vector<char> first = std::vector<char>(chunkBytes);
    std::vector<char> second = std::vector<char>(chunkBytes);
};

Buffers& buffers()
{
    thread_local Buffers kept;
    return kept;
}

std::optional<struct stat> statusOf(int folder, const std::string& name)
{
    struct stat status{};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return status;
}

FileDescriptor openFile(int folder, const std::string& name, int flags)
{
    // Reading for a comparison is no use of the file: its access time stays
    // where the kernel allows (only the owner may ask so).
    FileDescriptor file(::openat(folder, name.c_str(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOATIME));
    if (!file && errno == EPERM)
        file = FileDescriptor(::openat(folder, name.c_str(), flags | O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    return file;
}

// Reads exactly `bytes` at `offset`; false when the file ended sooner or the
// read failed: it is changing, or cannot be read.
bool readExactly(int file, char* into, std::size_t bytes, off_t offset)
{
    while (bytes > 0) {
        const ssize_t got = ::pread(file, into, bytes, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        bytes -= std::size_t(got);
        offset += got;
    }
    return true;
}

std::optional<bool> sameFiles(int firstFolder, const std::string& first, int secondFolder, const std::string& second,
                              const CompareDeadline& deadline)
{
    const FileDescriptor a = openFile(firstFolder, first, 0);
    const FileDescriptor b = openFile(secondFolder, second, 0);
    struct stat aStatus{};
    struct stat bStatus{};
    if (!a || !b || ::fstat(a.get(), &aStatus) != 0 || ::fstat(b.get(), &bStatus) != 0)
        return std::nullopt;
    if (!S_ISREG(aStatus.st_mode) || !S_ISREG(bStatus.st_mode))
        return std::nullopt;
    if (aStatus.st_size != bStatus.st_size)
        return false;
    if (aStatus.st_dev == bStatus.st_dev && aStatus.st_ino == bStatus.st_ino)
        return true; // one file under two names
    const auto size = std::size_t(aStatus.st_size);
    if (size == 0)
        return true;
    ::posix_fadvise(a.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    ::posix_fadvise(b.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    Buffers& buffer = buffers();
    const std::size_t tail = std::min(tailBytes, size);
    const auto tailAt = off_t(size - tail);
    if (!readExactly(a.get(), buffer.first.data(), tail, tailAt) || !readExactly(b.get(), buffer.second.data(), tail, tailAt))
        return std::nullopt;
    if (std::memcmp(buffer.first.data(), buffer.second.data(), tail) != 0)
        return false;
    // Then every byte before the tail, once.
    for (std::size_t at = 0; at < size - tail; at += chunkBytes) {
        if (deadline.passed())
            return std::nullopt;
        const std::size_t bytes = std::min(chunkBytes, size - tail - at);
        if (!readExactly(a.get(), buffer.first.data(), bytes, off_t(at))
            || !readExactly(b.get(), buffer.second.data(), bytes, off_t(at)))
            return std::nullopt;
        if (std::memcmp(buffer.first.data(), buffer.second.data(), bytes) != 0)
            return false;
    }
    return true;
}

std::optional<std::string> linkTarget(int folder, const std::string& name)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
    if (length < 0 || std::size_t(length) >= target.size())
        return std::nullopt;
    target.resize(std::size_t(length));
    return target;
}

// The names in an open folder, sorted; nothing when it cannot be listed.
std::optional<std::vector<std::string>> sortedNames(int folder)
{
    const int copy = ::dup(folder);
    if (copy < 0)
        return std::nullopt;
    DIR* listing = ::fdopendir(copy);
    if (listing == nullptr) {
        ::close(copy);
        return std::nullopt;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    const bool failed = errno != 0;
    ::closedir(listing);
    if (failed)
        return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}

// One comparison of two trees, with the bounds of a folder's look.
class TreeComparison {
public:
    explicit TreeComparison(const CompareDeadline& deadline) : deadline_(deadline) {}

    std::optional<bool> entries(int firstFolder, const std::string& first, int secondFolder, const std::string& second,
                                int depth)
    {
        if (deadline_.passed())
            return std::nullopt;
        const std::optional<struct stat> a = statusOf(firstFolder, first);
        const std::optional<struct stat> b = statusOf(secondFolder, second);
        if (!a || !b)
            return std::nullopt;
        if ((a->st_mode & S_IFMT) != (b->st_mode & S_IFMT))
            return false;
        switch (a->st_mode & S_IFMT) {
        case S_IFREG:
            if (a->st_size != b->st_size)
                return false;
            return sameFiles(firstFolder, first, secondFolder, second, deadline_);
        case S_IFLNK: {
            const std::optional<std::string> aTarget = linkTarget(firstFolder, first);
            const std::optional<std::string> bTarget = linkTarget(secondFolder, second);
            if (!aTarget || !bTarget)
                return std::nullopt;
            return *aTarget == *bTarget;
        }
        case S_IFDIR: return folders(firstFolder, first, secondFolder, second, depth);
        default: return std::nullopt; // a pipe, a socket or a device has no content to compare
        }
    }

private:
    std::optional<bool> folders(int firstFolder, const std::string& first, int secondFolder, const std::string& second,
                                int depth)
    {
        if (depth >= folderLookMaxDepth)
            return std::nullopt;
        const FileDescriptor a = openFile(firstFolder, first, O_DIRECTORY);
        const FileDescriptor b = openFile(secondFolder, second, O_DIRECTORY);
        if (!a || !b)
            return std::nullopt;
        const std::optional<std::vector<std::string>> aNames = sortedNames(a.get());
        const std::optional<std::vector<std::string>> bNames = sortedNames(b.get());
        if (!aNames || !bNames)
            return std::nullopt;
        if (*aNames != *bNames)
            return false;
        entries_ += int(aNames->size());
        if (entries_ > folderLookMaxEntries)
            return std::nullopt;
        // Sizes first, through the whole level: a differing size answers
        // before any content is read.
        for (const std::string& name : *aNames) {
            const std::optional<struct stat> aEntry = statusOf(a.get(), name);
            const std::optional<struct stat> bEntry = statusOf(b.get(), name);
            if (!aEntry || !bEntry)
                return std::nullopt;
            if ((aEntry->st_mode & S_IFMT) != (bEntry->st_mode & S_IFMT)
                || (S_ISREG(aEntry->st_mode) && aEntry->st_size != bEntry->st_size))
                return false;
        }
        std::optional<bool> same = true;
        for (const std::string& name : *aNames) {
            const std::optional<bool> entry = entries(a.get(), name, b.get(), name, depth + 1);
            if (entry == false)
                return false;
            if (!entry)
                same = std::nullopt; // what could not be told may still differ elsewhere
        }
        return same;
    }

    const CompareDeadline& deadline_;
    int entries_ = 0;
};

} // namespace

std::optional<bool> sameContent(int firstFolder, std::string_view first, int secondFolder, std::string_view second,
                                const CompareDeadline& deadline)
{
    TreeComparison comparison(deadline);
    return comparison.entries(firstFolder, std::string(first), secondFolder, std::string(second), 0);
}

} // namespace verandel
