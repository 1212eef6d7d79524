#include "FolderWatch.hpp"

#include "Arguments.hpp"
#include "ProblemText.hpp"
#include "TerminalText.hpp"
#include "Watchable.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace verandel::CommandLine {

Q_LOGGING_CATEGORY(watchLog, "verandel.watch", QtInfoMsg)

namespace {

// What a person does to the top level. Opening and reading, and what the run
// itself does (it opens entries to check them and moves them out), raise none
// of these: IN_MOVED_FROM is not asked for.
constexpr uint32_t entryEvents = IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_ATTRIB;
constexpr uint32_t folderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;

// The hidden folder the scan makes and takes away again to ask a file system
// it does not know whether it can rename without replacing.
constexpr std::string_view renameProbe = ".verandel-rename-check-";

bool isOwn(std::string_view name)
{
    return name == Organizer::outputName || name.starts_with(renameProbe);
}

QString shownPath(const std::filesystem::path& path)
{
    return TerminalText::escaped(QFile::decodeName(path.c_str()));
}

} // namespace

std::optional<QString> unwatchable(const std::filesystem::path& folder)
{
    try {
        requireWatchable(folder);
    } catch (const ProblemError& refusal) {
        return TerminalText::escaped(ProblemText::shown(refusal));
    }
    return std::nullopt;
}

FolderWatch::FolderWatch(std::filesystem::path folder, std::chrono::milliseconds settle, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), settle_(settle)
{
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ < 0)
        throw Failure{QCoreApplication::translate("CommandLine", "无法监视 %1：%2")
                          .arg(shownPath(folder_), QString::fromLocal8Bit(std::strerror(errno)))};
    // Timers with Qt's default coarseness may fire early; a run before the
    // settle time would find the last arrivals too young and leave them.
    quiet_.setTimerType(Qt::PreciseTimer);
    quiet_.setSingleShot(true);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        ++wakeups_;
        qCDebug(watchLog, "woke: settled");
        emit settled();
    });
    watchFolder();
    if (folderWatch_ < 0 && parentWatch_ < 0) {
        ::close(inotify_);
        throw Failure{QCoreApplication::translate("CommandLine", "无法监视 %1：它和它所在的文件夹都不存在。").arg(shownPath(folder_))};
    }
    notifier_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &FolderWatch::readEvents);
}

FolderWatch::~FolderWatch()
{
    notifier_.reset();
    ::close(inotify_);
}

void FolderWatch::start()
{
    settleWithin(std::chrono::milliseconds(0));
}

void FolderWatch::settleWithin(std::chrono::milliseconds wait)
{
    if (quiet_.isActive() && std::chrono::milliseconds(quiet_.remainingTime()) <= wait)
        return;
    quiet_.start(std::min(wait, settle_));
}

void FolderWatch::changed()
{
    quiet_.start(settle_);
}

void FolderWatch::removeWatch(int& watch)
{
    if (watch >= 0)
        ::inotify_rm_watch(inotify_, watch);
    watch = -1;
}

void FolderWatch::watchFolder()
{
    removeWatch(folderWatch_);
    struct stat status{};
    if (::stat(folder_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        folderWatch_ = ::inotify_add_watch(inotify_, folder_.c_str(), entryEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK);
        if (folderWatch_ >= 0) {
            removeWatch(parentWatch_);
            const std::pair<dev_t, ino_t> now{status.st_dev, status.st_ino};
            if (watched_ && *watched_ != now)
                qCInfo(watchLog, "%s was replaced: everything is looked at again", folder_.c_str());
            watched_ = now;
            return;
        }
    }
    // Gone for now: the folder above tells when the name comes back. Watched
    // only meanwhile, as it may be as busy as a home folder.
    if (parentWatch_ < 0)
        parentWatch_ = ::inotify_add_watch(inotify_, folder_.parent_path().c_str(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
    qCInfo(watchLog, "%s is not there: waiting for it to come back", folder_.c_str());
    // It may have come back between the look and the watch.
    if (::stat(folder_.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        watchFolder();
}

void FolderWatch::readEvents()
{
    ++wakeups_;
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    std::size_t events = 0;
    bool pending = false;
    bool lookAgain = false;
    while (true) {
        const ssize_t length = ::read(inotify_, buffer.data(), buffer.size());
        if (length <= 0)
            break; // EAGAIN: all read
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
            at += ssize_t(sizeof(inotify_event) + event->len);
            ++events;
            const std::string_view name = event->len > 0 ? std::string_view(event->name) : std::string_view();
            if (event->mask & IN_Q_OVERFLOW) {
                // What changed is lost; the run after the settle scans it all.
                qCInfo(watchLog, "the kernel's queue of changes overflowed: everything is looked at again");
                pending = true;
            } else if (event->wd == folderWatch_ && (event->mask & folderGone)) {
                if (event->mask & IN_IGNORED)
                    folderWatch_ = -1; // the kernel took it away already
                lookAgain = true;
            } else if (event->wd == folderWatch_) {
                if (!name.empty() && !isOwn(name))
                    pending = true;
            } else if (event->wd == parentWatch_ && (event->mask & IN_IGNORED)) {
                parentWatch_ = -1; // the folder above went too
                lookAgain = true;
            } else if (event->wd == parentWatch_ && name == folder_.filename().native()) {
                lookAgain = true;
            }
        }
    }
    qCDebug(watchLog, "woke: %zu events", events);
    if (lookAgain) {
        watchFolder();
        if (folderWatch_ >= 0)
            pending = true;
        else if (parentWatch_ < 0)
            emit lost(QCoreApplication::translate("CommandLine", "无法监视 %1：它和它所在的文件夹都不存在了。").arg(shownPath(folder_)));
    }
    if (pending)
        changed();
}

} // namespace verandel::CommandLine
