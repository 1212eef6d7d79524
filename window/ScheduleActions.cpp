// The schedule actions of VerandelView. The user manager and the unit files
// are reached on the thread pool, one piece of work at a time; a change the
// person makes meanwhile waits in the schedule state and goes next, so the
// last choice is the one that stays. This work runs beside the view's other
// work: it touches neither the plan nor the journal's lock.

#include "VerandelView.hpp"

#include "Folders.hpp"
#include "UnitFiles.hpp"

#include <QCoreApplication>
#include <QFile>

namespace verandel {
namespace {

// The schedules with what each last run did, after `change` when there is one.
ScheduleState::Listing scheduleListing(const Organizer& organizer, const std::filesystem::path& program,
                                       const std::optional<ScheduleState::Change>& change)
{
    const Scheduler scheduler(UserManager::onSessionBus(), UnitFiles::folder(), program);
    ScheduleState::Listing listing;
    if (change) {
        try {
            if (change->wanted)
                scheduler.add(*change->wanted);
            else
                scheduler.remove(change->folder);
        } catch (const std::exception& error) {
            listing.failure = WorkFailure::of(error).message();
        }
    }
    const Schedules schedules = scheduler.list();
    listing.managerAnswers = schedules.managerAnswers;
    std::vector<MoveBatch> batches;
    if (!schedules.folders.empty()) {
        // Without the journal, a last run's batch is not known; the schedules still are.
        try {
            batches = organizer.readableHistory().batches;
        } catch (const std::exception&) {
        }
    }
    for (const ScheduledFolder& folder : schedules.folders)
        listing.folders.emplace_back(folder, lastRun(folder, batches));
    return listing;
}

} // namespace

void VerandelView::loadSchedules()
{
    scheduleReloadWanted_ = true;
    runScheduleWork();
}

void VerandelView::setSchedule(int choice, int days)
{
    if (choice < ScheduleState::Off || choice > ScheduleState::WhenSettled)
        return;
    if (schedule_->request(static_cast<ScheduleState::Choice>(choice), days))
        runScheduleWork();
}

void VerandelView::removeSchedule(const QString& folder)
{
    schedule_->requestRemoval(QFile::encodeName(folder).toStdString());
    runScheduleWork();
}

void VerandelView::runScheduleWork()
{
    if (schedule_->working() || (!schedule_->hasChange() && !scheduleReloadWanted_))
        return;
    scheduleReloadWanted_ = false;
    schedule_->setWorking(true);
    background_
        .run("schedule",
             [organizer = organizer_, program = program_, change = schedule_->takeChange()] {
                 return scheduleListing(organizer, program, change);
             })
        .then(this, [this](QFuture<ScheduleState::Listing> done) {
            schedule_->setWorking(false);
            try {
                schedule_->setListing(done.takeResult());
            } catch (const WorkFailure& failure) {
                ScheduleState::Listing unknown;
                unknown.failure = failure.message();
                schedule_->setListing(std::move(unknown));
            }
            runScheduleWork();
        });
}

} // namespace verandel
