#include <verandel/platform/FileDescriptor.hpp>
#include <verandel/platform/OpenForWriting.hpp>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace verandel::platform {
namespace {

// Calls `visit` with each name in `folder`, "." and ".." left out. A folder
// that cannot be listed lists nothing.
template<typename Visit>
void forEachName(const FileDescriptor& folder, Visit&& visit)
{
    if (!folder)
        return;
    FileDescriptor listed(::dup(folder.get()));
    DIR* listing = listed ? ::fdopendir(listed.get()) : nullptr;
    if (listing == nullptr)
        return;
    listed.release(); // closed with the listing
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(entry->d_name);
    }
    ::closedir(listing);
}

bool isProcessId(const char* name)
{
    if (*name == '\0')
        return false;
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9')
            return false;
    }
    return true;
}

// The whole of a /proc text file; empty when it cannot be read.
std::string readAll(int folder, const std::string& name)
{
    const FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC));
    std::string text;
    if (!file)
        return text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

// The device and inode of each shared, writable file mapping in one maps file,
// whose lines read "address perms offset dev inode path", with perms like
// "rw-s" and dev as "major:minor" in hexadecimal.
template<typename File>
void addSharedWritableMappings(std::string_view maps, std::vector<File>& files)
{
    while (!maps.empty()) {
        const std::size_t end = maps.find('\n');
        std::string_view line = maps.substr(0, end);
        maps.remove_prefix(end == std::string_view::npos ? maps.size() : end + 1);

        const std::size_t perms = line.find(' ');
        if (perms == std::string_view::npos || line.size() < perms + 5)
            continue;
        if (line[perms + 2] != 'w' || line[perms + 4] != 's')
            continue;
        // Skip the perms and offset fields to the device, then to the inode.
        std::size_t field = perms + 1;
        std::size_t device = std::string_view::npos;
        for (int skip = 0; skip < 3 && field != std::string_view::npos; ++skip) {
            field = line.find(' ', field);
            if (field != std::string_view::npos)
                field = line.find_first_not_of(' ', field);
            if (skip == 1)
                device = field;
        }
        if (field == std::string_view::npos || device == std::string_view::npos)
            continue;
        char* afterMajor = nullptr;
        const unsigned long major = std::strtoul(line.data() + device, &afterMajor, 16);
        if (afterMajor == nullptr || *afterMajor != ':')
            continue;
        const unsigned long minor = std::strtoul(afterMajor + 1, nullptr, 16);
        const unsigned long long inode = std::strtoull(line.data() + field, nullptr, 10);
        if (inode != 0)
            files.push_back({::makedev(major, minor), static_cast<ino_t>(inode)});
    }
}

// Each mount of this process's view and the device of its file system, from
// mountinfo's lines "ID PARENT MAJOR:MINOR ROOT POINT …" (decimal).
std::vector<std::pair<uint64_t, dev_t>> mountDevices(std::string_view mountInfo)
{
    std::vector<std::pair<uint64_t, dev_t>> mounts;
    while (!mountInfo.empty()) {
        const std::size_t end = mountInfo.find('\n');
        const std::string line(mountInfo.substr(0, end));
        mountInfo.remove_prefix(end == std::string_view::npos ? mountInfo.size() : end + 1);
        unsigned long long id = 0;
        unsigned long long parent = 0;
        unsigned int major = 0;
        unsigned int minor = 0;
        if (std::sscanf(line.c_str(), "%llu %llu %u:%u", &id, &parent, &major, &minor) == 4)
            mounts.emplace_back(id, ::makedev(major, minor));
    }
    std::sort(mounts.begin(), mounts.end());
    return mounts;
}

// The first PID namespace has a fixed inode number (the kernel's
// PROC_PID_INIT_INO); any other means a sandbox or container.
bool inFirstPidNamespace(int proc)
{
    constexpr ino_t firstPidNamespace = 0xEFFFFFFCu;
    struct stat status{};
    return ::fstatat(proc, "self/ns/pid", &status, 0) == 0 && status.st_ino == firstPidNamespace;
}

} // namespace

OpenForWriting OpenForWriting::now()
{
    OpenForWriting found;
    const FileDescriptor proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc)
        return found;
    found.known_ = true;
    found.seesEveryProcess_ = inFirstPidNamespace(proc.get());
    found.mountDevices_ = mountDevices(readAll(proc.get(), "self/mountinfo"));
    forEachName(proc, [&](const char* process) {
        if (!isProcessId(process))
            return;
        const std::string prefix = std::string(process) + '/';
        // A descriptor's link in /proc/PID/fd carries the open mode in its own
        // permission bits: the owner's write bit is set when it was opened for
        // writing. Only those are followed to their file.
        // Another user's process: not ours to look at, and an empty listing.
        const FileDescriptor descriptors(::openat(proc.get(), (prefix + "fd").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        forEachName(descriptors, [&](const char* descriptor) {
            struct stat link{};
            if (::fstatat(descriptors.get(), descriptor, &link, AT_SYMLINK_NOFOLLOW) != 0 || (link.st_mode & S_IWUSR) == 0)
                return;
            struct stat target{};
            if (::fstatat(descriptors.get(), descriptor, &target, 0) == 0 && S_ISREG(target.st_mode))
                found.open_.push_back({target.st_dev, target.st_ino});
        });
        addSharedWritableMappings(readAll(proc.get(), prefix + "maps"), found.mapped_);
    });

    std::sort(found.open_.begin(), found.open_.end());
    found.open_.erase(std::unique(found.open_.begin(), found.open_.end()), found.open_.end());
    std::sort(found.mapped_.begin(), found.mapped_.end());
    found.mapped_.erase(std::unique(found.mapped_.begin(), found.mapped_.end()), found.mapped_.end());
    return found;
}

dev_t OpenForWriting::mappingDevice(uint64_t mountId, dev_t statDevice) const
{
    if (mountId == 0)
        return statDevice;
    const auto mount = std::lower_bound(mountDevices_.begin(), mountDevices_.end(), std::pair<uint64_t, dev_t>{mountId, 0});
    return mount != mountDevices_.end() && mount->first == mountId ? mount->second : statDevice;
}

bool OpenForWriting::contains(dev_t device, ino_t inode, uint64_t mountId) const
{
    if (std::binary_search(open_.begin(), open_.end(), File{device, inode}))
        return true;
    return !mapped_.empty()
           && std::binary_search(mapped_.begin(), mapped_.end(), File{mappingDevice(mountId, device), inode});
}

} // namespace verandel::platform
