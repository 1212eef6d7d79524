/*
 * Loads the keep list from its file and edits that file line by line. load pairs each faulty line
 * with its number and still returns the good patterns, while usable throws when the result cannot
 * be used. add, remove and removeLine read the lines, change them in memory and write them all
 * back only if something changed, so comments and faulty lines survive an edit of another line.
 * add does not call refusal, which judges a pattern without touching the file.
 */
#include <verandel/KeepListFile.hpp>

#include "SettingsFile.hpp"

#include <verandel/SettingsLine.hpp>
#include <verandel/platform/ConfigFolder.hpp>
#include <verandel/platform/PlatformError.hpp>

namespace verandel::KeepListFile {
namespace {

ProblemCode codeOf(KeepLineFault fault)
{
    switch (fault) {
    case KeepLineFault::notUtf8: return ProblemCode::keepLineNotUtf8;
    case KeepLineFault::holdsSlash: return ProblemCode::keepLineHoldsSlash;
    case KeepLineFault::unclosedBracket: return ProblemCode::keepLineUnclosedBracket;
    case KeepLineFault::trailingBackslash: return ProblemCode::keepLineTrailingBackslash;
    }
    return ProblemCode::unknown;
}

// The pattern a line of the file holds, empty for none.
std::string_view patternAt(const std::string& line)
{
    return patternOfLine(settingsFile::withoutReturn(line));
}

// A missing value from readText counts as empty text here, not as a failure.
std::vector<std::string> linesOfFile(const std::filesystem::path& file)
{
    return settingsFile::linesOf(settingsFile::readText(file).value_or(std::string()));
}

} // namespace

std::filesystem::path location()
{
    return platform::configFolder() / "Verandel" / "keep";
}

Loaded load(const std::filesystem::path& file)
{
    Loaded loaded;
    const std::optional<std::string> text = settingsFile::readTextOr(file, loaded.problems);
    if (!text)
        return loaded;
    ParsedKeepList parsed = parseKeepList(*text);
    for (const KeepLineProblem& problem : parsed.problems) {
        Problem record{codeOf(problem.fault), ProblemStep::none, file};
        record.line = problem.line;
        loaded.problems.push_back(std::move(record));
    }
    loaded.list = std::move(parsed.list);
    return loaded;
}

KeepList usable(const std::filesystem::path& file)
{
    Loaded loaded = load(file);
    if (!loaded.usable())
        throw SettingsUnusable(SettingsUnusable::File::keepList, std::move(loaded.problems));
    return std::move(loaded.list);
}

std::optional<Problem> refusal(const std::string& pattern)
{
    if (pattern.empty() || pattern.find('\n') != std::string::npos || pattern.find('\r') != std::string::npos
        || patternOfLine(pattern).empty())
        return Problem{ProblemCode::keepPatternNotALine};
    // Blanks are checked before comments because patternOfLine trims them too: " a" would
    // otherwise be reported as holding a comment.
    if (withoutBlanksAtEnds(pattern) != pattern)
        return Problem{ProblemCode::keepPatternBlankAtEnd};
    if (patternOfLine(pattern) != pattern)
        return Problem{ProblemCode::keepPatternComment};
    KeepLineFault fault{};
    if (!isValidKeepPattern(pattern, &fault))
        return Problem{codeOf(fault)};
    return std::nullopt;
}

bool add(const std::string& pattern, const std::filesystem::path& file)
{
    std::vector<std::string> lines = linesOfFile(file);
    // Patterns are compared, not whole lines, so "*.iso # images" already counts as holding
    // "*.iso".
    for (const std::string& line : lines) {
        if (patternAt(line) == pattern)
            return false;
    }
    const ParsedKeepList before = parseKeepList(settingsFile::textOf(lines));
    lines.push_back(pattern);
    // Written only when the file reads back with just this pattern more.
    const ParsedKeepList after = parseKeepList(settingsFile::textOf(lines));
    std::vector<std::string> expected = before.list.patterns;
    expected.push_back(pattern);
    // Faulty lines already in the file do not block an add: the new line goes last, so their
    // numbers and faults stay the same. A pattern "a\nb" would read back as two patterns and fail
    // the comparison.
    if (after.list.patterns != expected || after.problems != before.problems)
        settingsFile::failNotReadBack(file, pattern);
    settingsFile::writeLines(file, lines);
    return true;
}

bool remove(const std::string& pattern, const std::filesystem::path& file)
{
    std::vector<std::string> lines = linesOfFile(file);
    // Comparing the whole line as well lets a faulty line or a comment be removed by its exact
    // text. Duplicates all go at once.
    const auto removed = std::erase_if(lines, [&](const std::string& line) {
        return settingsFile::withoutReturn(line) == pattern || patternAt(line) == pattern;
    });
    if (removed == 0)
        return false;
    settingsFile::writeLines(file, lines);
    return true;
}

bool removeLine(int line, const std::filesystem::path& file)
{
    std::vector<std::string> lines = linesOfFile(file);
    // Lines count from 1, as in the problems load reports. Zero would pass the size check alone
    // and point before the first element.
    if (line < 1 || static_cast<std::size_t>(line) > lines.size())
        return false;
    lines.erase(lines.begin() + (line - 1));
    settingsFile::writeLines(file, lines);
    return true;
}

} // namespace verandel::KeepListFile
