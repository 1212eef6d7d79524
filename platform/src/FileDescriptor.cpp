#include <verandel/platform/FileDescriptor.hpp>

#include <unistd.h>

namespace verandel::platform {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

FileDescriptor::~FileDescriptor()
{
    close();
}

int FileDescriptor::close() noexcept
{
    if (fd_ < 0)
        return 0;
    // No retry on EINTR: Linux has released the descriptor either way.
    return ::close(release());
}

} // namespace verandel::platform
