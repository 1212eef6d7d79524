#pragma once

// The top level of one folder watched with inotify, told once nothing has
// changed in it for a settle time. Only what a person does counts: an entry
// created, written and closed, moved in, deleted or touched; the output
// folder's own comings and goings, and what happens inside any sub-folder, do
// not. While nothing is pending the process sleeps in the kernel: no timer
// runs, nothing is polled. When the kernel's queue overflowed, or the folder
// itself was moved away, deleted or replaced, what changed is not known, and
// the next settle asks for a scan of everything (every run scans the whole top
// level anyway).

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QTimer>

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace verandel::CommandLine {

// What a watch does and why ("verandel.watch" in QT_LOGGING_RULES): each
// wake-up from the kernel at debug level, each run and rescan as info.
Q_DECLARE_LOGGING_CATEGORY(watchLog)

// Why `folder` cannot be watched, in the user's language: on a network file
// system inotify hears only what this computer does there, never what others
// do, so a watch would look as if it worked and miss most of what arrives.
// Nothing where it can be watched (or cannot be looked at: the watch says why).
std::optional<QString> unwatchable(const std::filesystem::path& folder);

class FolderWatch : public QObject {
    Q_OBJECT

public:
    // Throws Failure when inotify cannot be had, or neither the folder nor
    // the folder above it is there to be watched.
    FolderWatch(std::filesystem::path folder, std::chrono::milliseconds settle, QObject* parent = nullptr);
    ~FolderWatch() override;

    // Asks for a run as soon as the event loop runs: what is there at the
    // start has settled or is told to wait by the run itself.
    void start();
    // The next settled() once `wait` has passed with nothing changed (at the
    // soonest), as for an entry the run found changed too recently; a change
    // before then waits the whole settle time again.
    void settleWithin(std::chrono::milliseconds wait);

    // How often the process came back from the kernel for this watch: each
    // read of events and each settle. The tests' and the benchmark's measure
    // of a watch that sleeps.
    std::uint64_t wakeups() const { return wakeups_; }

signals:
    void settled();
    // The folder cannot be watched any more (its parent is gone as well).
    void lost(const QString& why);

private:
    void readEvents();
    void changed();
    // Watches the folder, or, while it is not there, the folder above it for
    // the folder's name to come back.
    void watchFolder();
    void removeWatch(int& watch);

    std::filesystem::path folder_;
    std::chrono::milliseconds settle_;
    int inotify_ = -1;
    int folderWatch_ = -1;
    int parentWatch_ = -1;
    std::optional<std::pair<dev_t, ino_t>> watched_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer quiet_;
    std::uint64_t wakeups_ = 0;
};

} // namespace verandel::CommandLine
