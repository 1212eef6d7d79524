#pragma once

// What tells an entry, or a batch's folder, on a file system that makes its
// inode numbers up at each mount (FAT, exFAT): what survives a re-mount. Taken
// when the entry moves, beside its FileIdentity; absent on the file systems
// that keep their inode numbers, where FileIdentity alone tells.

#include <cstdint>
#include <optional>
#include <string>

namespace verandel {

struct RemountIdentity {
    std::string volume{}; // the volume's serial or UUID ("1A2B-3C4D"); empty when none could be read
    int64_t bytes = 0;
    double modified = 0;           // seconds since the Unix epoch
    std::optional<double> birth{}; // the creation time, where the file system keeps one
    std::string fingerprint{};     // a regular file's content (platform::contentFingerprint); empty otherwise

    bool operator==(const RemountIdentity&) const = default;
};

} // namespace verandel
