// The actions of FindState: the find and the putting back of some entries,
// each one unit of work of the runner.

#include "FindState.hpp"
#include "OutcomeState.hpp"
#include "ProgressState.hpp"
#include "Wording.hpp"
#include "WorkRunner.hpp"

#include <QPointer>

namespace verandel {

void FindState::search()
{
    pause_.stop();
    const QString query = query_;
    if (query.trimmed().isEmpty()) {
        findWanted_ = false;
        clearFound();
        updateSearching();
        return;
    }
    if (control_ || runner_->busy()) {
        // The find that runs gives way at its next file; this one runs once
        // the runner is free.
        if (control_)
            control_->requestStop();
        findWanted_ = true;
        updateSearching();
        return;
    }
    findWanted_ = false;
    const std::shared_ptr<WorkControl> control = std::make_shared<WorkControl>();
    control_ = control;
    updateSearching();
    const NamePatterns patterns = patternsOf(query);
    // The banner stays: it tells of the last undo, not of the typing.
    runner_->perform(
        [=, this] {
            return runner_->background()
                .run("find", [organizer = runner_->organizer(), patterns, control] {
                    return findEntries(organizer, patterns, control.get());
                })
                .then(this, [this, query](FoundEntries found) {
                    // A find that gave way shows nothing: the next one will.
                    if (!found.stopped && query == query_)
                        setFound(query, std::move(found));
                });
        },
        [self = QPointer<FindState>(this)] {
            // The runner may outlive the find (a window part made alone).
            if (!self)
                return;
            self->control_.reset();
            // What waits goes at once, before other work can take the runner.
            self->runWaiting();
            self->updateSearching();
        },
        WorkRunner::Banner::kept);
}

void FindState::confirmRestore()
{
    if (pending_.empty())
        return;
    const Entries entries = pending_;
    if (control_ || runner_->busy()) {
        // A find gives way to the undo; other work is let finish first.
        if (control_)
            control_->requestStop();
        waitingRestore_ = entries;
        return;
    }
    restore(entries);
}

void FindState::runWaiting()
{
    if (runner_->busy())
        return;
    if (waitingRestore_) {
        const Entries entries = std::move(*waitingRestore_);
        waitingRestore_.reset();
        restore(entries);
    } else if (findWanted_) {
        search();
    }
}

void FindState::restore(const Entries& entries)
{
    if (runner_->busy() || entries.empty())
        return;
    QStringList batches;
    for (const auto& batch : entries)
        batches << QString::fromStdString(batch.first.text());
    runner_->perform([=, this] {
        const std::shared_ptr<WorkControl> control = runner_->progress()->begin(Wording::Outcome::restored);
        return runner_->background()
            .run("restoreEntries",
                 [organizer = runner_->organizer(), entries, control] {
                     // One undo of the chosen entries, however many batches they are of.
                     ControlledResult all;
                     for (const auto& [id, names] : entries) {
                         if (control->stopRequested()) {
                             all.stopped = true;
                             break;
                         }
                         ControlledResult one = restoreEntries(organizer, id, names, EmptiedFolders::remove, control.get());
                         all.result.moved += one.result.moved;
                         all.result.issues.insert(all.result.issues.end(), one.result.issues.begin(),
                                                  one.result.issues.end());
                         if (one.stopped) {
                             all.stopped = true;
                             break;
                         }
                     }
                     return all;
                 })
            .then(this,
                  [this, batches](const ControlledResult& controlled) {
                      runner_->progress()->finish();
                      runner_->outcome()->show(controlled.result, Wording::Outcome::restored, controlled.stopped);
                      emit restored();
                      // The matches are found again once the runner is free.
                      findWanted_ = !query_.trimmed().isEmpty();
                      updateSearching();
                      return afterRestore_ ? afterRestore_(batches) : finishedWork();
                  })
            .unwrap();
    }, [self = QPointer<FindState>(this)] {
        if (self)
            self->runWaiting();
    });
}

} // namespace verandel
