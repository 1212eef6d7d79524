#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verandel {

// The entries a person always wants left where they are: shell glob patterns
// (fnmatch: *, ?, [...], and \ to take the next character as it is), each
// matched against an entry's whole name, in every folder.
struct KeepList {
    std::vector<std::string> patterns;
    // Lines that an earlier version, which took a line whole, read as another
    // pattern than `patterns` now has for them: a name with a blank at either
    // end or a " #" in it, written before such names were escaped. Matched as
    // well, so that nothing it was told to keep moves now.
    std::vector<std::string> asEarlierRead{};

    bool matches(std::string_view name) const;
    bool operator==(const KeepList&) const = default;
};

// Why one line of a keep list cannot be a pattern.
enum class KeepLineFault {
    notUtf8,          // not UTF-8 text
    holdsSlash,       // a name never holds "/": a path was written
    unclosedBracket,  // a "[" without its "]"
    trailingBackslash // a "\" with nothing after it to take as it is
};

struct KeepLineProblem {
    int line = 0; // from 1
    KeepLineFault fault = KeepLineFault::notUtf8;

    bool operator==(const KeepLineProblem&) const = default;
};

// A keep list's text read line by line as SettingsLine.hpp says: blank lines
// and comments say nothing; every other line is a pattern, or a problem.
struct ParsedKeepList {
    KeepList list;
    std::vector<KeepLineProblem> problems;
};

ParsedKeepList parseKeepList(std::string_view text);

// The pattern that matches exactly this name and nothing else, and that a
// line of the file reads back as it is: glob characters, a "#" that would
// start a comment and a blank at either end taken as they are.
std::string keepPatternFor(std::string_view name);

// Why a pattern cannot go on the list, if it cannot.
bool isValidKeepPattern(std::string_view pattern, KeepLineFault* fault = nullptr);

} // namespace verandel
