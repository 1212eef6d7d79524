#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <random>

namespace verandel::platform {
namespace {

constexpr std::string_view notRegular = "不是普通文件";

[[noreturn]] void fail(ProblemStep step, const std::filesystem::path& path, int errorNumber)
{
    throw PlatformError::systemError(step, path, errorNumber);
}

[[noreturn]] void failNotRegular(const std::filesystem::path& path)
{
    std::string message(problemStepLabel(ProblemStep::readFile));
    message += "“" + path.string() + "”失败：";
    message += notRegular;
    throw PlatformError(message, Problem{ProblemCode::notRegularFile, ProblemStep::readFile, path});
}

// The folder behind a descriptor, only to name it in a message; empty when
// the system cannot tell.
std::string describeFolder(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link, target, sizeof target);
    if (length <= 0)
        return {};
    return std::string(target, std::size_t(length));
}

[[noreturn]] void failListing(const FileDescriptor& folder, int errorNumber)
{
    const std::string path = describeFolder(folder.get());
    throw PlatformError("读取文件夹“" + (path.empty() ? std::string("已打开的文件夹") : path) + "”的内容失败：" + std::strerror(errorNumber),
                        Problem{ProblemCode::systemError, ProblemStep::listFolder, path, errorNumber});
}

// A new, empty file ".<name>.XXXXXX" in the open folder, never one that exists.
FileDescriptor createTemporary(int folder, const std::filesystem::path& folderPath, const std::string& name,
                               std::string& temporaryName)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0;; ++attempt) {
        std::string suffix(6, 'x');
        for (char& letter : suffix)
            letter = letters[random() % (sizeof letters - 1)];
        temporaryName = "." + name + "." + suffix;
        FileDescriptor fd(::openat(folder, temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd)
            return fd;
        if (errno != EEXIST || attempt == 100)
            fail(ProblemStep::createTemporaryFile, folderPath, errno);
    }
}

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(ProblemStep::writeFile, path, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path folder = file.parent_path();
    const std::string name = file.filename().string();
    // The folder is opened before anything is written and every later step goes
    // through this descriptor: once the rename has put the file in place, only
    // the flush of the folder itself can still fail.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory)
        fail(ProblemStep::writeFolder, folder, errno);

    std::string temporaryName;
    FileDescriptor temporary = createTemporary(directory.get(), folder, name, temporaryName);
    const std::filesystem::path temporaryPath = folder / temporaryName;

    try {
        writeAll(temporary.get(), bytes, temporaryPath);
        if (::fchmod(temporary.get(), 0644) != 0)
            fail(ProblemStep::setPermissions, temporaryPath, errno);
        if (::fsync(temporary.get()) != 0)
            fail(ProblemStep::writeFile, temporaryPath, errno);
        if (temporary.close() != 0)
            fail(ProblemStep::writeFile, temporaryPath, errno);
        if (::renameat(directory.get(), temporaryName.c_str(), directory.get(), name.c_str()) != 0)
            fail(ProblemStep::saveFile, file, errno);
    } catch (...) {
        ::unlinkat(directory.get(), temporaryName.c_str(), 0);
        throw;
    }

    if (::fsync(directory.get()) != 0)
        fail(ProblemStep::writeFolder, folder, errno);
}

void createFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        fail(ProblemStep::createFolder, folder, error.value());
    // create_directories succeeds on an existing path of any kind; a file in the
    // way must fail here, not later with a less helpful message.
    if (!std::filesystem::is_directory(folder, error))
        fail(ProblemStep::createFolder, folder, error ? error.value() : ENOTDIR);
}

FileDescriptor openFolder(const std::filesystem::path& folder)
{
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd)
        fail(ProblemStep::readFolder, folder, errno);
    return fd;
}

std::vector<std::string> listFolder(const FileDescriptor& folder)
{
    // A duplicate shares the open folder (not its path), so this lists the very
    // folder the descriptor holds; closedir then closes only the copy.
    FileDescriptor copy(::fcntl(folder.get(), F_DUPFD_CLOEXEC, 0));
    if (!copy)
        failListing(folder, errno);
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(::fdopendir(copy.get()), &::closedir);
    if (!stream)
        failListing(folder, errno);
    copy.release();
    // The copy shares the read position with the caller's descriptor.
    ::rewinddir(stream.get());

    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (!entry) {
            if (errno != 0)
                failListing(folder, errno);
            return names;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
}

std::string readRegularFile(const FileDescriptor& folder, const std::string& name,
                            const std::filesystem::path& shownAs)
{
    // O_NONBLOCK: opening a pipe must not wait for a writer. A pipe, or a link to
    // a device such as /dev/zero, would otherwise stall or never end.
    FileDescriptor file(::openat(folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        // A one-component name fails with ELOOP only when it is a link.
        if (errno == ELOOP)
            failNotRegular(shownAs);
        fail(ProblemStep::readFile, shownAs, errno);
    }
    struct stat status{};
    if (::fstat(file.get(), &status) != 0)
        fail(ProblemStep::readFile, shownAs, errno);
    if (S_ISDIR(status.st_mode))
        fail(ProblemStep::readFile, shownAs, EISDIR);
    if (!S_ISREG(status.st_mode))
        failNotRegular(shownAs);

    // Read straight into the text, sized as the file was; a file that grew
    // meanwhile is read on to its end.
    std::string content(std::size_t(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size())
            content.resize(content.size() * 2);
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail(ProblemStep::readFile, shownAs, errno);
        }
        if (got == 0) {
            content.resize(filled);
            return content;
        }
        filled += std::size_t(got);
    }
}

} // namespace verandel::platform
