#pragma once

// Whether a folder can be watched. On a network file system inotify hears only
// what this computer does there, never what another computer changes: a watch
// would look as if it worked and miss most of what arrives, so there is none.

#include <filesystem>
#include <optional>
#include <string>

namespace verandel {

// The network file system `folder` is on ("NFS", "SMB", "9p", …); nothing for
// a local one, or one that cannot be looked at (the watch itself says why).
std::optional<std::string> networkFileSystemOf(const std::filesystem::path& folder);

// Throws a ProblemError of code folderNotWatchable for a folder on a network
// file system.
void requireWatchable(const std::filesystem::path& folder);

} // namespace verandel
