/*
 * Keeps the folder on view, the last listing of schedules and the one change waiting to be carried
 * out. request() and requestRemoval() fill that change, runWork() takes it with takeChange(), and
 * the new listing comes back through setListing(). Until then shown_ and propose_ hold what the
 * person chose, and the getters look there before they look in the listing. showListing() rebuilds
 * the rows from the listing and tells the window.
 */
#include "ScheduleState.hpp"

#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "ScheduleText.hpp"
#include "Wording.hpp"
#include "WorkRunner.hpp"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <utility>

namespace verandel {
namespace {

constexpr auto day = std::chrono::hours(24);
// A watch's settle time as the window sets it: whole minutes, a week at most.
constexpr int longestSettleMinutes = 7 * 24 * 60;

QString pathText(const std::filesystem::path& path)
{
    return QFile::decodeName(path.c_str());
}

// A schedule's age limit in whole days, at least one: what the window sets.
int daysOf(std::chrono::seconds olderThan)
{
    // Rounds up, so a limit is never shown shorter than it is: 90,000 seconds (25 hours) give
    // (90,000 + 86,399) / 86,400 = 2 days. Zero seconds give 0 here and become 1 below.
    const auto days = (olderThan.count() + std::chrono::seconds(day).count() - 1) / std::chrono::seconds(day).count();
    return static_cast<int>(std::max<long long>(1, days));
}

} // namespace

ScheduleState::ScheduleState(WorkRunner* runner, QObject* parent)
    : QObject(parent)
    , runner_(runner)
    , program_(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString())
{
    // What waited for other work goes once that is over, after what its end
    // sets going at once.
    connect(runner_, &WorkRunner::busyChanged, this, [this] {
        // Other work may start before the queued call arrives; runWork() checks for that again and
        // leaves the change waiting.
        if (!runner_->busy())
            QMetaObject::invokeMethod(this, &ScheduleState::runWork, Qt::QueuedConnection);
    });
}

QString ScheduleState::unavailableText() const
{
    return ProblemText::shown(Problem{ProblemCode::userManagerMissing}, {});
}

void ScheduleState::setWorking(bool working)
{
    if (working_ == working)
        return;
    working_ = working;
    emit workingChanged();
}

QStringList ScheduleState::choices() const
{
    return {QCoreApplication::translate("ScheduleState", "关闭"), ScheduleText::frequencyTitle(ScheduleFrequency::daily),
            ScheduleText::frequencyTitle(ScheduleFrequency::weekly), ScheduleText::frequencyTitle(ScheduleFrequency::whenSettled)};
}

// The pointer leads into listing_, so it must not be kept past the next setListing(). The folder
// on view goes through scheduledFolder() first, to be compared in the form the schedules carry.
const std::pair<ScheduledFolder, LastRun>* ScheduleState::scheduleOfFolder() const
{
    const auto& all = listing_.folders;
    const std::filesystem::path folder = scheduledFolder(folder_);
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& one) { return one.first.schedule.folder == folder; });
    return found == all.end() ? nullptr : &*found;
}

int ScheduleState::choice() const
{
    if (shown_)
        return shown_->first;
    const auto* scheduled = scheduleOfFolder();
    if (scheduled == nullptr)
        return Off;
    switch (scheduled->first.schedule.frequency) {
    case ScheduleFrequency::daily: break;
    case ScheduleFrequency::weekly: return Weekly;
    case ScheduleFrequency::whenSettled: return WhenSettled;
    }
    return Daily;
}

int ScheduleState::olderThanDays() const
{
    // The number in shown_ is minutes for WhenSettled and days for the other choices, so this
    // getter and settleMinutes() each take only their own kind. Otherwise the listed schedule
    // answers, and then the last amount asked for.
    if (shown_ && shown_->first != WhenSettled)
        return shown_->second;
    const auto* scheduled = scheduleOfFolder();
    return scheduled != nullptr && scheduled->first.schedule.frequency != ScheduleFrequency::whenSettled
        ? daysOf(scheduled->first.schedule.olderThan)
        : days_;
}

int ScheduleState::settleMinutes() const
{
    if (shown_ && shown_->first == WhenSettled)
        return shown_->second;
    const auto* scheduled = scheduleOfFolder();
    if (scheduled == nullptr || scheduled->first.schedule.frequency != ScheduleFrequency::whenSettled)
        return minutes_;
    const auto seconds = scheduled->first.schedule.settle.count();
    // Rounds up to whole minutes: 90 seconds give (90 + 59) / 60 = 2. The clamp keeps a schedule
    // with a longer or a zero settle time within what the window can set.
    return static_cast<int>(std::clamp<long long>((seconds + 59) / 60, 1, longestSettleMinutes));
}

QString ScheduleState::settleText() const
{
    return QCoreApplication::translate("ScheduleState", "新项目静置 %1后整理")
        .arg(ScheduleText::spanText(std::chrono::minutes(settleMinutes())));
}

bool ScheduleState::propose() const
{
    if (propose_)
        return *propose_;
    const auto* scheduled = scheduleOfFolder();
    return scheduled != nullptr && scheduled->first.schedule.frequency == ScheduleFrequency::whenSettled
           && scheduled->first.schedule.propose;
}

void ScheduleState::setPropose(bool propose)
{
    // An unset propose_ equals neither true nor false, so the first call is stored even when it
    // repeats what the schedule says. The value enters a schedule when request() next builds one
    // for WhenSettled.
    if (propose_ == propose)
        return;
    propose_ = propose;
    emit folderChanged();
}

QString ScheduleState::ageText() const
{
    return ScheduleText::ageText(std::chrono::duration_cast<std::chrono::seconds>(day * olderThanDays()));
}

QString ScheduleState::folderText() const
{
    return Formatting::abbreviatingWithTilde(pathText(folder_));
}

QString ScheduleState::viewSettingsText() const
{
    //: The rule and the folders toggle a schedule takes from the preview.
    return QCoreApplication::translate("ScheduleState", "%1，%2").arg(Wording::ruleTitle(rule_), ScheduleText::foldersText(includeFolders_));
}

void ScheduleState::setFolder(std::filesystem::path folder)
{
    if (folder_ == folder)
        return;
    folder_ = std::move(folder);
    // The toggle was set for the folder just left; the new one starts from its own schedule.
    propose_.reset();
    // The schedules' "onView" changes with it.
    showListing();
}

void ScheduleState::setViewSettings(FolderRule rule, bool includeFolders)
{
    if (rule_ == rule && includeFolders_ == includeFolders)
        return;
    // Kept for the next schedule request() builds; those already listed stay as they are.
    rule_ = rule;
    includeFolders_ = includeFolders;
    emit folderChanged();
}

bool ScheduleState::request(Choice choice, int amount)
{
    // The amount is minutes here and days below, and is brought into range instead of refused: 0
    // becomes 1 in both, and 20,000 minutes become 10,080.
    if (choice == WhenSettled)
        minutes_ = std::clamp(amount, 1, longestSettleMinutes);
    else
        days_ = std::max(1, amount);
    // Off with no schedule listed and no change waiting leaves nothing to remove. If a change does
    // wait, the removal must go on and take its place, or the schedule would still be added.
    if (choice == Off && scheduleOfFolder() == nullptr && !change_) {
        shown_.reset();
        emit folderChanged();
        return false;
    }
    shown_ = std::pair(choice, choice == WhenSettled ? minutes_ : days_);
    // For Off, `wanted` stays empty, which scheduleListing() carries out as the removal of the
    // folder's schedule.
    Change change{folder_, std::nullopt};
    if (choice == WhenSettled) {
        const auto settle = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::minutes(minutes_));
        change.wanted = Schedule{folder_, ScheduleFrequency::whenSettled, rule_, includeFolders_, settle, settle, propose()};
    } else if (choice != Off) {
        change.wanted = Schedule{folder_, choice == Weekly ? ScheduleFrequency::weekly : ScheduleFrequency::daily, rule_,
                                 includeFolders_, std::chrono::duration_cast<std::chrono::seconds>(day * days_)};
    }
    // There is one slot: when Daily and then Weekly are chosen while other work runs, only Weekly
    // is carried out.
    change_ = std::move(change);
    emit folderChanged();
    return true;
}

void ScheduleState::requestRemoval(const std::filesystem::path& folder)
{
    // The removed folder can be any in the list. If it is the one on view, its choice turns to Off
    // at once, with the days shown so far.
    if (scheduledFolder(folder) == scheduledFolder(folder_))
        shown_ = std::pair(Off, olderThanDays());
    change_ = Change{folder, std::nullopt};
    emit folderChanged();
}

std::optional<ScheduleState::Change> ScheduleState::takeChange()
{
    // The exchange empties the slot; a plain move would leave the optional set, holding a
    // moved-from change.
    return std::exchange(change_, std::nullopt);
}

void ScheduleState::setListing(Listing listing)
{
    listing_ = std::move(listing);
    // A listing that holds only a failure counts as loaded too.
    if (!loaded_) {
        loaded_ = true;
        emit loadedChanged();
    }
    // Once no change waits, the folder on view shows what its units say.
    if (!change_ && !working_) {
        // runWork() clears working_ before it calls here, which lets this be reached. If another
        // change came in meanwhile, the person's choice stays on show over the older listing.
        shown_.reset();
        propose_.reset();
    }
    showListing();
}

void ScheduleState::showListing()
{
    const std::filesystem::path onView = scheduledFolder(folder_);
    schedules_.clear();
    for (const auto& [folder, run] : listing_.folders) {
        schedules_.append(QVariantMap{
            {QStringLiteral("folder"), pathText(folder.schedule.folder)},
            {QStringLiteral("folderText"), Formatting::abbreviatingWithTilde(pathText(folder.schedule.folder))},
            {QStringLiteral("settingsText"), folder.changedByHand ? ScheduleText::settingsText(folder.schedule) + QLatin1Char('\n')
                                                                      + ScheduleText::changedByHandText()
                                                                : ScheduleText::settingsText(folder.schedule)},
            {QStringLiteral("nextRunText"), ScheduleText::nextRunText(folder)},
            {QStringLiteral("lastRunText"), ScheduleText::lastRunText(run)},
            {QStringLiteral("batch"), run.batch ? QString::fromStdString(run.batch->id.text()) : QString()},
            {QStringLiteral("onView"), folder.schedule.folder == onView},
        });
    }
    emit changed();
    // The choice, the amounts and the propose toggle are looked up in the listing, so they may
    // have changed along with the rows.
    emit folderChanged();
}

} // namespace verandel
