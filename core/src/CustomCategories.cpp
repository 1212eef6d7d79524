#include <verandel/CustomCategories.hpp>

#include <verandel/KeepList.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/SameName.hpp>
#include <verandel/SettingsLine.hpp>
#include <verandel/platform/Text.hpp>

#include <fnmatch.h>

#include <algorithm>

#include <set>

namespace verandel {
namespace {

bool isFolderPattern(std::string_view pattern)
{
    // A lone "/" is no folder pattern, since nothing would be left to match once the slash is cut
    // off.
    return pattern.size() > 1 && pattern.ends_with('/');
}

// The trailing slash only marks the kind of entry. Names come without it, so it must go before
// fnmatch sees the pattern.
std::string_view globOf(std::string_view pattern)
{
    return isFolderPattern(pattern) ? pattern.substr(0, pattern.size() - 1) : pattern;
}

// The longest a folder's name may be on Linux's file systems, in bytes.
constexpr std::size_t longestFolderName = 255;

std::string_view faultName(KeepLineFault fault)
{
    switch (fault) {
    case KeepLineFault::notUtf8: return "not-utf8";
    case KeepLineFault::holdsSlash: return "holds-slash";
    case KeepLineFault::unclosedBracket: return "unclosed-bracket";
    case KeepLineFault::trailingBackslash: return "trailing-backslash";
    }
    // Reached only by a value outside the listed faults.
    return "not-a-line";
}

// Changes A to Z alone and leaves all other bytes as they are, so the result does not depend on
// the locale.
std::string asciiLowercased(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return lower;
}

// "EXT" of a file pattern that is only "*.EXT", with no glob character or dot
// in EXT: such a pattern matches exactly the names whose last extension is EXT.
std::optional<std::string> extensionOnly(std::string_view pattern)
{
    // "*.JPG" gives "jpg". "*." has no extension, and "*.tar.gz" and "*.jp?g" are turned away
    // below, because a lookup by last extension could not stand in for them.
    if (!pattern.starts_with("*.") || pattern.size() == 2 || isFolderPattern(pattern))
        return std::nullopt;
    const std::string_view extension = pattern.substr(2);
    if (extension.find_first_of("*?[]\\./") != std::string_view::npos)
        return std::nullopt;
    // Only ASCII is folded here; other letters are left to fnmatch.
    if (std::any_of(extension.begin(), extension.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return std::nullopt;
    return asciiLowercased(extension);
}

Problem lineProblem(ProblemCode code, int line, std::string detail = {})
{
    Problem problem{code};
    problem.detail = std::move(detail);
    problem.line = line;
    return problem;
}

} // namespace

// Builds a matcher for this one call. For many names, one CategoryMatcher kept across them saves
// sorting the patterns each time.
std::optional<CustomMatch> CustomCategories::match(std::string_view name, bool isDirectory) const
{
    if (categories.empty())
        return std::nullopt;
    return CategoryMatcher(*this).match(name, isDirectory);
}

CategoryMatcher::CategoryMatcher(const CustomCategories& categories) : categories_(categories)
{
    std::size_t order = 0;
    for (std::size_t c = 0; c < categories.categories.size(); ++c) {
        const std::vector<std::string>& patterns = categories.categories[c].patterns;
        // `order` is not reset between categories: if the first has two patterns, the second
        // category's first pattern gets 2. `others_` therefore ends up in rising order, which
        // match relies on to stop early.
        for (std::size_t p = 0; p < patterns.size(); ++p, ++order) {
            const Place place{c, p, order};
            if (const std::optional<std::string> extension = extensionOnly(patterns[p]))
                byExtension_.try_emplace(*extension, place); // the first one decides
            else
                others_.push_back(place);
        }
    }
}

CustomMatch CategoryMatcher::matchAt(const Place& place) const
{
    const CustomCategory& category = categories_.categories[place.category];
    return CustomMatch{category.name, category.patterns[place.pattern]};
}

// With "report*" before "*.pdf", "report.pdf" goes to "report*", because its order is lower than
// that of the extension's pattern. With the two swapped, the loop stops at once and "*.pdf"
// decides.
std::optional<CustomMatch> CategoryMatcher::match(std::string_view name, bool isDirectory) const
{
    if (categories_.categories.empty())
        return std::nullopt;
    // The extension's pattern, if any; a pattern before it in the file still
    // comes first.
    const Place* byExtension = nullptr;
    // The map holds file patterns only, so folders skip it. "archive.tar.gz" is looked up as "gz",
    // and a file named just ".pdf" as "pdf", which agrees with "*" matching nothing.
    if (!isDirectory && !byExtension_.empty()) {
        if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
            const auto found = byExtension_.find(asciiLowercased(name.substr(dot + 1)));
            if (found != byExtension_.end())
                byExtension = &found->second;
        }
    }
    // fnmatch needs a zero-terminated string, which a string_view does not promise.
    const std::string text(name);
    for (const Place& place : others_) {
        // All that follow come later in the file than the extension's pattern, so none can win any
        // more.
        if (byExtension != nullptr && place.order > byExtension->order)
            break;
        const std::string& pattern = categories_.categories[place.category].patterns[place.pattern];
        // A folder pattern is tried on folders only and a file pattern on files only, so "*" does
        // not take a folder.
        if (isFolderPattern(pattern) != isDirectory)
            continue;
        const int matched = isFolderPattern(pattern)
                                ? ::fnmatch(std::string(globOf(pattern)).c_str(), text.c_str(), FNM_CASEFOLD)
                                : ::fnmatch(pattern.c_str(), text.c_str(), FNM_CASEFOLD);
        if (matched == 0)
            return matchAt(place);
    }
    if (byExtension != nullptr)
        return matchAt(*byExtension);
    return std::nullopt;
}

std::optional<std::string_view> categoryHeading(std::string_view line)
{
    line = withoutBlanksAtEnds(line);
    if (!line.starts_with('['))
        return std::nullopt;
    // The name ends at the first "]" that only blanks or a comment follow:
    // "[C# notes]" is one name, "[发票]  # invoices" the name 发票.
    for (std::size_t end = line.find(']', 1); end != std::string_view::npos; end = line.find(']', end + 1)) {
        const std::string_view rest = line.substr(end + 1);
        if (rest.empty() || ((rest.front() == ' ' || rest.front() == '\t') && patternOfLine(rest).empty()))
            return line.substr(1, end - 1);
    }
    return std::nullopt;
}

namespace {

// "[发票] invoices" is a heading with words after it, never a pattern.
bool startsAsHeading(std::string_view pattern)
{
    if (!pattern.starts_with('['))
        return false;
    const std::size_t end = pattern.find(']', 1);
    return end != std::string_view::npos && end + 1 < pattern.size() && (pattern[end + 1] == ' ' || pattern[end + 1] == '\t');
}

} // namespace

std::optional<ProblemCode> categoryNameRefusal(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos
        || name.find('\0') != std::string_view::npos || !platform::isValidUtf8(name) || name == Organizer::outputName
        // Duplicates are set aside in a category folder of that name: another would share it.
        || name == duplicatesGroup
        || name.find('\n') != std::string_view::npos || name.find('\r') != std::string_view::npos
        || name.find_first_not_of(" \t") == std::string_view::npos)
        return ProblemCode::categoryBadName;
    if (name.size() > longestFolderName)
        return ProblemCode::categoryNameTooLong;
    // Its heading must read back as this name: "a] # b" would be "a".
    if (categoryHeading("[" + std::string(name) + "]") != name)
        return ProblemCode::categoryBadName;
    return std::nullopt;
}

std::optional<Problem> categoryPatternRefusal(std::string_view pattern)
{
    if (patternOfLine(pattern).empty() || pattern.find('\n') != std::string_view::npos
        || pattern.find('\r') != std::string_view::npos || pattern == "/")
        return lineProblem(ProblemCode::categoryBadPattern, 0, "not-a-line");
    if (withoutBlanksAtEnds(pattern) != pattern)
        return lineProblem(ProblemCode::categoryBadPattern, 0, "blank-at-end");
    if (patternOfLine(pattern) != pattern)
        return lineProblem(ProblemCode::categoryBadPattern, 0, "comment");
    if (categoryHeading(pattern) || startsAsHeading(pattern))
        return lineProblem(ProblemCode::categoryBadPattern, 0, "not-a-line");
    KeepLineFault fault{};
    if (!isValidKeepPattern(globOf(pattern), &fault))
        return lineProblem(ProblemCode::categoryBadPattern, 0, std::string(faultName(fault)));
    return std::nullopt;
}

ParsedCategories parseCategories(std::string_view text)
{
    ParsedCategories parsed;
    std::set<std::string, std::less<>> names;
    bool inCategory = false; // false before the first heading and under a refused one
    bool refusedHeading = false;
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
        const std::optional<std::string_view> heading = categoryHeading(line);
        // A line that starts with "[" and is no heading may still be a pattern
        // such as "[0-9]*.pdf"; one that is neither is a heading gone wrong.
        if (heading || (pattern.starts_with('[') && categoryPatternRefusal(pattern))) {
            inCategory = false;
            refusedHeading = true;
            if (!heading) {
                parsed.problems.push_back(lineProblem(ProblemCode::categoryBadHeading, number));
                continue;
            }
            const std::string_view name = *heading;
            if (const std::optional<ProblemCode> refusal = categoryNameRefusal(name)) {
                parsed.problems.push_back(lineProblem(*refusal, number,
                                                      platform::isValidUtf8(name) ? std::string(name) : std::string()));
                continue;
            }
            if (!names.emplace(name).second) {
                parsed.problems.push_back(lineProblem(ProblemCode::categoryDuplicateName, number, std::string(name)));
                continue;
            }
            parsed.categories.categories.push_back({std::string(name), {}});
            inCategory = true;
            continue;
        }
        if (!inCategory) {
            // Under a heading already found wrong, its patterns say nothing more.
            if (!refusedHeading)
                parsed.problems.push_back(lineProblem(ProblemCode::categoryPatternOutside, number));
            continue;
        }
        if (std::optional<Problem> refusal = categoryPatternRefusal(pattern)) {
            refusal->line = number;
            parsed.problems.push_back(std::move(*refusal));
            continue;
        }
        parsed.categories.categories.back().patterns.emplace_back(pattern);
    }
    return parsed;
}

// Puts a blank line between categories but none at the start or end: A with "*.a", then an empty
// B, gives "[A]", "*.a", "", "[B]". Comments are not part of the parsed form, so they do not
// appear here.
std::string categoriesText(const CustomCategories& categories)
{
    std::string text;
    for (const CustomCategory& category : categories.categories) {
        if (!text.empty())
            text += '\n';
        text += '[' + category.name + "]\n";
        for (const std::string& pattern : category.patterns)
            text += pattern + '\n';
    }
    return text;
}

} // namespace verandel
