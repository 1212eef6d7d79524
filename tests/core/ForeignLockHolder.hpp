#pragma once

// Another process holding the journal lock, as a second copy of the program
// would: a child takes the lock through the core and keeps it until released.

#include "Journal.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace verandel::test {

class ForeignLockHolder {
public:
    // Returns once the child holds the lock; throws std::runtime_error when it
    // could not take it.
    explicit ForeignLockHolder(const std::filesystem::path& journal)
    {
        int locked[2];
        if (::pipe(locked) != 0 || ::pipe(release_) != 0)
            throw std::runtime_error("pipe failed");
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("fork failed");
        if (child_ == 0) {
            ::close(locked[0]);
            ::close(release_[1]);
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
        const bool holds = ::read(locked[0], &byte, 1) == 1;
        ::close(locked[0]);
        if (!holds) {
            release();
            throw std::runtime_error("the child did not take the journal lock");
        }
    }
    ForeignLockHolder(const ForeignLockHolder&) = delete;
    ForeignLockHolder& operator=(const ForeignLockHolder&) = delete;
    ~ForeignLockHolder() { release(); }

    // Lets the child go and waits for it. True when it held the lock, undisturbed,
    // until now.
    bool release()
    {
        if (child_ <= 0)
            return false;
        (void)!::write(release_[1], "R", 1);
        ::close(release_[1]);
        int status = -1;
        const bool reaped = ::waitpid(child_, &status, 0) == child_;
        child_ = -1;
        return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    int release_[2]{-1, -1};
    pid_t child_ = -1;
};

} // namespace verandel::test
