#pragma once

#include <sys/types.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace verandel::platform {

// The regular files that some process has open for writing, or has mapped
// shared and writable, as /proc tells at one moment: one look answers for every
// file of a folder and everything inside its sub-folders.
//
// It sees the processes whose /proc entries this user may read: their own, and
// everyone's for root. It cannot see processes of other users, those hidden by
// /proc's hidepid option, or writers on other machines of a network file
// system; nor a writer that opens the file after the look. Inside a PID
// namespace of its own (Flatpak, bubblewrap, a container) it sees only the
// sandbox's processes, and says so (seesEveryProcess()).
class OpenForWriting {
public:
    // Looks through /proc now. Where /proc cannot be read at all, `known()` is
    // false and nothing is reported open.
    static OpenForWriting now();

    bool known() const { return known_; }
    // False inside a PID namespace other than the machine's first one, or where
    // that cannot be told: the programs outside it, which may well write the
    // folder's files, are not in this /proc.
    bool seesEveryProcess() const { return seesEveryProcess_; }
    // Whether the file `inode` on `device` (st_dev, as stat reports it) is open
    // for writing or mapped writable. `mountId` is the mount it was found
    // through (statx's stx_mnt_id), which tells what device /proc's mappings
    // name its file system by; 0 when not known.
    bool contains(dev_t device, ino_t inode, uint64_t mountId) const;

    // The device /proc/PID/maps names a mapping of a file of this mount by: the
    // file system's own, which on btrfs is not the one stat reports. `statDevice`
    // when the mount is not known.
    dev_t mappingDevice(uint64_t mountId, dev_t statDevice) const;

private:
    struct File {
        dev_t device;
        ino_t inode;
        auto operator<=>(const File&) const = default;
    };

    bool known_ = false;
    bool seesEveryProcess_ = false;
    std::vector<File> open_;   // by the device stat reports; sorted
    std::vector<File> mapped_; // by the device the maps file names; sorted
    std::vector<std::pair<uint64_t, dev_t>> mountDevices_; // mount id to its file system's device; sorted
};

} // namespace verandel::platform
