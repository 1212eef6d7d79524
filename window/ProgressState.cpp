/*
 * Carries the count of a running work from its worker thread to the properties the window reads.
 * begin() hands out a control whose callback stores the count in atomics, and two timers read it
 * back: one fires once after the delay, shows the progress and starts the other, which refreshes
 * every 100 ms. finish() stops both and hides the progress; begin() calls it first, so one work is
 * followed at a time.
 */
#include "ProgressState.hpp"

#include <QCoreApplication>

#include <atomic>

namespace verandel {

// Owned by this object and the handed-out control together, so the callback's atomics live on
// after finish() lets go.
struct ProgressState::Running {
    WorkControl control;
    std::atomic<std::size_t> done{0};
    std::atomic<std::size_t> total{0};
};

ProgressState::ProgressState(QObject* parent, std::chrono::milliseconds showAfter) : QObject(parent)
{
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(showAfter);
    updateTimer_.setInterval(100);
    connect(&showTimer_, &QTimer::timeout, this, [this] {
        // Reads the count first, so the text is current when it appears.
        update();
        setShown(true);
        updateTimer_.start();
    });
    connect(&updateTimer_, &QTimer::timeout, this, &ProgressState::update);
}

double ProgressState::fraction() const
{
    return total_ == 0 ? 0.0 : double(done_) / double(total_);
}

QString ProgressState::stopLabel() const
{
    return QCoreApplication::translate("ProgressState", "停止");
}

std::shared_ptr<WorkControl> ProgressState::begin(Wording::Outcome outcome)
{
    finish();
    outcome_ = outcome;
    running_ = std::make_shared<Running>();
    // A plain pointer: a shared one, kept in Running's own control, would hold Running alive for
    // good.
    Running* running = running_.get();
    running->control.progress = [running](std::size_t done, std::size_t total) {
        running->done.store(done, std::memory_order_relaxed);
        running->total.store(total, std::memory_order_relaxed);
    };
    showTimer_.start();
    // The work holds the control as long as it runs, whatever happens here.
    return std::shared_ptr<WorkControl>(running_, &running_->control);
}

void ProgressState::finish()
{
    showTimer_.stop();
    updateTimer_.stop();
    running_.reset();
    setShown(false);
    setStopping(false);
}

void ProgressState::stop()
{
    if (!running_)
        return;
    running_->control.requestStop();
    setStopping(true);
}

void ProgressState::update()
{
    if (!running_)
        return;
    const std::size_t done = running_->done.load(std::memory_order_relaxed);
    const std::size_t total = running_->total.load(std::memory_order_relaxed);
    const QString text = Wording::progressText(outcome_, qint64(done), qint64(total));
    if (text == text_ && done == done_ && total == total_)
        return;
    done_ = done;
    total_ = total;
    text_ = text;
    emit textChanged();
}

void ProgressState::setShown(bool shown)
{
    if (shown_ == shown)
        return;
    shown_ = shown;
    emit shownChanged();
}

void ProgressState::setStopping(bool stopping)
{
    if (stopping_ == stopping)
        return;
    stopping_ = stopping;
    emit stoppingChanged();
}

} // namespace verandel
