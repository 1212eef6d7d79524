#pragma once

// The person's small settings files (the keep list, the categories): read
// whole, changed line by line and written back atomically, comments and all.
// A file that is a symbolic link, as dotfile managers make them, is read
// through the link and written through it: the file it leads to is replaced
// in its own folder, and the link stays.

#include <verandel/platform/Problem.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::settingsFile {

// The file's text; nothing when there is no file. Anything but a regular file,
// or a link to one, is refused without being read; a link that leads to no
// regular file is named as a link with where it leads. Throws PlatformError.
std::optional<std::string> readText(const std::filesystem::path& file);

// The same for a loader that reports rather than throws: a file that cannot be
// read is added to `problems` as its one problem, and nothing is returned.
std::optional<std::string> readTextOr(const std::filesystem::path& file, std::vector<Problem>& problems);

// Each line of `text` without its line end.
std::vector<std::string> linesOf(const std::string& text);

// The lines, each ended by a line feed, as writeLines writes them.
std::string textOf(const std::vector<std::string>& lines);

// The lines, each ended by a line feed, written over the file atomically (over
// the file a link leads to, for a link); the folders above it are made first.
// Throws PlatformError.
void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// A line as it would be read: without a carriage return at its end.
std::string_view withoutReturn(std::string_view line);

// Refuses a change whose `line` would not read back as written: nothing is written.
[[noreturn]] void failNotReadBack(const std::filesystem::path& file, const std::string& line);

} // namespace verandel::settingsFile
