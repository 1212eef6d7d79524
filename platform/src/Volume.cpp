/*
 * Answers questions about the file system behind an open descriptor and about the content of a
 * file on it. The file system's type number from statfs decides whether inode numbers last, and
 * which ways of finding a volume serial are tried. The serial comes from the FAT driver, from the
 * by-uuid links or from the exFAT boot sector, in that order, and is an empty string when none of
 * them gives one. The fingerprint is separate: it hashes a file's size and its two ends. The
 * functions share no mutable state.
 */
#include <verandel/platform/Volume.hpp>

#include <QCryptographicHash>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string_view>

namespace verandel::platform {
namespace {

constexpr uint32_t exfatMagic = 0x2011BAB0;

// Inode numbers stored on disk, or (tmpfs) kept for as long as the content.
constexpr std::array<uint32_t, 9> keepingInodeNumbers = {
    EXT4_SUPER_MAGIC, BTRFS_SUPER_MAGIC, XFS_SUPER_MAGIC, TMPFS_MAGIC, F2FS_SUPER_MAGIC, RAMFS_MAGIC,
    OVERLAYFS_SUPER_MAGIC,
    0xCA451A4E, // bcachefs
    0x2FC12FC1, // ZFS
};

// As blkid writes a FAT or exFAT serial.
std::string serialText(uint32_t serial)
{
    // Four digits, a hyphen, four digits and the closing null make exactly ten. 0x1234ABCD becomes
    // "1234-ABCD", and leading zeros are kept.
    char text[10];
    std::snprintf(text, sizeof text, "%04X-%04X", unsigned(serial >> 16), unsigned(serial & 0xFFFF));
    return text;
}

// The link in /dev/disk/by-uuid that leads to the device holding `device`.
std::string uuidLinkOf(dev_t device)
{
    DIR* folder = ::opendir("/dev/disk/by-uuid");
    if (folder == nullptr)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] == '.')
            continue;
        struct stat target{};
        // The flags are 0, so the link is followed to the device node. st_rdev is the device that
        // node stands for; its st_dev would be the file system that holds /dev.
        if (::fstatat(::dirfd(folder), entry->d_name, &target, 0) == 0 && S_ISBLK(target.st_mode)
            && target.st_rdev == device) {
            // Copied before closedir, which ends the life of the entry.
            found = entry->d_name;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

// The exFAT boot sector's serial, read from the device where this user may
// read it (the superuser, or the "disk" group).
std::string exfatBootSerial(dev_t device)
{
    std::ifstream uevent("/sys/dev/block/" + std::to_string(::major(device)) + ":" + std::to_string(::minor(device))
                         + "/uevent");
    std::string line;
    std::string name;
    while (std::getline(uevent, line)) {
        // "DEVNAME=" is eight characters long, so "DEVNAME=sda1" leaves "sda1".
        if (line.rfind("DEVNAME=", 0) == 0)
            name = line.substr(8);
    }
    // The name is empty too when the uevent file could not be opened. One with ".." could lead out
    // of /dev.
    if (name.empty() || name.find("..") != std::string::npos)
        return {};
    const FileDescriptor node(::open(("/dev/" + name).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    struct stat status{};
    // Checked on the open descriptor, so the bytes read below come from the very device asked for,
    // whatever the name led to.
    if (!node || ::fstat(node.get(), &status) != 0 || !S_ISBLK(status.st_mode) || status.st_rdev != device)
        return {};
    unsigned char sector[120] = {};
    if (::pread(node.get(), sector, sizeof sector, 0) != static_cast<ssize_t>(sizeof sector)
        || std::memcmp(sector + 3, "EXFAT   ", 8) != 0)
        return {};
    // The serial is stored lowest byte first: CD AB 34 12 gives 0x1234ABCD. Each byte is widened
    // to unsigned before its shift, so the top one cannot overflow an int.
    const uint32_t serial = uint32_t(sector[100]) | uint32_t(sector[101]) << 8 | uint32_t(sector[102]) << 16
        | uint32_t(sector[103]) << 24;
    return serialText(serial);
}

// Repeats pread until `count` bytes are in, as one call may return fewer. An error or an early end
// of the file, say one that shrank after its size was taken, gives false.
bool readFully(int fd, char* buffer, std::size_t count, off_t offset)
{
    while (count > 0) {
        const ssize_t got = ::pread(fd, buffer, count, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        buffer += got;
        count -= std::size_t(got);
        offset += got;
    }
    return true;
}

} // namespace

bool keepsInodeNumbers(const FileDescriptor& any)
{
    struct statfs fileSystem{};
    return ::fstatfs(any.get(), &fileSystem) == 0 && keepsInodeNumbers(fileSystem.f_type);
}

bool keepsInodeNumbers(long fileSystemType)
{
    // Cut to 32 bits because a magic with its top bit set, such as 0xCA451A4E, is negative where
    // long has 32 bits and would not match the table.
    const auto type = static_cast<uint32_t>(fileSystemType);
    return std::find(keepingInodeNumbers.begin(), keepingInodeNumbers.end(), type) != keepingInodeNumbers.end();
}

std::string volumeSerial(const FileDescriptor& any)
{
    struct statfs fileSystem{};
    struct stat status{};
    if (::fstatfs(any.get(), &fileSystem) != 0 || ::fstat(any.get(), &status) != 0)
        return {};
    const auto type = static_cast<uint32_t>(fileSystem.f_type);
    if (type == MSDOS_SUPER_MAGIC) {
        __u32 serial = 0;
        // A refused call is not the end: the by-uuid links are tried next.
        if (::ioctl(any.get(), FAT_IOCTL_GET_VOLUME_ID, &serial) == 0)
            return serialText(serial);
    }
    if (std::string link = uuidLinkOf(status.st_dev); !link.empty())
        return link;
    if (type == exfatMagic)
        return exfatBootSerial(status.st_dev);
    return {};
}

// Hashes the size, the first 64 KiB and up to 64 KiB from the end, so the cost stays the same for
// huge files. Files that differ only in between get the same fingerprint.
std::optional<std::string> contentFingerprint(const FileDescriptor& folder, const char* name)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO; the check for a regular file then turns it
    // away.
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // Reading need not leave an access time behind, where this user may say so.
    FileDescriptor file(::openat(folder.get(), name, flags | O_NOATIME));
    // Linux refuses O_NOATIME with EPERM to a user who does not own the file.
    if (!file && errno == EPERM)
        file = FileDescriptor(::openat(folder.get(), name, flags));
    struct stat status{};
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;

    constexpr off_t part = 64 * 1024;
    const off_t size = status.st_size;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    char sizeBytes[8];
    // Written lowest byte first by shifts, so the hash does not depend on the machine's byte
    // order.
    for (int i = 0; i < 8; ++i)
        sizeBytes[i] = static_cast<char>((static_cast<uint64_t>(size) >> (8 * i)) & 0xFF);
    hash.addData(QByteArrayView(sizeBytes, 8));
    QByteArray buffer(static_cast<qsizetype>(part), Qt::Uninitialized);
    const off_t head = std::min(size, part);
    if (!readFully(file.get(), buffer.data(), std::size_t(head), 0))
        return std::nullopt;
    hash.addData(QByteArrayView(buffer.constData(), head));
    // Taken from what the head left over, so no byte is hashed twice: 100 KiB gives 64 and 36, 200
    // KiB gives 64 and the last 64. An empty file hashes its size alone.
    const off_t tail = std::min(size - head, part);
    if (tail > 0) {
        if (!readFully(file.get(), buffer.data(), std::size_t(tail), size - tail))
            return std::nullopt;
        hash.addData(QByteArrayView(buffer.constData(), tail));
    }
    return hash.result().toHex().toStdString();
}

} // namespace verandel::platform
