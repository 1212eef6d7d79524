#pragma once

// What a scan leaves alone because another program still needs it where it is.

#include "Directory.hpp"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::leaveAlone {

// The downloads in progress in one folder: a partial file of a common
// downloader (".part", ".crdownload", ".download", ".partial", ".opdownload",
// ".!qB"), aria2's ".aria2" control file or the file it controls, and the
// final-name placeholder a browser keeps beside its partial file.
class Downloads {
public:
    // `listing` is every name in the folder, hidden ones included.
    explicit Downloads(const std::vector<std::string>& listing);

    bool inProgress(std::string_view name) const;

private:
    // The names that a partial or control file is named after.
    std::set<std::string, std::less<>> targets_;
};

// A desktop launcher: the Linux form of a link to an application.
bool isDesktopLauncher(std::string_view name);

// Whether the write check applies: a file being written has its content
// changed, and so its modification time set, with every write; one that has
// not changed for this long is not looked at (a file held open for writing
// and left idle that long is not seen).
constexpr int64_t recentSeconds = 24 * 60 * 60;
bool changedRecently(const EntryStatus& status, int64_t nowSeconds);

} // namespace verandel::leaveAlone
