#pragma once

// What of a file system and its entries lasts from one mount to the next.

#include <verandel/platform/FileDescriptor.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace verandel::platform {

// Whether the file system of `any` (a descriptor on it) keeps its inode
// numbers from one mount to the next: ext4, btrfs, XFS, tmpfs, F2FS, bcachefs,
// ZFS, and overlayfs above them. FAT, exFAT, NTFS through FUSE and every file
// system not known here make them up at each mount.
bool keepsInodeNumbers(const FileDescriptor& any);
// The same by the file system's type, statfs's f_type.
bool keepsInodeNumbers(long fileSystemType);

// The serial (FAT, exFAT) or UUID of the volume that `any` lies on, in the
// form blkid and /dev/disk/by-uuid give it ("1A2B-3C4D"); empty when none can
// be read. Asked of the file system itself where it answers (FAT's volume id
// ioctl), then of the /dev/disk/by-uuid links, then of the exFAT boot sector
// where the device may be read.
std::string volumeSerial(const FileDescriptor& any);

// A fingerprint of the regular file `name` in `folder`: the SHA-256, in
// hexadecimal, of its size (8 bytes, little-endian), its first 64 KiB and its
// last 64 KiB. Absent when the file cannot be opened or read, or is no
// regular file.
std::optional<std::string> contentFingerprint(const FileDescriptor& folder, const char* name);

} // namespace verandel::platform
