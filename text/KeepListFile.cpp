/*
 * Reads, checks and rewrites the keep list, a plain text file, turning whatever goes wrong into
 * sentences for the user. load takes the text from readText, has parseKeepList split it into a
 * list and its faulty lines, and returns both; it changes nothing on disk. add and remove work on
 * raw lines instead of the parsed list, so comments, blank lines and faulty lines survive a
 * rewrite. They do not check the pattern themselves: refusal comes first, then add.
 */
#include "KeepListFile.hpp"

#include "Formatting.hpp"
#include "ProblemText.hpp"

#include <verandel/platform/Desktop.hpp>
#include <verandel/platform/FileDescriptor.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>

#include <cerrno>

namespace verandel::KeepListFile {
namespace {

// For messages only: the "~" form is not a path that can be opened.
QString shownPath(const std::filesystem::path& file)
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(file.c_str()));
}

// ProblemText words the same faults with the same source texts under the same "KeepList" context.
// Translations are looked up by both, so a text changed here has to change there as well.
QString faultText(KeepLineFault fault)
{
    switch (fault) {
    case KeepLineFault::notUtf8: return QCoreApplication::translate("KeepList", "不是有效的 UTF-8 文本");
    case KeepLineFault::holdsSlash:
        return QCoreApplication::translate("KeepList", "模式只与项目的名称比较，不能含有“/”");
    case KeepLineFault::unclosedBracket: return QCoreApplication::translate("KeepList", "“[”没有对应的“]”");
    case KeepLineFault::trailingBackslash:
        return QCoreApplication::translate("KeepList", "末尾的“\\”后面没有字符");
    }
    return {};
}

// The file's text; nothing when there is no file.
std::optional<std::string> readText(const std::filesystem::path& file)
{
    // The folder is opened first and the file is read relative to it. A missing folder and a
    // missing file both count as no list; any other failure is thrown, so an unreadable list is
    // not mistaken for an empty one.
    const std::filesystem::path parent = file.parent_path();
    const platform::FileDescriptor folder(::open(parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder && errno == ENOENT)
        return std::nullopt;
    if (!folder) {
        // Taken before the Problem is built, because copying the path may allocate memory and
        // change errno.
        const int error = errno;
        throw PlatformError("", Problem{ProblemCode::systemError, ProblemStep::readFolder, parent, error});
    }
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
    // "a\n\nb" gives "a", "" and "b"; "a\n" gives just "a", because a final line end starts no
    // further line. A "\r" before the line end stays part of the line.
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

// Each line gets its "\n" back, so a last line that had none gains one. With no lines left the
// file is written empty, not deleted.
void write(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    platform::createFolders(file.parent_path());
    platform::writeFileAtomically(file, text);
}

} // namespace

std::filesystem::path location()
{
    // The generic location carries no application name, so the folder is spelled out here.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(config + QStringLiteral("/Verandel/keep")).toStdString();
}

Loaded load(const std::filesystem::path& file)
{
    Loaded loaded;
    std::optional<std::string> text;
    try {
        text = readText(file);
    } catch (const PlatformError& error) {
        // Only a PlatformError becomes a problem in the result; any other exception passes through
        // to the caller.
        loaded.problems << QCoreApplication::translate("KeepList", "无法读取保留列表：%1").arg(ProblemText::shown(error));
        return loaded;
    }
    if (!text)
        return loaded;
    ParsedKeepList parsed = parseKeepList(*text);
    for (const KeepLineProblem& problem : parsed.problems) {
        loaded.problems << QCoreApplication::translate("KeepList", "保留列表 %1 第 %2 行：%3")
                               .arg(shownPath(file), QString::number(problem.line), faultText(problem.fault));
    }
    // The list is handed over even when some lines were faulty, so callers have to look at
    // problems before they use it.
    loaded.list = std::move(parsed.list);
    return loaded;
}

std::optional<QString> refusal(const std::string& pattern)
{
    KeepLineFault fault{};
    // These are tested before the pattern's own syntax because the file format could not hold
    // them: a line end would split the pattern in two, and a leading "#" would make it a comment.
    if (pattern.empty() || pattern.find('\n') != std::string::npos || pattern.find('\r') != std::string::npos
        || pattern.starts_with('#') || pattern.find_first_not_of(" \t") == std::string::npos)
        return QCoreApplication::translate("KeepList", "保留列表的每一行是一个模式，不能为空、换行或以“#”开头");
    if (!isValidKeepPattern(pattern, &fault))
        return faultText(fault);
    return std::nullopt;
}

bool add(const std::string& pattern, const std::filesystem::path& file)
{
    // A missing file starts as no lines, and write then creates the folder and the file.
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
    // Duplicates go together. In a file with "\r\n" line ends, linesOf leaves "*.iso\r", which has
    // to match the pattern "*.iso" too.
    const auto removed = std::erase_if(lines, [&](const std::string& line) {
        return line == pattern || (line.ends_with('\r') && line.substr(0, line.size() - 1) == pattern);
    });
    // Nothing matched, so the file is not rewritten and keeps its exact bytes.
    if (removed == 0)
        return false;
    write(file, lines);
    return true;
}

} // namespace verandel::KeepListFile
