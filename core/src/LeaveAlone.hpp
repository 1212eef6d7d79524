#pragma once

// What a scan leaves alone because another program still needs it where it is.

#include "Directory.hpp"

#include <set>
#include <string>
#include <string_view>

namespace verandel::leaveAlone {

using NameSet = std::set<std::string, std::less<>>;

// A download still in progress: a partial file of a common downloader
// (".part", ".crdownload", ".download", ".partial", ".opdownload", ".!qB"),
// aria2's ".aria2" control file or the file it controls, or the final-name
// placeholder a browser keeps beside its partial file. `names` is the whole
// listing of the folder, hidden entries included.
bool isDownloadInProgress(std::string_view name, const NameSet& names);

// A desktop launcher: the Linux form of a link to an application.
bool isDesktopLauncher(std::string_view name);

// Whether the write check applies: a file being written has its content
// changed, and so its modification time set, with every write; one that has
// not changed for this long is not looked at (a file held open for writing
// and left idle that long is not seen).
constexpr int64_t recentSeconds = 24 * 60 * 60;
bool changedRecently(const EntryStatus& status, int64_t nowSeconds);

} // namespace verandel::leaveAlone
