#pragma once

// Another process holding the journal lock, as a second window or run would:
// a child takes the lock through the core's own call and keeps it until it
// is released or destroyed. The pipes close on exec, so that a program a test
// starts meanwhile cannot keep the child from hearing its release.

#include <QFile>
#include <QString>

#include <sys/types.h>

#include <filesystem>

namespace verandel::test {

class JournalLockHolder {
public:
    // Returns once the child holds the lock, or could not take it (locked()).
    explicit JournalLockHolder(const std::filesystem::path& journal);
    explicit JournalLockHolder(const QString& journal) : JournalLockHolder(std::filesystem::path(QFile::encodeName(journal).toStdString())) {}
    JournalLockHolder(const JournalLockHolder&) = delete;
    JournalLockHolder& operator=(const JournalLockHolder&) = delete;
    ~JournalLockHolder() { release(); }

    bool locked() const { return locked_; }

    // Lets the child go and waits for it. True when it held the lock, undisturbed,
    // until now.
    bool release();

private:
    int release_[2]{-1, -1};
    pid_t child_ = -1;
    bool locked_ = false;
};

} // namespace verandel::test
