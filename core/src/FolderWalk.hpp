#pragma once

// A look through everything inside one folder, at every depth, within bounds
// and without following a link: what a scan does before it moves a folder as a
// whole.

#include "Directory.hpp"

#include <dirent.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace verandel {

// How far one look goes. A folder beyond either bound is not moved: what lies
// past it could be in use, or changed.
constexpr int folderLookMaxEntries = 100000;
constexpr int folderLookMaxDepth = 64;

// Hands out the entries inside a sub-folder one at a time, depth first, one
// open listing per level. It stops short, and says so, at more than
// folderLookMaxEntries entries, at a folder deeper than folderLookMaxDepth, and
// at a folder it cannot read; a folder that vanished meanwhile holds nothing.
class FolderWalk {
public:
    // Opens the sub-folder `name` of `parent`, never through a link. Absent
    // when it cannot be opened; `errno` tells why.
    static std::optional<FolderWalk> open(const Directory& parent, const std::string& name);

    // The next entry, or null once the walk is over: through (complete()) or
    // stopped short. The entry is valid until the next call.
    const dirent* next();
    bool complete() const { return complete_; }

    // The folder that holds the entry last handed out, its device and the
    // mount it lies in (0 where the kernel does not say).
    int folder() const;
    dev_t device() const;
    uint64_t mountId() const;

private:
    struct ClosesListing {
        void operator()(DIR* listing) const { ::closedir(listing); }
    };
    struct Level {
        std::unique_ptr<DIR, ClosesListing> listing;
        dev_t device = 0;
        uint64_t mountId = 0;
    };

    explicit FolderWalk(Level top);
    static std::optional<Level> openLevel(int at, const char* name);
    // Goes into the folder last handed out; false when the walk must stop.
    bool descend();
    const dirent* stopShort();

    std::vector<Level> levels_;
    std::string pendingFolder_; // the folder last handed out, entered on the next call
    int entries_ = 0;
    bool complete_ = false;
};

} // namespace verandel
