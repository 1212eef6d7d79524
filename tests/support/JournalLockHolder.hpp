#pragma once

// A child process that holds the journal lock of a window or command-line test
// until it is released or destroyed.

#include <QDir>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class LockHolder {
public:
    explicit LockHolder(const QString& journal)
    {
        QDir().mkpath(journal);
        const QByteArray path = QFile::encodeName(journal + QStringLiteral("/write.lock"));
        int ready[2];
        // Close-on-exec: a program the test starts meanwhile must not keep the
        // release pipe open, or the child never sees it closed.
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release_, O_CLOEXEC) != 0)
            qFatal("pipe failed");
        pid_ = fork();
        if (pid_ == 0) {
            // The child must drop its copy of the release pipe's write end, or it never sees EOF.
            close(release_[1]);
            close(ready[0]);
            const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            char byte = fd >= 0 && flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!write(ready[1], &byte, 1);
            (void)!read(release_[0], &byte, 1);
            _exit(0);
        }
        close(ready[1]);
        close(release_[0]);
        char byte = 'n';
        (void)!read(ready[0], &byte, 1);
        close(ready[0]);
        locked_ = byte == 'y';
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { release(); }
    bool locked() const { return locked_; }

    // Lets the lock go: the child ends, and with it its lock.
    void release()
    {
        if (pid_ <= 0)
            return;
        close(release_[1]);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_[2] = {-1, -1};
    bool locked_ = false;
};
