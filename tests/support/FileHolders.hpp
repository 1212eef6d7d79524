#pragma once

// Other processes that hold files the way programs at work do, until they are
// let go: one with a file open, one with files mapped shared and writable.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace verandel::test {

// Another process holding a file open, as a downloader or a recorder would,
// until released.
class OpenFileHolder {
public:
    OpenFileHolder(const std::filesystem::path& file, int flags)
    {
        int opened[2];
        if (::pipe(opened) != 0 || ::pipe(release_) != 0)
            throw std::runtime_error("pipe failed");
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("fork failed");
        if (child_ == 0) {
            ::close(opened[0]);
            ::close(release_[1]);
            const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
            char byte = fd >= 0 ? 'O' : 'F';
            if (::write(opened[1], &byte, 1) == 1)
                (void)!::read(release_[0], &byte, 1);
            ::_exit(0);
        }
        ::close(opened[1]);
        ::close(release_[0]);
        char byte = 0;
        const bool holds = ::read(opened[0], &byte, 1) == 1 && byte == 'O';
        ::close(opened[0]);
        if (!holds) {
            release();
            throw std::runtime_error("the child could not open " + file.string());
        }
    }
    OpenFileHolder(const OpenFileHolder&) = delete;
    OpenFileHolder& operator=(const OpenFileHolder&) = delete;
    ~OpenFileHolder() { release(); }

    void release()
    {
        if (child_ <= 0)
            return;
        (void)!::write(release_[1], "R", 1);
        ::close(release_[1]);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    int release_[2]{-1, -1};
    pid_t child_ = -1;
};

// Another process with files mapped shared and writable, their descriptors
// closed again, as journald keeps its journal files and every Wayland client
// its buffers: only the mapping says the file is in use.
class MappingHolder {
public:
    explicit MappingHolder(const std::vector<std::filesystem::path>& files)
    {
        int mapped[2];
        if (::pipe(mapped) != 0 || ::pipe(release_) != 0)
            throw std::runtime_error("pipe failed");
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("fork failed");
        if (child_ == 0) {
            ::close(mapped[0]);
            ::close(release_[1]);
            char byte = 'M';
            for (const std::filesystem::path& file : files) {
                const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
                void* map = fd < 0 ? MAP_FAILED : ::mmap(nullptr, 1, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
                if (map == MAP_FAILED)
                    byte = 'F';
                if (fd >= 0)
                    ::close(fd);
            }
            if (::write(mapped[1], &byte, 1) == 1)
                (void)!::read(release_[0], &byte, 1);
            ::_exit(0);
        }
        ::close(mapped[1]);
        ::close(release_[0]);
        char byte = 0;
        const bool holds = ::read(mapped[0], &byte, 1) == 1 && byte == 'M';
        ::close(mapped[0]);
        if (!holds) {
            release();
            throw std::runtime_error("the child could not map its files");
        }
    }
    MappingHolder(const MappingHolder&) = delete;
    MappingHolder& operator=(const MappingHolder&) = delete;
    ~MappingHolder() { release(); }

private:
    void release()
    {
        if (child_ <= 0)
            return;
        (void)!::write(release_[1], "R", 1);
        ::close(release_[1]);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

    pid_t child_ = -1;
    int release_[2] = {-1, -1};
};

} // namespace verandel::test
