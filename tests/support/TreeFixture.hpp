#pragma once

// A real temporary folder for file-system tests, with helpers to build a small
// tree in it and to list it back. Every helper takes a path relative to the
// folder, creates missing parent folders and throws std::runtime_error when the
// system refuses, so a broken fixture fails the test loudly.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::test {

namespace fs = std::filesystem;

[[noreturn]] inline void failSystemCall(std::string_view call, const fs::path& path, int errorNumber)
{
    throw std::runtime_error(std::string(call) + " " + path.string() + ": " + std::strerror(errorNumber));
}

// The whole content of `file`.
inline std::string contentsOf(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The names in `folder`, in the order the folder lists them.
inline std::vector<std::string> namesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// Open descriptors of this process, to show that nothing leaks.
inline std::size_t openDescriptorCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

class TemporaryTree {
public:
    TemporaryTree()
    {
        // Short on purpose: a socket's path must fit in sockaddr_un.
        std::string pattern = "/tmp/verandel-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            failSystemCall("mkdtemp", pattern, errno);
        root_ = pattern;
    }
    TemporaryTree(const TemporaryTree&) = delete;
    TemporaryTree& operator=(const TemporaryTree&) = delete;
    ~TemporaryTree()
    {
        for (auto mount = mounts_.rbegin(); mount != mounts_.rend(); ++mount)
            ::umount2(mount->c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    const fs::path& root() const { return root_; }
    fs::path operator/(const fs::path& relative) const { return root_ / relative; }

    fs::path file(const fs::path& relative, std::string_view contents = {}) const
    {
        const fs::path path = prepared(relative);
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream.write(contents.data(), std::streamsize(contents.size()));
        if (!stream.flush())
            throw std::runtime_error("cannot write " + path.string());
        return path;
    }

    fs::path folder(const fs::path& relative) const
    {
        const fs::path path = root_ / relative;
        fs::create_directories(path);
        return path;
    }

    // `target` is stored as given: relative targets resolve from the link's folder.
    fs::path symlink(const fs::path& relative, const fs::path& target) const
    {
        const fs::path path = prepared(relative);
        fs::create_symlink(target, path);
        return path;
    }

    fs::path fifo(const fs::path& relative) const
    {
        const fs::path path = prepared(relative);
        if (::mkfifo(path.c_str(), 0644) != 0)
            failSystemCall("mkfifo", path, errno);
        return path;
    }

    // A socket file that stays behind after its descriptor is closed.
    fs::path socket(const fs::path& relative) const
    {
        const fs::path path = prepared(relative);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.native().size() >= sizeof address.sun_path)
            throw std::runtime_error("socket path too long: " + path.string());
        std::memcpy(address.sun_path, path.c_str(), path.native().size());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            failSystemCall("socket", path, errno);
        const int result = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        const int error = errno;
        ::close(fd);
        if (result != 0)
            failSystemCall("bind", path, error);
        return path;
    }

    // Sets the modification time, seconds and nanoseconds since the Unix epoch.
    void setModified(const fs::path& relative, int64_t seconds, int64_t nanoseconds) const
    {
        const fs::path path = root_ / relative;
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
            failSystemCall("utimensat", path, errno);
    }

    // Mounts a fresh tmpfs on a new folder: another file system inside the tree.
    // Returns 0, or the errno of the refused mount (not root, no permission).
    int mountTmpfs(const fs::path& relative)
    {
        const fs::path path = folder(relative);
        if (::mount("verandel-test", path.c_str(), "tmpfs", 0, "size=1m") != 0)
            return errno;
        mounts_.push_back(path);
        return 0;
    }

    // Mounts `source` again on a new folder of the tree (a bind mount): the same
    // file system, seen through a mount of its own. Returns 0 or the errno.
    int bindMount(const fs::path& source, const fs::path& relative)
    {
        const fs::path path = folder(relative);
        if (::mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return errno;
        mounts_.push_back(path);
        return 0;
    }

    // Makes a small file system image with `mkfs` (a command that takes the image
    // path last, such as "mkfs.ext4 -q -F") and mounts it through a loop device on
    // a new folder. Returns false when any step is refused (not root, no loop
    // devices, no such mkfs).
    bool mountLoopImage(const fs::path& relative, std::string_view mkfs, std::string_view size = "8M")
    {
        const fs::path mountPoint = folder(relative);
        const fs::path image = root_ / (relative.filename().string() + ".img");
        const std::string command = "truncate -s " + std::string(size) + " '" + image.string() + "' && " + std::string(mkfs) + " '"
            + image.string() + "' >/dev/null 2>&1 && mount -o loop '" + image.string() + "' '" + mountPoint.string()
            + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return false;
        mounts_.push_back(mountPoint);
        return true;
    }

    // Every path in the tree, relative and sorted; folders end in "/", links are
    // not followed.
    std::vector<std::string> list(const fs::path& relative = {}) const
    {
        const fs::path base = root_ / relative;
        std::vector<std::string> paths;
        for (auto entry = fs::recursive_directory_iterator(base); entry != fs::recursive_directory_iterator();
             ++entry) {
            std::string path = entry->path().lexically_relative(base).string();
            if (entry->is_directory() && !entry->is_symlink())
                path += '/';
            paths.push_back(std::move(path));
        }
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    // The content of every regular file under `relative`, at any depth, sorted:
    // equal before and after a run that only moves, renames and puts back,
    // wherever the files went.
    std::vector<std::string> contents(const fs::path& relative = {}) const
    {
        std::vector<std::string> all;
        for (const auto& entry : fs::recursive_directory_iterator(root_ / relative)) {
            if (entry.is_regular_file() && !entry.is_symlink())
                all.push_back(contentsOf(entry.path()));
        }
        std::sort(all.begin(), all.end());
        return all;
    }

private:
    fs::path prepared(const fs::path& relative) const
    {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        return path;
    }

    fs::path root_;
    std::vector<fs::path> mounts_;
};

// A test with a fresh temporary tree.
class TreeTest : public ::testing::Test {
protected:
    TemporaryTree tree;
};

} // namespace verandel::test
