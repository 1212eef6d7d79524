#include <verandel/KeepListFile.hpp>

#include <verandel/platform/ConfigFolder.hpp>
#include <verandel/platform/FileDescriptor.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <fcntl.h>

#include <cerrno>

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

// The file's text; nothing when there is no file.
std::optional<std::string> readText(const std::filesystem::path& file)
{
    const std::filesystem::path parent = file.parent_path();
    const platform::FileDescriptor folder(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder && errno == ENOENT)
        return std::nullopt;
    if (!folder)
        throw PlatformError::systemError(ProblemStep::readFolder, parent, errno);
    try {
        return platform::readRegularFile(folder, file.filename().string(), file);
    } catch (const PlatformError& error) {
        if (error.problem().errorNumber == ENOENT)
            return std::nullopt;
        throw;
    }
}

// Each line of `text` without its line end.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void write(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    platform::createFolders(file.parent_path());
    platform::writeFileAtomically(file, text);
}

} // namespace

KeepListUnusable::KeepListUnusable(std::vector<Problem> problems)
    : ProblemError("保留列表无法使用，没有做任何改动。", problems.empty() ? Problem{} : problems.front()),
      problems_(std::move(problems))
{
}

std::filesystem::path location()
{
    return platform::configFolder() / "Verandel" / "keep";
}

Loaded load(const std::filesystem::path& file)
{
    Loaded loaded;
    std::optional<std::string> text;
    try {
        text = readText(file);
    } catch (const ProblemError& error) {
        loaded.problems.push_back(error.problem());
        return loaded;
    }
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
        throw KeepListUnusable(std::move(loaded.problems));
    return std::move(loaded.list);
}

std::optional<Problem> refusal(const std::string& pattern)
{
    if (pattern.empty() || pattern.find('\n') != std::string::npos || pattern.find('\r') != std::string::npos
        || pattern.starts_with('#') || pattern.find_first_not_of(" \t") == std::string::npos)
        return Problem{ProblemCode::keepPatternNotALine};
    KeepLineFault fault{};
    if (!isValidKeepPattern(pattern, &fault))
        return Problem{codeOf(fault)};
    return std::nullopt;
}

bool add(const std::string& pattern, const std::filesystem::path& file)
{
    std::vector<std::string> lines = linesOf(readText(file).value_or(std::string()));
    for (const std::string& line : lines) {
        if (line == pattern)
            return false;
    }
    lines.push_back(pattern);
    write(file, lines);
    return true;
}

bool remove(const std::string& pattern, const std::filesystem::path& file)
{
    std::vector<std::string> lines = linesOf(readText(file).value_or(std::string()));
    const auto removed = std::erase_if(lines, [&](const std::string& line) {
        return line == pattern || (line.ends_with('\r') && line.substr(0, line.size() - 1) == pattern);
    });
    if (removed == 0)
        return false;
    write(file, lines);
    return true;
}

} // namespace verandel::KeepListFile
