#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace verandel::platform {

// The regular files that some process has open for writing, or has mapped
// shared and writable, as /proc tells at one moment: one look answers for every
// file of a folder and everything inside its sub-folders.
//
// It sees the processes whose /proc entries this user may read: their own, and
// everyone's for root. It cannot see processes of other users, those hidden by
// /proc's hidepid option, or writers on other machines of a network file
// system; nor a writer that opens the file after the look.
class OpenForWriting {
public:
    // Looks through /proc now. Where /proc cannot be read at all, `known()` is
    // false and nothing is reported open.
    static OpenForWriting now();

    bool known() const { return known_; }
    // Whether the file `inode` on `device` (st_dev, as stat reports it) is open
    // for writing or mapped writable.
    bool contains(dev_t device, ino_t inode) const;

private:
    struct File {
        dev_t device;
        ino_t inode;
        auto operator<=>(const File&) const = default;
    };

    bool known_ = false;
    std::vector<File> open_;        // sorted
    // /proc/PID/maps names a mapping's device as the file system's own, which on
    // btrfs is not the one stat reports: mappings are matched by inode alone,
    // which at worst leaves one more file where it is.
    std::vector<ino_t> mapped_;     // sorted
};

} // namespace verandel::platform
