/*
 * Matches file names against shell patterns and turns text into those patterns. parseKeepList
 * splits the text into lines, takes the pattern out of each with patternOfLine and lets
 * isValidKeepPattern judge it, so a faulty line is reported while the others still count.
 * keepPatternFor goes the other way and escapes a name so that its pattern stands for that name
 * alone.
 */
#include <verandel/KeepList.hpp>

#include <verandel/SettingsLine.hpp>
#include <verandel/platform/Text.hpp>

#include <fnmatch.h>

namespace verandel {

bool KeepList::matches(std::string_view name) const
{
    if (patterns.empty() && asEarlierRead.empty())
        return false;
    // fnmatch needs null-terminated strings, which a string_view does not promise. With flags of 0
    // a "*" also matches a leading dot, and an error from fnmatch counts as no match.
    const std::string text(name);
    for (const auto* list : {&patterns, &asEarlierRead}) {
        for (const std::string& pattern : *list) {
            if (::fnmatch(pattern.c_str(), text.c_str(), 0) == 0)
                return true;
        }
    }
    return false;
}

bool isValidKeepPattern(std::string_view pattern, KeepLineFault* fault)
{
    const auto fail = [&](KeepLineFault why) {
        if (fault)
            *fault = why;
        return false;
    };
    if (!platform::isValidUtf8(pattern) || pattern.find('\0') != std::string_view::npos)
        return fail(KeepLineFault::notUtf8);
    if (pattern.find('/') != std::string_view::npos)
        return fail(KeepLineFault::holdsSlash);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            if (i + 1 == pattern.size())
                return fail(KeepLineFault::trailingBackslash);
            ++i;
        } else if (pattern[i] == '[') {
            // "]" right after "[" or "[!" is a member, not the end.
            std::size_t end = i + 1;
            if (end < pattern.size() && (pattern[end] == '!' || pattern[end] == '^'))
                ++end;
            if (end < pattern.size() && pattern[end] == ']')
                ++end;
            // In "[]a]" the search starts at index 2 and finds the end at 3; in "[]" it finds
            // none, so the bracket is unclosed.
            end = pattern.find(']', end);
            if (end == std::string_view::npos)
                return fail(KeepLineFault::unclosedBracket);
            i = end;
        }
    }
    return true;
}

ParsedKeepList parseKeepList(std::string_view text)
{
    ParsedKeepList parsed;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string_view pattern = patternOfLine(line);
        if (pattern.empty())
            continue;
        KeepLineFault fault{};
        if (!isValidKeepPattern(pattern, &fault)) {
            parsed.problems.push_back({number, fault});
            continue;
        }
        parsed.list.patterns.emplace_back(pattern);
        // A line such as "*.iso # images" gives the pattern "*.iso" and is also kept whole here,
        // so matches() accepts a name under either reading.
        if (line != pattern && isValidKeepPattern(line))
            parsed.list.asEarlierRead.emplace_back(line);
    }
    return parsed;
}

std::string keepPatternFor(std::string_view name)
{
    std::string pattern;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool blank = c == ' ' || c == '\t';
        // A blank at either end would be trimmed off the line, and a "#" at
        // the start or after a blank would start a comment.
        const bool afterBlank = i == 0 || name[i - 1] == ' ' || name[i - 1] == '\t';
        // The name "#a b#" becomes "\#a b#": the inner blank and the last "#", which follows a
        // letter, need no backslash.
        if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\' || (c == '#' && afterBlank)
            || (blank && (i == 0 || i + 1 == name.size())))
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

} // namespace verandel
