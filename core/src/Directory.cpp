#include "Directory.hpp"

#include <verandel/OrganizerError.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/Volume.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <utility>

namespace verandel {
namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
constexpr unsigned statusMask = STATX_BASIC_STATS | STATX_BTIME | STATX_MNT_ID;

// The kernel's own 32-bit packing of a device number (new_encode_dev), so a wide
// dev_t still gives one fixed value per device.
int32_t encodeDevice(dev_t device)
{
    const uint32_t major = ::major(device);
    const uint32_t minor = ::minor(device);
    return static_cast<int32_t>((minor & 0xffu) | (major << 8) | ((minor & ~0xffu) << 12));
}

dev_t rawDeviceOf(const struct statx& status)
{
    return ::makedev(status.stx_dev_major, status.stx_dev_minor);
}

// Anonymous device numbers (tmpfs, btrfs subvolumes, overlayfs, FUSE) change on
// remount, the file system id does not, and an undo after a reboot must still
// recognise its folder.
int32_t folderDevice(const struct statfs& fileSystem, dev_t rawDevice)
{
    uint32_t words[2];
    static_assert(sizeof words == sizeof fileSystem.f_fsid);
    std::memcpy(words, &fileSystem.f_fsid, sizeof words);
    if (words[0] == 0 && words[1] == 0)
        return encodeDevice(rawDevice);
    return static_cast<int32_t>(words[0] ^ words[1]);
}

uint64_t fnv1a(const unsigned char* bytes, std::size_t count, uint64_t hash = 14695981039346656037ull)
{
    for (std::size_t index = 0; index < count; ++index) {
        hash ^= bytes[index];
        hash *= 1099511628211ull;
    }
    return hash;
}

// The birth time when the file system reports one. Otherwise a hash of the
// object's file handle, which holds the inode generation and so tells a re-used
// inode apart. Never ctime: a rename changes it.
void readBirth(FileIdentity& identity, const struct statx& status, int dirfd, const char* name, int flags)
{
    if (status.stx_mask & STATX_BTIME) {
        identity.birthSeconds = status.stx_btime.tv_sec;
        identity.birthNanoseconds = status.stx_btime.tv_nsec;
        return;
    }
    alignas(struct file_handle) unsigned char buffer[sizeof(struct file_handle) + MAX_HANDLE_SZ] = {};
    auto* handle = reinterpret_cast<struct file_handle*>(buffer);
    handle->handle_bytes = MAX_HANDLE_SZ;
    int mountId = 0;
    if (::name_to_handle_at(dirfd, name, handle, &mountId, flags) != 0)
        return; // no handle either: 0 and 0
    const int type = handle->handle_type;
    const uint64_t typeHash = fnv1a(reinterpret_cast<const unsigned char*>(&type), sizeof type);
    identity.birthSeconds = static_cast<int64_t>(fnv1a(handle->f_handle, handle->handle_bytes, typeHash));
    identity.birthNanoseconds = 0;
}

std::optional<double> birthOf(const struct statx& status)
{
    if (!(status.stx_mask & STATX_BTIME))
        return std::nullopt;
    return double(status.stx_btime.tv_sec) + double(status.stx_btime.tv_nsec) / 1e9;
}

} // namespace

UnsafeFileSystem::UnsafeFileSystem()
    : ProblemError("此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此没有移动。",
                   Problem{ProblemCode::unsafeFileSystem})
{
}

Directory::Directory(platform::FileDescriptor folder, int openError, std::filesystem::path path)
    : folder_(std::move(folder)), path_(std::move(path))
{
    if (!folder_)
        throw OrganizerError::system(OrganizerError::openFolderLabel, openError, path_);

    struct statx status{};
    struct statfs fileSystem{};
    const int fd = folder_.get();
    if (::statx(fd, "", AT_EMPTY_PATH, statusMask, &status) != 0 || ::fstatfs(fd, &fileSystem) != 0) {
        const int error = errno;
        throw OrganizerError::system(OrganizerError::readFolderLabel, error, path_);
    }

    rawDevice_ = rawDeviceOf(status);
    mountId_ = (status.stx_mask & STATX_MNT_ID) ? status.stx_mnt_id : 0;
    identity_.device = folderDevice(fileSystem, rawDevice_);
    identity_.inode = status.stx_ino;
    readBirth(identity_, status, fd, "", AT_EMPTY_PATH);
    // The root of a FAT or exFAT volume has no entry of its own to keep a birth
    // time in: exFAT makes one up at each mount.
    const bool mountRoot = (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
        && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    if (!mountRoot)
        birth_ = birthOf(status);
    bytes_ = static_cast<int64_t>(status.stx_size);
    modified_ = double(status.stx_mtime.tv_sec) + double(status.stx_mtime.tv_nsec) / 1e9;
    keepsInodeNumbers_ = platform::keepsInodeNumbers(fileSystem.f_type);
}

const std::string& Directory::volume() const
{
    if (!volume_)
        volume_ = platform::volumeSerial(folder_);
    return *volume_;
}

std::optional<RemountIdentity> Directory::remountIdentityOf(std::string_view name, const EntryStatus& status) const
{
    if (keepsInodeNumbers_)
        return std::nullopt;
    RemountIdentity identity;
    identity.volume = volume();
    identity.bytes = status.bytes;
    identity.modified = status.modified();
    identity.birth = status.birth;
    if (status.type == S_IFREG) {
        validate(name);
        const std::string path(name);
        std::optional<std::string> fingerprint = platform::contentFingerprint(folder_, path.c_str());
        if (!fingerprint)
            return std::nullopt;
        identity.fingerprint = std::move(*fingerprint);
    }
    return identity;
}

std::optional<RemountIdentity> Directory::remountIdentity() const
{
    if (keepsInodeNumbers_)
        return std::nullopt;
    RemountIdentity identity;
    identity.volume = volume();
    identity.bytes = bytes_;
    identity.modified = modified_;
    identity.birth = birth_;
    return identity;
}

void Directory::validate(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos
        || name.find('\0') != std::string_view::npos)
        throw OrganizerError::invalidPath();
}

Directory Directory::openPath(const std::filesystem::path& path)
{
    platform::FileDescriptor folder(::open(path.c_str(), folderFlags));
    const int error = folder ? 0 : errno;
    return Directory(std::move(folder), error, path);
}

std::optional<Directory> Directory::openChild(std::string_view name) const
{
    validate(name);
    const std::string path(name);
    platform::FileDescriptor folder(::openat(folder_.get(), path.c_str(), folderFlags));
    const int error = folder ? 0 : errno;
    if (error == ENOENT)
        return std::nullopt;
    return Directory(std::move(folder), error, path_ / path);
}

bool Directory::makeChild(std::string_view name) const
{
    validate(name);
    const std::string path(name);
    if (::mkdirat(folder_.get(), path.c_str(), 0755) == 0)
        return true;
    const int error = errno;
    if (error != EEXIST)
        throw OrganizerError::system(OrganizerError::makeFolderLabel, error, path_ / path);
    return false;
}

void Directory::removeEmptyChild(std::string_view name, const FileIdentity& identity) const
{
    validate(name);
    // Only the very folder that was made goes: another folder put under its name
    // since then is not ours. AT_REMOVEDIR refuses a folder with anything in it,
    // so a swap between the check and the removal can cost at most an empty folder.
    try {
        const std::optional<EntryStatus> status = entryStatus(name);
        if (!status || status->type != S_IFDIR || status->identity != identity)
            return;
    } catch (const OrganizerError&) {
        return;
    }
    const std::string path(name);
    ::unlinkat(folder_.get(), path.c_str(), AT_REMOVEDIR);
}

std::optional<EntryStatus> Directory::entryStatus(std::string_view name) const
{
    validate(name);
    const std::string path(name);
    struct statx status{};
    if (::statx(folder_.get(), path.c_str(), AT_SYMLINK_NOFOLLOW, statusMask, &status) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::nullopt;
        throw OrganizerError::system(OrganizerError::readFileLabel, error, path_ / path);
    }

    EntryStatus entry;
    entry.type = status.stx_mode & S_IFMT;
    entry.rawDevice = rawDeviceOf(status);
    entry.mountId = (status.stx_mask & STATX_MNT_ID) ? status.stx_mnt_id : 0;
    entry.mountRoot = (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
    entry.bytes = static_cast<int64_t>(status.stx_size);
    entry.modifiedSeconds = status.stx_mtime.tv_sec;
    entry.modifiedNanoseconds = status.stx_mtime.tv_nsec;
    // On this folder's file system the entry shares the folder's stable device value.
    entry.identity.device = entry.rawDevice == rawDevice_ ? identity_.device : encodeDevice(entry.rawDevice);
    entry.identity.inode = status.stx_ino;
    readBirth(entry.identity, status, folder_.get(), path.c_str(), 0);
    entry.birth = birthOf(status);
    return entry;
}

void Directory::moveEntry(std::string_view name, const Directory& target) const
{
    validate(name);
    const std::string path(name);
    // Never a check-then-rename fallback when the flag is refused: that could replace.
    if (::renameat2(folder_.get(), path.c_str(), target.folder_.get(), path.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST)
            throw OrganizerError::destinationExists();
        // The file system has no "rename unless the name exists" (FUSE and NFS
        // say so with EINVAL; the other EINVAL, a folder into itself, apply
        // refuses before it gets here).
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            throw UnsafeFileSystem();
        throw OrganizerError::system(OrganizerError::moveFileLabel, error, path_ / path);
    }
}

void Directory::moveEntryAs(std::string_view name, const Directory& target, std::string_view targetName) const
{
    validate(name);
    validate(targetName);
    const std::string path(name);
    const std::string targetPath(targetName);
    if (::renameat2(folder_.get(), path.c_str(), target.folder_.get(), targetPath.c_str(), RENAME_NOREPLACE) != 0) {
        const int error = errno;
        if (error == EEXIST)
            throw OrganizerError::destinationExists();
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            throw UnsafeFileSystem();
        throw OrganizerError::system(OrganizerError::moveFileLabel, error, path_ / path);
    }
}

std::vector<std::string> Directory::list() const
{
    return platform::listFolder(folder_);
}

bool onOtherFileSystem(const Directory& folder, const EntryStatus& entry)
{
    if (entry.rawDevice != folder.rawDevice() || entry.mountRoot)
        return true;
    // Kernels that do not flag a mount's root still tell its mount apart.
    return entry.mountId != 0 && folder.mountId() != 0 && entry.mountId != folder.mountId();
}

} // namespace verandel
