#pragma once

// The journal must never be tidied away by its own program: moving the journal
// folder, or a folder that holds it, while a run holds its lock would lose every
// batch, and moving "write.lock" would let a second writer in.

#include "Directory.hpp"

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace verandel {

class JournalGuard {
public:
    // Reads the journal folder and each of its existing ancestors, along the path
    // as given and along the path with its links resolved.
    static JournalGuard of(const std::filesystem::path& journal);

    // Whether the entry `name` of `folder`, whose status is `status`, is the
    // journal folder, a folder that holds it, or one of the journal's own files.
    bool protects(const Directory& folder, std::string_view name, const EntryStatus& status) const;

private:
    using Object = std::pair<dev_t, uint64_t>; // device and inode

    std::optional<Object> journalFolder_;
    std::vector<Object> holders_; // the journal folder and every folder above it
};

} // namespace verandel
