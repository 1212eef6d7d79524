#pragma once

#include <utility>

namespace verandel::platform {

// Owns one open file descriptor and closes it exactly once. Move-only: a copy
// would close the same descriptor twice.
class FileDescriptor {
public:
    // Holds nothing.
    FileDescriptor() noexcept = default;
    // Takes over what open(), openat() and the like returned. A negative value
    // (the call failed) gives an empty owner and leaves errno as the call set it.
    explicit FileDescriptor(int fd) noexcept : fd_(fd < 0 ? -1 : fd) {}

    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor();

    explicit operator bool() const noexcept { return fd_ >= 0; }
    int get() const noexcept { return fd_; }

    // Hands the descriptor over without closing it and leaves this owner empty.
    int release() noexcept { return std::exchange(fd_, -1); }
    // Closes now and returns close()'s result: for a written file, that result
    // can be the first report of a failed write. Leaves this owner empty.
    int close() noexcept;

private:
    int fd_ = -1;
};

} // namespace verandel::platform
