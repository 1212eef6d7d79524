#include <verandel/platform/ReadLease.hpp>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>

namespace verandel::platform {

ReadLease ReadLease::take(const FileDescriptor& folder, const std::string& name, uint64_t inode)
{
    return take(folder.get(), name.c_str(), inode);
}

ReadLease ReadLease::take(int folder, const char* name, uint64_t inode)
{
    FileDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file)
        return ReadLease({}, Outcome::unknown);
    struct stat status{};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_ino != inode)
        return ReadLease({}, Outcome::unknown);
    // Should a writer open the file in the moment the lease is held, the kernel
    // tells the holder by a signal, SIGIO unless set: that one would end the
    // process. SIGURG is ignored unless someone asks for it.
    ::fcntl(file.get(), F_SETSIG, SIGURG);
    if (::fcntl(file.get(), F_SETLEASE, F_RDLCK) == 0)
        return ReadLease(std::move(file), Outcome::held);
    // EAGAIN: some process has it open for writing (or mapped for writing).
    // Anything else (EINVAL, EACCES): this file system or this user cannot lease.
    return ReadLease({}, errno == EAGAIN ? Outcome::beingWritten : Outcome::unknown);
}

void ReadLease::release() noexcept
{
    // Closing the descriptor ends the lease: no F_UNLCK of its own.
    file_ = FileDescriptor();
}

ReadLease& ReadLease::operator=(ReadLease&& other) noexcept
{
    if (this != &other) {
        release();
        file_ = std::move(other.file_);
        outcome_ = other.outcome_;
    }
    return *this;
}

ReadLease::~ReadLease()
{
    release();
}

} // namespace verandel::platform
