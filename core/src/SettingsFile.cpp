/*
 * Reads small text files whole and writes them back whole, resolving symbolic links step by step
 * so that a failure can say where the link led. Reading and writing both start with followed and
 * then work on the path it returns, while link errors name the path the caller gave. linesOf and
 * textOf convert between text and lines on either side of an edit. Failures travel as exceptions,
 * except through readTextOr, which turns them into list entries.
 */
#include "SettingsFile.hpp"

#include <verandel/platform/FileDescriptor.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace verandel::settingsFile {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on the links of one path.
constexpr int maximumLinks = 40;

// Why a link leads to no regular file, in the program's own words.
std::string linkReason(ProblemCode code, const std::string& target)
{
    switch (code) {
    case ProblemCode::settingsLinkMissing: return "它是指向“" + target + "”的符号链接，那里没有文件";
    case ProblemCode::settingsLinkLoop: return "它是符号链接，经由“" + target + "”绕成了一圈，到不了文件";
    case ProblemCode::settingsLinkToFolder: return "它是指向文件夹“" + target + "”的符号链接，不是指向文件";
    default: return "它是指向“" + target + "”的符号链接，那里不是普通文件";
    }
}

[[noreturn]] void failLink(ProblemCode code, const fs::path& file, const fs::path& target)
{
    Problem problem{code, ProblemStep::readFile, file};
    // Normalising works on the text alone, without the disk: a target of /home/a/../b/list is
    // shown as /home/b/list.
    problem.detail = target.lexically_normal().string();
    throw PlatformError(std::string(problemStepLabel(ProblemStep::readFile)) + "“" + file.string() + "”失败："
                            + linkReason(code, problem.detail),
                        std::move(problem));
}

// The file `file` stands for: itself when it is no link (or not there), else
// the end of its links, which must be a regular file.
fs::path followed(const fs::path& file)
{
    fs::path current = file;
    fs::path first; // where the link itself leads
    // lstat does not follow the last link of a path, so each pass sees one step, with `links`
    // counting those already taken. For a -> b -> file, the passes see a at 0 and b at 1, and
    // return the file at 2.
    for (int links = 0;; ++links) {
        struct stat status{};
        if (::lstat(current.c_str(), &status) != 0) {
            // Nothing has been followed yet, so the path goes back as given: readText's own
            // opening then finds no file or reports the error, and writeLines can create the file.
            if (links == 0)
                return file;
            if (errno == ENOENT || errno == ENOTDIR)
                failLink(ProblemCode::settingsLinkMissing, file, current);
            // The last link is not followed by lstat, so this error comes from links among the
            // folders above it.
            if (errno == ELOOP)
                failLink(ProblemCode::settingsLinkLoop, file, first);
            throw PlatformError::systemError(ProblemStep::readFile, current, errno);
        }
        if (!S_ISLNK(status.st_mode)) {
            // A path that was no link to begin with is returned whatever its kind; only the end of
            // a link must be a regular file here.
            if (links == 0 || S_ISREG(status.st_mode))
                return current;
            failLink(S_ISDIR(status.st_mode) ? ProblemCode::settingsLinkToFolder : ProblemCode::settingsLinkNotFile,
                     file, current);
        }
        // Exactly 40 links may still end at a file; a 41st is refused, which also ends a circle
        // such as a -> b -> a.
        if (links == maximumLinks)
            failLink(ProblemCode::settingsLinkLoop, file, first);
        std::error_code error;
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            throw PlatformError::systemError(ProblemStep::readFile, current, error.value());
        // A relative link counts from the folder that holds it: /home/a/list pointing to ../b/list
        // becomes /home/a/../b/list.
        current = target.is_absolute() ? target : current.parent_path() / target;
        if (links == 0)
            first = current;
    }
}

} // namespace

std::optional<std::string> readText(const std::filesystem::path& file)
{
    const fs::path target = followed(file);
    const bool throughLink = target != file;
    // A file gone since its link was followed is a link to nothing, not an empty list.
    const auto missing = [&]() -> std::optional<std::string> {
        if (throughLink)
            failLink(ProblemCode::settingsLinkMissing, file, target);
        return std::nullopt;
    };
    const fs::path parent = target.parent_path();
    // O_PATH gives a handle to look the name up from without needing permission to read the
    // folder.
    const platform::FileDescriptor folder(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // A folder that is not there holds no file either, so this counts as a missing file and not as
    // a failure.
    if (!folder && errno == ENOENT)
        return missing();
    if (!folder)
        throw PlatformError::systemError(ProblemStep::readFolder, parent, errno);
    try {
        return platform::readRegularFile(folder, target.filename().string(), target);
    } catch (const PlatformError& error) {
        if (error.problem().errorNumber == ENOENT)
            return missing();
        throw;
    }
}

std::optional<std::string> readTextOr(const std::filesystem::path& file, std::vector<Problem>& problems)
{
    try {
        return readText(file);
    } catch (const ProblemError& error) {
        // An absent file also returns nothing but adds no problem; `problems` is what tells the
        // two apart.
        problems.push_back(error.problem());
        return std::nullopt;
    }
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line feed opens no empty line after it: "a\n\nb\n" gives "a", "" and "b", as does
    // the same text without its last feed. Empty text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string textOf(const std::vector<std::string>& lines)
{
    std::string text;
    // The last line gets a feed too, so text that lacked one gains it on the way through linesOf
    // and back.
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    // Replacing the link itself would cut the file off from the dotfiles it belongs to.
    const fs::path target = followed(file);
    // The link was resolved first, so a broken one is refused before any folder is made.
    platform::createFolders(target.parent_path());
    platform::writeFileAtomically(target, textOf(lines));
}

std::string_view withoutReturn(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

void failNotReadBack(const std::filesystem::path& file, const std::string& line)
{
    Problem problem{ProblemCode::settingsNotReadBack, ProblemStep::none, file};
    problem.detail = line;
    throw PlatformError("“" + line + "”写进“" + file.string() + "”后读回来会变样，没有写入", std::move(problem));
}

} // namespace verandel::settingsFile
