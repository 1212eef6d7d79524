/*
 * Loads and edits the text file of custom categories, where a bracketed heading is followed by its
 * patterns, one to a line. Edits work on the file's own lines rather than writing out the parsed
 * categories, so lines an edit does not touch keep their place and text. Each edit reads the file
 * afresh, finds the category's block, changes a list of lines and writes it back. An addition is
 * parsed again and compared with what was expected before it is written; removals are written
 * directly.
 */
#include <verandel/CategoriesFile.hpp>

#include "SettingsFile.hpp"

#include <verandel/SettingsLine.hpp>
#include <verandel/platform/ConfigFolder.hpp>

#include <algorithm>

namespace verandel::CategoriesFile {
namespace {

using Lines = std::vector<std::string>;

// The line is tested without its carriage return, so a heading is found in a file with Windows
// line ends as well.
std::optional<std::string_view> headingOf(std::string_view line)
{
    return categoryHeading(settingsFile::withoutReturn(line));
}

bool isHeadingLine(std::string_view line)
{
    return headingOf(line).has_value();
}

// What a line under a heading holds, empty for nothing.
std::string_view patternAt(std::string_view line)
{
    return patternOfLine(settingsFile::withoutReturn(line));
}

// The heading test is needed as well, since patternAt looks at the line alone and does not rule
// headings out.
bool isPatternLine(std::string_view line)
{
    return !patternAt(line).empty() && !isHeadingLine(line);
}

// The lines of category `name`: from its heading to the next heading or the end.
struct Block {
    // Index of the heading line itself.
    std::size_t heading;
    // One past the block's last line, so blank lines before the next heading belong to this block.
    std::size_t end;
};

// For the lines [A], x, [B], y the block of A is 0 to 2 and that of B is 2 to 4. When a name has
// two headings, only the first block is found.
std::optional<Block> blockOf(const Lines& lines, const std::string& name)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line that is no heading gives an empty optional, which equals no name, not even an
        // empty one.
        if (headingOf(lines[i]) != name)
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !isHeadingLine(lines[end]))
            ++end;
        return Block{i, end};
    }
    return std::nullopt;
}

// When readText gives nothing, the edit starts from empty text, which lets add build the first
// category.
Lines linesOfFile(const std::filesystem::path& file)
{
    return settingsFile::linesOf(settingsFile::readText(file).value_or(std::string()));
}

// Only the codes and their order are compared, so an edit may change a problem's other details
// without being refused.
std::vector<ProblemCode> codesOf(const std::vector<Problem>& problems)
{
    std::vector<ProblemCode> codes;
    for (const Problem& problem : problems)
        codes.push_back(problem.code);
    return codes;
}

// Writes the lines only when the file reads back as it did with `added` more
// in category `name`, and nothing else changed.
void writeReadingBack(const std::filesystem::path& file, const Lines& before, const Lines& after,
                      const std::string& name, const std::vector<std::string>& added)
{
    // The expectation comes from parsing the old lines: if category A held x and y is added, A
    // must read back as x, y in that order.
    const ParsedCategories old = parseCategories(settingsFile::textOf(before));
    CustomCategories expected = old.categories;
    const auto category = std::find_if(expected.categories.begin(), expected.categories.end(),
                                       [&](const CustomCategory& each) { return each.name == name; });
    if (category == expected.categories.end())
        expected.categories.push_back({name, added});
    else
        category->patterns.insert(category->patterns.end(), added.begin(), added.end());
    // This parses the new text in memory, so a mismatch is found before the file has been touched.
    const ParsedCategories now = parseCategories(settingsFile::textOf(after));
    if (now.categories == expected && codesOf(now.problems) == codesOf(old.problems)) {
        settingsFile::writeLines(file, after);
        return;
    }
    // Named by the first added pattern the category lacks, else by its heading.
    std::string line = '[' + name + ']';
    const auto read = std::find_if(now.categories.categories.begin(), now.categories.categories.end(),
                                   [&](const CustomCategory& each) { return each.name == name; });
    if (read != now.categories.categories.end()) {
        // If x and y were added and only x reads back, y is the line named in the failure.
        for (const std::string& pattern : added) {
            if (std::find(read->patterns.begin(), read->patterns.end(), pattern) == read->patterns.end()) {
                line = pattern;
                break;
            }
        }
    }
    settingsFile::failNotReadBack(file, line);
}

} // namespace

std::filesystem::path location()
{
    return platform::configFolder() / "Verandel" / "categories";
}

Loaded load(const std::filesystem::path& file)
{
    Loaded loaded;
    // When there is no text, the reason is put straight into the result's problems and the
    // categories stay empty.
    const std::optional<std::string> text = settingsFile::readTextOr(file, loaded.problems);
    if (!text)
        return loaded;
    ParsedCategories parsed = parseCategories(*text);
    // The parser sees only text, so the path is filled in here.
    for (Problem& problem : parsed.problems)
        problem.path = file;
    loaded.categories = std::move(parsed.categories);
    loaded.problems = std::move(parsed.problems);
    return loaded;
}

// All or nothing: when the load is not usable this throws with its problems, so a caller never
// works with part of the categories.
CustomCategories usable(const std::filesystem::path& file)
{
    Loaded loaded = load(file);
    if (!loaded.usable())
        throw SettingsUnusable(SettingsUnusable::File::categories, std::move(loaded.problems));
    return std::move(loaded.categories);
}

// Returns the patterns really added, in the order given; those already present are left out.
std::vector<std::string> add(const std::string& name, const std::vector<std::string>& patterns,
                             const std::filesystem::path& file)
{
    const Lines before = linesOfFile(file);
    Lines lines = before;
    std::vector<std::string> added;
    const std::optional<Block> block = blockOf(lines, name);
    if (!block) {
        // A blank line sets the new heading apart, unless the file is empty or already ends with
        // one.
        if (!lines.empty() && !settingsFile::withoutReturn(lines.back()).empty())
            lines.emplace_back();
        lines.push_back('[' + name + ']');
        // Repeats within the request are dropped: x, y, x adds x, y. With no patterns at all, the
        // heading alone is still written.
        for (const std::string& pattern : patterns) {
            if (std::find(added.begin(), added.end(), pattern) == added.end())
                added.push_back(pattern);
        }
        lines.insert(lines.end(), added.begin(), added.end());
        writeReadingBack(file, before, lines, name, added);
        return added;
    }
    // After the category's last pattern, so a blank line before the next stays.
    std::size_t at = block->heading + 1;
    for (std::size_t i = block->heading + 1; i < block->end; ++i) {
        if (isPatternLine(lines[i]))
            at = i + 1;
    }
    for (const std::string& pattern : patterns) {
        // Each insertion pushes the block's end down by one, so the range grows with the added
        // count. It therefore also covers patterns inserted earlier in this loop, and a repeat in
        // the request is skipped.
        const bool present = std::any_of(lines.begin() + std::ptrdiff_t(block->heading + 1),
                                         lines.begin() + std::ptrdiff_t(block->end + added.size()),
                                         [&](const std::string& line) { return patternAt(line) == pattern; });
        if (!present)
            added.push_back(pattern);
        // The pattern is already counted in added, hence the minus one: with at = 3 the first goes
        // to 3 and the second to 4, keeping the request's order.
        if (!present)
            lines.insert(lines.begin() + std::ptrdiff_t(at + added.size() - 1), pattern);
    }
    // With nothing new the file is not written.
    if (!added.empty())
        writeReadingBack(file, before, lines, name, added);
    return added;
}

bool remove(const std::string& name, const std::vector<std::string>& patterns, const std::filesystem::path& file)
{
    Lines lines = linesOfFile(file);
    const std::optional<Block> block = blockOf(lines, name);
    if (!block)
        return false;
    // An empty list means the whole category: its heading and everything up to the next heading,
    // blank lines included.
    if (patterns.empty()) {
        lines.erase(lines.begin() + std::ptrdiff_t(block->heading), lines.begin() + std::ptrdiff_t(block->end));
    } else {
        const auto first = lines.begin() + std::ptrdiff_t(block->heading + 1);
        const auto last = lines.begin() + std::ptrdiff_t(block->end);
        // A line goes when either its raw text or the pattern read from it is in the list, so a
        // line can also be named exactly as it stands in the file.
        const auto kept = std::remove_if(first, last, [&](const std::string& line) {
            return std::find(patterns.begin(), patterns.end(), settingsFile::withoutReturn(line)) != patterns.end()
                   || std::find(patterns.begin(), patterns.end(), patternAt(line)) != patterns.end();
        });
        // Nothing matched, so the file stays unwritten and the caller learns it from false.
        if (kept == last)
            return false;
        // remove_if only moves the kept lines forward; this drops the leftovers behind them. The
        // heading lies before the range and stays, even with no patterns left.
        lines.erase(kept, last);
    }
    settingsFile::writeLines(file, lines);
    return true;
}

bool removeLine(int line, const std::filesystem::path& file)
{
    Lines lines = linesOfFile(file);
    if (line < 1 || std::size_t(line) > lines.size())
        return false;
    lines.erase(lines.begin() + line - 1);
    settingsFile::writeLines(file, lines);
    return true;
}

} // namespace verandel::CategoriesFile
