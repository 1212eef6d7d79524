/*
 * Reads and rewrites small text files as lists of lines. A missing file or folder becomes an empty
 * optional, while other failures are thrown by readText or collected by readTextOr. A change runs
 * from readText through linesOf to writeLines, which replaces the whole file.
 */
#include "SettingsFile.hpp"

#include <verandel/platform/FileDescriptor.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <fcntl.h>

#include <cerrno>

namespace verandel::settingsFile {

std::optional<std::string> readText(const std::filesystem::path& file)
{
    const std::filesystem::path parent = file.parent_path();
    // O_PATH gives a handle for lookups only, and O_DIRECTORY makes the open fail when the parent
    // is something other than a folder.
    const platform::FileDescriptor folder(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder && errno == ENOENT)
        return std::nullopt;
    if (!folder)
        throw PlatformError::systemError(ProblemStep::readFolder, parent, errno);
    try {
        return platform::readRegularFile(folder, file.filename().string(), file);
    } catch (const PlatformError& error) {
        // A missing file in an existing folder counts the same as a missing folder; every other
        // error goes on to the caller.
        if (error.problem().errorNumber == ENOENT)
            return std::nullopt;
        throw;
    }
}

std::optional<std::string> readTextOr(const std::filesystem::path& file, std::vector<Problem>& problems)
{
    try {
        return readText(file);
    } catch (const ProblemError& error) {
        problems.push_back(error.problem());
        return std::nullopt;
    }
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps past the line feed, so "a\n\nb\n" gives "a", "", "b" and no empty fourth line. A
        // carriage return stays in the line.
        start = end + 1;
    }
    return lines;
}

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    platform::createFolders(file.parent_path());
    platform::writeFileAtomically(file, text);
}

std::string_view withoutReturn(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

} // namespace verandel::settingsFile
