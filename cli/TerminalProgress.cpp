/*
 * Draws one progress line on standard error from a callback hooked into the shared WorkControl.
 * The constructor installs the callback only when someone can watch, told() drops calls that come
 * too early or too soon, and the destructor clears the line. The callback captures this object, so
 * the work must not report after it is gone.
 */
#include "TerminalProgress.hpp"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace verandel::CommandLine {
namespace {

// Shown once the work has run this long; then as often as this.
constexpr std::chrono::milliseconds showAfter{500};
constexpr std::chrono::milliseconds showEvery{100};

// Back to the line's start, and the rest of the line cleared.
constexpr char rewrite[] = "\r\033[K";

} // namespace

TerminalProgress::TerminalProgress(WorkControl& control, Wording::Outcome outcome, bool quiet)
    : control_(control), outcome_(outcome), watched_(!quiet && terminalWatches())
{
    if (!watched_)
        return;
    control.progress = [this](std::size_t done, std::size_t total) { told(done, total); };
}

TerminalProgress::~TerminalProgress()
{
    if (!shown_ && !(watched_ && control_.stopRequested()))
        return;
    std::fputs(rewrite, stderr);
    std::fflush(stderr);
}

bool TerminalProgress::terminalWatches()
{
    const char* term = std::getenv("TERM");
    return ::isatty(STDERR_FILENO) == 1 && !(term != nullptr && std::strcmp(term, "dumb") == 0);
}

void TerminalProgress::told(std::size_t done, std::size_t total)
{
    const Clock::time_point now = Clock::now();
    // The first draw skips the interval test, as lastShown_ holds no real time yet. Calls at 520,
    // 580 and 620 ms draw, drop and draw.
    if (now - started_ < showAfter || (shown_ && now - lastShown_ < showEvery) || done >= total)
        return;
    lastShown_ = now;
    shown_ = true;
    const QByteArray text = Wording::progressText(outcome_, qint64(done), qint64(total)).toUtf8();
    std::fputs(rewrite, stderr);
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
    std::fflush(stderr);
}

} // namespace verandel::CommandLine
