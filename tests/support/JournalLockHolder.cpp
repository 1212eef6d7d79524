/*
 * Two pipes tie parent to child: one byte reports the lock taken, another ends the hold, and the
 * child's exit status becomes the result of release().
 */
#include "JournalLockHolder.hpp"

#include "Journal.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace verandel::test {

JournalLockHolder::JournalLockHolder(const std::filesystem::path& journal)
{
    int locked[2];
    if (::pipe2(locked, O_CLOEXEC) != 0 || ::pipe2(release_, O_CLOEXEC) != 0)
        return;
    child_ = ::fork();
    if (child_ < 0)
        return;
    if (child_ == 0) {
        ::close(locked[0]);
        ::close(release_[1]);
        // Stays 1 if taking the lock throws or the pipe closes without a release byte.
        int status = 1;
        try {
            journal::withJournalLock(journal, [&] {
                char byte = 'L';
                if (::write(locked[1], &byte, 1) == 1 && ::read(release_[0], &byte, 1) == 1)
                    status = 0;
            });
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(locked[1]);
    ::close(release_[0]);
    char byte = 0;
    // A child that fails exits and closes the last write end, so this read returns 0 rather than
    // blocking.
    locked_ = ::read(locked[0], &byte, 1) == 1;
    ::close(locked[0]);
    if (!locked_)
        release();
}

bool JournalLockHolder::release()
{
    if (child_ <= 0)
        return false;
    (void)!::write(release_[1], "R", 1);
    ::close(release_[1]);
    int status = -1;
    const bool reaped = ::waitpid(child_, &status, 0) == child_;
    // Makes a repeated call, such as the destructor's, return false at once.
    child_ = -1;
    return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace verandel::test
