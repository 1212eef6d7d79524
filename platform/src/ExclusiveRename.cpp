/*
 * Decides whether a folder's file system can rename without replacing, going from the cheapest
 * evidence to the costliest: the type number first, then a trial rename inside the folder. Both
 * work on the open descriptor, so a path that changes meanwhile does not matter.
 */
#include <verandel/platform/ExclusiveRename.hpp>
#include <verandel/platform/Random.hpp>

#include <fcntl.h>
#include <linux/magic.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

namespace verandel::platform {
namespace {

// Local file systems whose rename honours RENAME_NOREPLACE.
constexpr std::array<uint32_t, 13> withExclusiveRename = {
    EXT4_SUPER_MAGIC,  BTRFS_SUPER_MAGIC, XFS_SUPER_MAGIC, TMPFS_MAGIC,  F2FS_SUPER_MAGIC,
    RAMFS_MAGIC,       MSDOS_SUPER_MAGIC, OVERLAYFS_SUPER_MAGIC,
    0x482B,            // HFS+
    0x2011BAB0,        // exFAT
    0x7366746E,        // ntfs3
    0xCA451A4E,        // bcachefs
    0x2FC12FC1,        // ZFS
};

std::string probeName()
{
    // Random, so that concurrent probes do not meet; each byte adds two digits, 10 becoming "0a",
    // and hex has room for the closing zero.
    std::string name = ".verandel-rename-check-";
    for (const uint8_t byte : randomBytes16()) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", byte);
        name += hex;
    }
    return name;
}

} // namespace

ExclusiveRename exclusiveRenameIn(const FileDescriptor& folder)
{
    struct statfs fileSystem{};
    if (::fstatfs(folder.get(), &fileSystem) != 0)
        return ExclusiveRename::unknown;
    // Cut to 32 bits so that a value with the top bit set, such as 0xCA451A4E, matches even where
    // f_type is a signed 32-bit field.
    const auto type = static_cast<uint32_t>(fileSystem.f_type);
    if (std::find(withExclusiveRename.begin(), withExclusiveRename.end(), type) != withExclusiveRename.end())
        return ExclusiveRename::supported;
    if (type == NFS_SUPER_MAGIC)
        return ExclusiveRename::refused;

    const std::string from = probeName();
    const std::string to = from + "-renamed";
    if (::mkdirat(folder.get(), from.c_str(), 0700) != 0)
        return ExclusiveRename::unknown;
    const int renamed = ::renameat2(folder.get(), from.c_str(), folder.get(), to.c_str(), RENAME_NOREPLACE);
    // Saved before the clean-up, whose own failure would overwrite errno.
    const int error = errno;
    ::unlinkat(folder.get(), renamed == 0 ? to.c_str() : from.c_str(), AT_REMOVEDIR);
    if (renamed == 0)
        return ExclusiveRename::supported;
    // Other errors, such as a denied permission, say nothing about the file system's abilities.
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ? ExclusiveRename::refused : ExclusiveRename::unknown;
}

} // namespace verandel::platform
