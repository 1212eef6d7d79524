#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <utility>

namespace verandel::platform {
namespace {

[[noreturn]] void fail(std::string_view step, const std::filesystem::path& path, int errorNumber)
{
    std::string message(step);
    message += "“";
    message += path.string();
    message += "”失败：";
    message += std::strerror(errorNumber);
    throw PlatformError(message);
}

// Closes a plain descriptor on every path.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and reports the result, for writes whose close may fail.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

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
        if (fd.get() >= 0)
            return fd;
        if (errno != EEXIST || attempt == 100)
            fail("创建临时文件", folderPath, errno);
    }
}

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& path)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail("写入文件", path, errno);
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
    if (directory.get() < 0)
        fail("写入文件夹", folder, errno);

    std::string temporaryName;
    FileDescriptor temporary = createTemporary(directory.get(), folder, name, temporaryName);
    const std::filesystem::path temporaryPath = folder / temporaryName;

    try {
        writeAll(temporary.get(), bytes, temporaryPath);
        if (::fchmod(temporary.get(), 0644) != 0)
            fail("设置文件权限", temporaryPath, errno);
        if (::fsync(temporary.get()) != 0)
            fail("写入文件", temporaryPath, errno);
        if (temporary.close() != 0)
            fail("写入文件", temporaryPath, errno);
        if (::renameat(directory.get(), temporaryName.c_str(), directory.get(), name.c_str()) != 0)
            fail("保存文件", file, errno);
    } catch (...) {
        ::unlinkat(directory.get(), temporaryName.c_str(), 0);
        throw;
    }

    if (::fsync(directory.get()) != 0)
        fail("写入文件夹", folder, errno);
}

std::string readWholeFile(const std::filesystem::path& file)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        fail("读取文件", file, errno);
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        fail("读取文件", file, errno);
    if (S_ISDIR(status.st_mode))
        fail("读取文件", file, EISDIR);

    std::string content;
    if (status.st_size > 0)
        content.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail("读取文件", file, errno);
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

void createFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        fail("创建文件夹", folder, error.value());
    // create_directories succeeds on an existing path of any kind; a file in the
    // way must fail here, not later with a less helpful message.
    if (!std::filesystem::is_directory(folder, error))
        fail("创建文件夹", folder, error ? error.value() : ENOTDIR);
}

std::vector<std::string> listFolder(const std::filesystem::path& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> directory(::opendir(folder.c_str()), ::closedir);
    if (!directory)
        fail("读取文件夹", folder, errno);
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(directory.get());
        if (entry == nullptr) {
            if (errno != 0)
                fail("读取文件夹", folder, errno);
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

} // namespace verandel::platform
