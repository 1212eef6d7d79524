/*
 * Puts test hooks in front of five libc calls and then issues the raw system call. The hooks share
 * the globals in the unnamed namespace: call counts and kill points indexed by Call, the name to
 * remove, and the state of the lock watch. flock and close work as a pair: a successful exclusive
 * lock creates the marker and stores its descriptor, and closing that descriptor removes the
 * marker again.
 */
#include "Hooks.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

namespace verandel::reliability::hooks {
namespace {

int calls[2] = {0, 0};
int killAt[2] = {0, 0};

std::string markerPath;
std::string removedName;
int lockDescriptor = -1;
int overlaps = 0;

void beforeCall(Call call)
{
    const int index = static_cast<int>(call);
    ++calls[index];
    // The counter is raised first, so a kill point of 2 lets one call through and strikes before
    // the second reaches the kernel. Counts are not reset on arming, so `nth` must exceed the
    // current count.
    if (killAt[index] != 0 && calls[index] == killAt[index])
        ::kill(::getpid(), SIGKILL);
}

} // namespace

void killBefore(Call call, int nth)
{
    killAt[static_cast<int>(call)] = nth;
}

int count(Call call)
{
    return calls[static_cast<int>(call)];
}

void removeBeforeStatus(const std::string& name)
{
    removedName = name;
}

void watchLock(const std::filesystem::path& marker)
{
    markerPath = marker.string();
}

int lockOverlaps()
{
    return overlaps;
}

} // namespace verandel::reliability::hooks

using namespace verandel::reliability;

// The kernel calls themselves, so that no libc wrapper (or sanitizer interceptor)
// is needed underneath.
extern "C" int renameat2(int oldFolder, const char* oldName, int newFolder, const char* newName,
                         unsigned int flags) noexcept
{
    hooks::beforeCall(hooks::Call::move);
    return static_cast<int>(::syscall(SYS_renameat2, oldFolder, oldName, newFolder, newName, flags));
}

extern "C" int renameat(int oldFolder, const char* oldName, int newFolder, const char* newName) noexcept
{
    hooks::beforeCall(hooks::Call::journalReplace);
    return static_cast<int>(::syscall(SYS_renameat2, oldFolder, oldName, newFolder, newName, 0));
}

extern "C" int statx(int folder, const char* name, int flags, unsigned int mask, struct statx* status) noexcept
{
    if (!hooks::removedName.empty() && hooks::removedName == name) {
        // Cleared before the removal, so it happens once and later reads of the same name are
        // untouched.
        hooks::removedName.clear();
        ::syscall(SYS_unlinkat, folder, name, 0);
    }
    return static_cast<int>(::syscall(SYS_statx, folder, name, flags, mask, status));
}

extern "C" int flock(int fd, int operation) noexcept
{
    const int result = static_cast<int>(::syscall(SYS_flock, fd, operation));
    if (result == 0 && (operation & LOCK_EX) && !hooks::markerPath.empty()) {
        // Creating the marker can change errno, so the value flock left is put back for the
        // caller.
        const int error = errno;
        const int marker = static_cast<int>(
            ::syscall(SYS_openat, AT_FDCWD, hooks::markerPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (marker < 0)
            ++hooks::overlaps;
        else
            ::syscall(SYS_close, marker);
        hooks::lockDescriptor = fd;
        errno = error;
    }
    return result;
}

extern "C" int close(int fd)
{
    // The test for fd >= 0 keeps close(-1) from matching the -1 that means no lock is watched.
    if (fd == hooks::lockDescriptor && fd >= 0) {
        hooks::lockDescriptor = -1;
        // Removed while the lock is still held, so the next holder never sees it.
        ::syscall(SYS_unlinkat, AT_FDCWD, hooks::markerPath.c_str(), 0);
    }
    return static_cast<int>(::syscall(SYS_close, fd));
}
