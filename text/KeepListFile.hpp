#pragma once

// The person's keep list on disk: $XDG_CONFIG_HOME/Verandel/keep (by default
// ~/.config/Verandel/keep), one shell glob pattern a line, "#" comments and
// blank lines ignored. Missing is empty. A file that cannot be read, or has a
// line that is no pattern, is a problem that names the file and the line: a
// run that meets one scans nothing, so that nothing the person meant to keep
// is ever moved.

#include <verandel/KeepList.hpp>

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>

namespace verandel::KeepListFile {

std::filesystem::path location();

struct Loaded {
    KeepList list;
    QStringList problems; // in the user's language; none when the list can be used
};

Loaded load(const std::filesystem::path& file = location());

// Why `pattern` cannot go on the list, in the user's language; nothing when it can.
std::optional<QString> refusal(const std::string& pattern);

// Appends `pattern` unless the list has it already. False when it was there.
// Throws PlatformError when the file cannot be read or written.
bool add(const std::string& pattern, const std::filesystem::path& file = location());

// Takes every line that is exactly `pattern` off the list, comments and other
// lines kept as they are. False when no line was.
bool remove(const std::string& pattern, const std::filesystem::path& file = location());

} // namespace verandel::KeepListFile
