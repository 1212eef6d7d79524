#include "WorkRunner.hpp"

#include "OutcomeState.hpp"
#include "ProgressState.hpp"

#include <exception>
#include <utility>

namespace verandel {

WorkRunner::WorkRunner(Organizer organizer, OutcomeState* outcome, ProgressState* progress, QObject* parent)
    : QObject(parent)
    , organizer_(std::move(organizer))
    , outcome_(outcome)
    , progress_(progress)
{
}

bool WorkRunner::perform(const std::function<QFuture<void>()>& work, const std::function<void()>& afterwards, Banner banner)
{
    if (busy_)
        return false;
    setBusy(true);
    if (banner == Banner::cleared)
        outcome_->clear();
    // The unit of work starts from the event loop, never inside this call: a
    // continuation attached to an already finished call would otherwise run at
    // once, and the action would return idle.
    QMetaObject::invokeMethod(
        this,
        [this, work, afterwards] {
            work().then(this, [this, afterwards](QFuture<void> done) {
                try {
                    done.waitForFinished();
                } catch (const WorkFailure& failure) {
                    outcome_->showFailure(failure);
                } catch (const std::exception& error) {
                    outcome_->showFailure(WorkFailure::of(error));
                }
                progress_->finish();
                setBusy(false);
                if (afterwards)
                    afterwards();
            });
        },
        Qt::QueuedConnection);
    return true;
}

void WorkRunner::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged();
}

} // namespace verandel
