#pragma once

// The person's own categories: each a category folder name and the shell glob
// patterns (as the keep list's) of what goes there. Under the kind rule they
// come before the kind table, in their order, the first match deciding; under
// the month rule they do not apply. A pattern matches an entry's whole name
// without regard to case, so "*.pdf" takes "SCAN.PDF" too; it takes files
// only, unless it ends in "/", which makes it a pattern for folders only.

#include <verandel/platform/Problem.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verandel {

struct CustomCategory {
    std::string name; // the category folder's name
    std::vector<std::string> patterns;

    bool operator==(const CustomCategory&) const = default;
};

// Which category placed an entry, and by which of its patterns.
struct CustomMatch {
    std::string category;
    std::string pattern;

    bool operator==(const CustomMatch&) const = default;
};

struct CustomCategories {
    std::vector<CustomCategory> categories;

    // The first category, in order, with a pattern that matches; nothing when none does.
    std::optional<CustomMatch> match(std::string_view name, bool isDirectory) const;
    bool empty() const { return categories.empty(); }
    bool operator==(const CustomCategories&) const = default;
};

// The categories made ready for many names, as a scan asks: a pattern that is
// only "*.EXT" is looked up by the name's extension at once, the others are
// tried in order. Gives the same answers as CustomCategories::match; keeps a
// reference to `categories`, which must outlive it.
class CategoryMatcher {
public:
    explicit CategoryMatcher(const CustomCategories& categories);

    std::optional<CustomMatch> match(std::string_view name, bool isDirectory) const;

private:
    struct Place {
        std::size_t category = 0;
        std::size_t pattern = 0;
        std::size_t order = 0; // the pattern's place in the whole file
    };
    CustomMatch matchAt(const Place& place) const;

    const CustomCategories& categories_;
    std::unordered_map<std::string, Place> byExtension_; // lower-case extension: its first file pattern
    std::vector<Place> others_;                          // every other pattern, in order
};

// Why a category name cannot be a category folder's name, if it cannot: one
// path component of UTF-8 text, at most 255 bytes, not the output folder's
// name nor that of the folder duplicates are set aside in ("重复"), and one
// that its "[NAME]" line reads back as.
std::optional<ProblemCode> categoryNameRefusal(std::string_view name);
// Why a pattern cannot go into a category, if it cannot.
std::optional<Problem> categoryPatternRefusal(std::string_view pattern);

// The name of a line that is a heading, "[NAME]", after which only blanks or a
// comment may follow; nothing for any other line.
std::optional<std::string_view> categoryHeading(std::string_view line);

// A categories file's text read line by line as SettingsLine.hpp says: a
// heading starts a category, every other line under it is one of its patterns
// (one that starts with "[" too, as long as it is no heading); blank lines and
// comments say nothing. Each problem has its code and line; its path is empty.
struct ParsedCategories {
    CustomCategories categories;
    std::vector<Problem> problems;
};

ParsedCategories parseCategories(std::string_view text);

// The file's text for `categories`, which parseCategories reads back as they are.
std::string categoriesText(const CustomCategories& categories);

} // namespace verandel
