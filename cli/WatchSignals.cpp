#include "WatchSignals.hpp"

#include "Arguments.hpp"

#include <QCoreApplication>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace verandel::CommandLine {

namespace {

// The work a signal asks to stop, and the pipe that wakes the event loop.
std::atomic<WorkControl*> stopping{nullptr};
static_assert(std::atomic<WorkControl*>::is_always_lock_free);
int stopPipe[2] = {-1, -1};

void askStop(int)
{
    // Only what is safe in a signal handler: an atomic store and a write.
    if (WorkControl* control = stopping.load())
        control->requestStop();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
}

} // namespace

StopOnSignals::StopOnSignals(WorkControl& control)
{
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw Failure{QCoreApplication::translate("CommandLine", "无法开始监视：%1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    stopping.store(&control);
    struct sigaction action{};
    action.sa_handler = askStop;
    sigemptyset(&action.sa_mask);
    // A second signal, the handler gone, ends the process as usual.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, &previousInterrupt_);
    sigaction(SIGTERM, &action, &previousTerminate_);
    notifier_ = std::make_unique<QSocketNotifier>(stopPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
}

StopOnSignals::~StopOnSignals()
{
    notifier_.reset();
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    sigaction(SIGTERM, &previousTerminate_, nullptr);
    stopping.store(nullptr);
    ::close(stopPipe[0]);
    ::close(stopPipe[1]);
}

} // namespace verandel::CommandLine
