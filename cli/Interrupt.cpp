/*
 * While a StopOnInterrupt is alive, turns SIGINT into a stop request for its WorkControl, which
 * the handler finds through an atomic pointer.
 */
#include "Interrupt.hpp"

#include <atomic>

namespace verandel::CommandLine {
namespace {

std::atomic<WorkControl*> interrupted{nullptr};
static_assert(std::atomic<WorkControl*>::is_always_lock_free);

void askStop(int)
{
    // Only atomics: nothing else is safe in a signal handler.
    if (WorkControl* control = interrupted.load())
        control->requestStop();
}

} // namespace

StopOnInterrupt::StopOnInterrupt(WorkControl& control)
{
    // Stored before the handler is installed, so that the first signal already finds the work to
    // stop.
    interrupted.store(&control);
    struct sigaction action{};
    action.sa_handler = askStop;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets a restartable system call the signal broke into go on instead of failing
    // with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, &previous_);
}

StopOnInterrupt::~StopOnInterrupt()
{
    sigaction(SIGINT, &previous_, nullptr);
    interrupted.store(nullptr);
}

} // namespace verandel::CommandLine
