/*
 * Finds the part of a settings line that counts, trimming blanks and cutting off a comment, with a
 * backslash protecting the character after it. The results are views into the caller's text, which
 * must outlive them.
 */
#include <verandel/SettingsLine.hpp>

namespace verandel {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

std::string_view withoutBlanksAtEnds(std::string_view line)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) {
        // An odd run of backslashes before the blank takes it as it is.
        std::size_t backslashes = 0;
        // After one backslash the last blank is kept; after two, which are an escaped backslash,
        // it is trimmed.
        while (backslashes + 1 < line.size() && line[line.size() - 2 - backslashes] == '\\')
            ++backslashes;
        if (backslashes % 2 == 1)
            break;
        line.remove_suffix(1);
    }
    return line;
}

std::string_view patternOfLine(std::string_view line)
{
    line = withoutBlanksAtEnds(line);
    bool afterBlank = true; // the start counts as one
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // The escaped character is skipped, so "\#" starts no comment. Nor does "a#b", while "a
        // #b" gives "a".
        if (c == '\\') {
            ++i;
            afterBlank = false;
        } else if (c == '#' && afterBlank) {
            return withoutBlanksAtEnds(line.substr(0, i));
        } else {
            afterBlank = isBlank(c);
        }
    }
    return line;
}

} // namespace verandel
