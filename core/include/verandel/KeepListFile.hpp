#pragma once

// The person's keep list on disk: $XDG_CONFIG_HOME/Verandel/keep (by default
// ~/.config/Verandel/keep), one shell glob pattern a line, "#" comments and
// blank lines ignored. Missing is empty. A file that cannot be read, or has a
// line that is no pattern, is a problem that names the file and the line: a
// run that meets one scans nothing, so that nothing the person meant to keep
// is ever moved.

#include <verandel/KeepList.hpp>
#include <verandel/SettingsUnusable.hpp>
#include <verandel/platform/Problem.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace verandel::KeepListFile {

std::filesystem::path location();

struct Loaded {
    KeepList list;
    // Each line that is no pattern (code keepLine…, with the file and the
    // line), or the one failure that kept the file from being read.
    std::vector<Problem> problems;

    // Whether the list may be used: a scan or an apply with problems does nothing.
    bool usable() const { return problems.empty(); }
};

Loaded load(const std::filesystem::path& file = location());

// A keep list that cannot be used, by its earlier name.
using KeepListUnusable = SettingsUnusable;

// The list, ready for a scan or an apply; with any problem, throws a
// SettingsUnusable (File::keepList) that carries them all.
KeepList usable(const std::filesystem::path& file = location());

// Why `pattern` cannot go on the list, if it cannot.
std::optional<Problem> refusal(const std::string& pattern);

// Appends `pattern` unless the list has it already. False when it was there.
// Throws PlatformError when the file cannot be read or written.
bool add(const std::string& pattern, const std::filesystem::path& file = location());

// Takes every line that is exactly `pattern` off the list, comments and other
// lines kept as they are. False when no line was.
bool remove(const std::string& pattern, const std::filesystem::path& file = location());

// Takes line `line` (from 1, as a problem names it) off the file, whatever it
// holds: the way to mend a line that is no pattern, even one that is not
// UTF-8 and so has no text to name it by. False when there is no such line.
// Throws PlatformError when the file cannot be read or written.
bool removeLine(int line, const std::filesystem::path& file = location());

} // namespace verandel::KeepListFile
