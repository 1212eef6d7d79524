// The actions of ScheduleState. The user manager and the unit files are
// reached in units of work of the window's one runner; a change the person
// makes while other work runs waits in the state and goes next, so the last
// choice is the one that stays. Its outcome is told in the sheet: the banner
// stays as it was.

#include "ScheduleState.hpp"

#include "Background.hpp"
#include "UnitFiles.hpp"
#include "WindowLog.hpp"
#include "WorkRunner.hpp"

#include <verandel/BatchProgress.hpp>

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
        // A last run needs its batch's folder, time and outcome, not its
        // entries: the batches are listed from their summaries, none looked up.
        try {
            for (BatchSummary& summary : quickHistorySummary(organizer).summary.batches) {
                MoveBatch batch;
                batch.id = summary.id;
                batch.createdAt = summary.createdAt;
                batch.root = std::move(summary.root);
                batch.identity = summary.identity;
                batch.moved = summary.moved;
                batch.isRestored = summary.isRestored;
                batches.push_back(std::move(batch));
            }
        } catch (const std::exception& error) {
            qCWarning(windowLog, "the schedules are listed without their last runs: %s", error.what());
        }
    }
    for (const ScheduledFolder& folder : schedules.folders)
        listing.folders.emplace_back(folder, lastRun(folder, batches));
    return listing;
}

} // namespace

void ScheduleState::load()
{
    reloadWanted_ = true;
    runWork();
}

void ScheduleState::choose(int choice, int amount)
{
    if (choice < Off || choice > WhenSettled)
        return;
    if (request(static_cast<Choice>(choice), amount))
        runWork();
}

void ScheduleState::remove(const QString& folder)
{
    requestRemoval(QFile::encodeName(folder).toStdString());
    runWork();
}

void ScheduleState::runWork()
{
    if (working_ || runner_->busy() || (!hasChange() && !reloadWanted_))
        return;
    reloadWanted_ = false;
    setWorking(true);
    runner_->perform(
        [this, change = takeChange()] {
            return runner_->background()
                .run("schedule",
                     [organizer = runner_->organizer(), program = program_, change] {
                         return scheduleListing(organizer, program, change);
                     })
                .then(this, [this](QFuture<Listing> done) {
                    setWorking(false);
                    try {
                        setListing(done.takeResult());
                    } catch (const WorkFailure& failure) {
                        Listing unknown;
                        unknown.failure = failure.message();
                        setListing(std::move(unknown));
                    }
                });
        },
        {}, WorkRunner::Banner::kept);
}

} // namespace verandel
