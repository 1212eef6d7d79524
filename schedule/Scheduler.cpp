/*
 * Keeps folder schedules as systemd user units: a timer with its service, or for a watch a service
 * alone. The unit folder is the only record, read anew by each query, and the user manager adds
 * the times. A change first makes its checks and reads the old unit texts, then writes or deletes
 * files and tells the manager. If a step of the change throws, the old texts go back, the manager
 * is brought back in line, and the first error is thrown on.
 */
#include "Scheduler.hpp"

#include "ScheduleLog.hpp"

#include "UnitText.hpp"
#include "Watchable.hpp"

#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace verandel {
namespace {

// The unit files of one folder as they were before a change, to put back.
struct UnitPair {
    // No value means the file was not there, which putBack answers by deleting whatever is there
    // now.
    std::optional<std::string> service;
    std::optional<std::string> timer;
};

std::optional<std::string> readIfThere(const std::filesystem::path& folder, const std::string& name)
{
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as there and goes on to
    // the read instead of passing for a free name.
    if (!std::filesystem::exists(std::filesystem::symlink_status(folder / name, error)))
        return std::nullopt;
    return platform::readRegularFile(platform::openFolder(folder), name, folder / name);
}

void removeFile(const std::filesystem::path& file)
{
    // A file already gone counts as removed, so putBack can run for a file that the failed change
    // never got to write.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        throw PlatformError::systemError(ProblemStep::removeFile, file, errno);
}

// Puts a unit file back as it was: its old text, or no file.
void putBack(const std::filesystem::path& file, const std::optional<std::string>& text)
{
    if (text)
        platform::writeFileAtomically(file, *text);
    else
        removeFile(file);
}

void refuseUnwritable(const std::filesystem::path& path, const std::optional<std::string>& refusal)
{
    // No refusal means that the path can be written into a unit file.
    if (!refusal)
        return;
    Problem problem{ProblemCode::unitPathNotWritable};
    problem.path = path;
    problem.detail = *refusal;
    throw ProblemError("“" + path.string() + "”无法写进 systemd 单元文件（" + *refusal + "）", problem);
}

void requireFolder(const std::filesystem::path& folder)
{
    struct stat status{};
    // stat follows links, so a link to a folder passes.
    if (::stat(folder.c_str(), &status) != 0)
        throw PlatformError::systemError(ProblemStep::openFolder, folder, errno);
    // stat succeeded here and errno says nothing, so the error number is given by hand.
    if (!S_ISDIR(status.st_mode))
        throw PlatformError::systemError(ProblemStep::openFolder, folder, ENOTDIR);
}

// A unit file of the name wanted that belongs to no schedule of this folder
// (the person's own, or another folder's of the same hash) is never replaced.
void refuseForeign(const std::filesystem::path& file, const std::optional<std::string>& text,
                   const std::filesystem::path& folder)
{
    if (!text)
        return;
    // The two kinds of unit are read by different functions, and the extension picks the one for
    // this file.
    const bool timer = file.extension() == ".timer";
    if ((timer ? UnitFiles::timerFolderOf(*text) : UnitFiles::folderOf(*text)) == folder)
        return;
    Problem problem{ProblemCode::unitFileForeign};
    problem.path = file;
    throw ProblemError("单元文件“" + file.string() + "”不是桌面整理器为这个文件夹写的", problem);
}

// Each step of the way back is tried, whatever the one before it did.
template <typename Step>
void tryStepBack(const Step& step)
{
    // The error ends here in the log, so the caller's bare throw still passes on the failure that
    // started the way back.
    try {
        step();
    } catch (const std::exception& error) {
        qCWarning(scheduleLog, "a step back after a failed change failed too: %s", error.what());
    }
}

bool isWatch(const std::optional<std::string>& service)
{
    return service && UnitFiles::isWatch(*service);
}

} // namespace

Scheduler::Scheduler(UserManager manager, std::filesystem::path unitFolder, std::filesystem::path program)
    : manager_(std::move(manager))
    , unitFolder_(std::move(unitFolder))
    , program_(std::move(program))
{
}

void Scheduler::requireManager() const
{
    // Called before the first file or unit is touched, so a missing manager leaves nothing to
    // undo.
    if (!manager_.answers())
        throw ProblemError("找不到 systemd 用户管理器", Problem{ProblemCode::userManagerMissing});
}

void Scheduler::add(const Schedule& schedule) const
{
    Schedule wanted = schedule;
    // Made absolute first, as scheduledFolder only works on the text. The unit names come from
    // this folder, so "/a/b/" and "/a/./b" lead to the same units.
    wanted.folder = scheduledFolder(std::filesystem::absolute(schedule.folder));
    refuseUnwritable(wanted.folder, UnitText::folderRefusal(wanted.folder));
    refuseUnwritable(program_, UnitText::programRefusal(program_));
    requireFolder(wanted.folder);
    if (wanted.frequency == ScheduleFrequency::whenSettled)
        requireWatchable(wanted.folder);
    requireManager();

    const UnitFiles::Names names = UnitFiles::namesFor(wanted.folder);
    const std::filesystem::path serviceFile = unitFolder_ / names.service;
    const std::filesystem::path timerFile = unitFolder_ / names.timer;
    // Read before the first write: both the check for foreign files and the way back depend on
    // these texts.
    const UnitPair before{readIfThere(unitFolder_, names.service), readIfThere(unitFolder_, names.timer)};
    // Both checks stand before the try, so a refusal changes nothing and starts no way back.
    refuseForeign(serviceFile, before.service, wanted.folder);
    refuseForeign(timerFile, before.timer, wanted.folder);

    if (wanted.frequency == ScheduleFrequency::whenSettled) {
        addWatch(wanted, names, before.service, before.timer);
        return;
    }
    const bool wasWatch = isWatch(before.service);
    try {
        platform::createFolders(unitFolder_);
        // A watch that ran under the same name ends first.
        if (wasWatch) {
            // Done while the watch's service file is still in place; the next write replaces it
            // with the one for the timer.
            manager_.disable(names.service);
            manager_.stop(names.service);
        }
        platform::writeFileAtomically(serviceFile, UnitFiles::serviceText(wanted, program_));
        platform::writeFileAtomically(timerFile, UnitFiles::timerText(wanted));
        // systemd takes up changed unit files only at a reload, so this follows both writes and
        // comes before the timer is enabled.
        manager_.reload();
        manager_.enable(names.timer);
        // A timer already running takes its new calendar from a restart.
        manager_.restart(names.timer);
    } catch (...) {
        // Each step of the way back is tried, whatever the one before it did.
        const auto attempt = [](const auto& step) {
            try {
                step();
            } catch (const std::exception& error) {
                qCWarning(scheduleLog, "a step back after a failed change failed too: %s", error.what());
            }
        };
        // A timer that was there before is not disabled. A new one is, while its file still
        // exists: the step after next deletes it.
        if (!before.timer)
            attempt([&] { manager_.disable(names.timer); });
        attempt([&] { putBack(serviceFile, before.service); });
        attempt([&] { putBack(timerFile, before.timer); });
        // The old texts have to be known to the manager again before the restarts below, or the
        // units would come back with the new settings.
        attempt([&] { manager_.reload(); });
        if (before.timer)
            attempt([&] { manager_.restart(names.timer); });
        // The change disabled and stopped the watch, so it takes both calls to bring it back.
        if (wasWatch) {
            attempt([&] { manager_.enable(names.service); });
            attempt([&] { manager_.restart(names.service); });
        }
        throw;
    }
}

// The second half of add for a watch, which relies on the checks made there. `service` and `timer`
// are the old unit texts, needed for the way back.
void Scheduler::addWatch(const Schedule& wanted, const UnitFiles::Names& names, const std::optional<std::string>& service,
                         const std::optional<std::string>& timer) const
{
    const std::filesystem::path serviceFile = unitFolder_ / names.service;
    const std::filesystem::path timerFile = unitFolder_ / names.timer;
    const bool wasWatch = isWatch(service);
    try {
        platform::createFolders(unitFolder_);
        // Written before the old timer is touched, so a failed write finds that timer still
        // enabled and its file in place.
        platform::writeFileAtomically(serviceFile, UnitFiles::serviceText(wanted, program_));
        // A daily or weekly schedule of the folder gives way: its timer goes.
        if (timer) {
            manager_.disable(names.timer);
            manager_.stop(names.timer);
            removeFile(timerFile);
        }
        manager_.reload();
        manager_.enable(names.service);
        // A watch already running takes its new settings from a restart.
        manager_.restart(names.service);
    } catch (...) {
        // Goes before the files are put back, while the service file may still be that of the
        // watch.
        if (!wasWatch) {
            tryStepBack([&] { manager_.disable(names.service); });
            tryStepBack([&] { manager_.stop(names.service); });
        }
        tryStepBack([&] { putBack(serviceFile, service); });
        tryStepBack([&] { putBack(timerFile, timer); });
        tryStepBack([&] { manager_.reload(); });
        // The failure may have come before, between or after the steps that took the timer away.
        // Enabling and restarting it covers each case.
        if (timer) {
            tryStepBack([&] { manager_.enable(names.timer); });
            tryStepBack([&] { manager_.restart(names.timer); });
        }
        // A watch that was there before is restarted after the reload, to run with its old
        // settings again.
        if (wasWatch)
            tryStepBack([&] { manager_.restart(names.service); });
        throw;
    }
}

// Returns false when no unit file names this folder, without asking for the manager.
bool Scheduler::remove(const std::filesystem::path& folder) const
{
    const std::optional<UnitFiles::Written> found = written(folder);
    if (!found)
        return false;
    requireManager();
    const UnitFiles::Names& names = found->names;
    const std::filesystem::path serviceFile = unitFolder_ / names.service;
    // For a watch the timer's name is empty and this is no file's path, so each use below is
    // guarded by `watch`.
    const std::filesystem::path timerFile = unitFolder_ / names.timer;
    // A watch is its service; a schedule, its timer.
    const bool watch = names.timer.empty();
    const UnitPair before{readIfThere(unitFolder_, names.service),
                          watch ? std::nullopt : readIfThere(unitFolder_, names.timer)};

    const std::string& started = watch ? names.service : names.timer;
    // Stands outside the try: if it throws, no file has been deleted and the error goes straight
    // to the caller.
    manager_.disable(started);
    try {
        manager_.stop(started);
        // The timer's file goes first, so a failure in between does not leave a timer without its
        // service.
        if (!watch)
            removeFile(timerFile);
        removeFile(serviceFile);
    } catch (...) {
        const auto attempt = [](const auto& step) {
            try {
                step();
            } catch (const std::exception& error) {
                qCWarning(scheduleLog, "a step back after a failed change failed too: %s", error.what());
            }
        };
        attempt([&] { putBack(serviceFile, before.service); });
        if (!watch)
            attempt([&] { putBack(timerFile, before.timer); });
        // The unit was disabled and stopped, so it is enabled and started again once its files are
        // back.
        attempt([&] { manager_.enable(started); });
        attempt([&] { manager_.start(started); });
        throw;
    }
    // The schedule is gone already: stopped, disabled and deleted. A manager
    // that does not reload now drops the units at its next reload.
    try {
        manager_.reload();
    } catch (const ProblemError& error) {
        qCWarning(scheduleLog, "the user manager did not reload after a removal: %s", error.what());
    }
    return true;
}

ScheduledFolder Scheduler::withTimes(UnitFiles::Written written, bool managerAnswers) const
{
    ScheduledFolder folder{std::move(written.schedule), std::move(written.names), std::nullopt, std::nullopt,
                           written.changedByHand};
    // Timer and service stay without a value, which lastRun reports as an unknown state.
    if (!managerAnswers)
        return folder;
    // One unit the manager cannot tell of leaves only its own times unknown.
    try {
        // A watch has no timer name, so only its service is asked about.
        if (!folder.units.timer.empty())
            folder.timer = manager_.timer(folder.units.timer);
        folder.service = manager_.service(folder.units.service);
    } catch (const ProblemError& error) {
        qCWarning(scheduleLog, "the user manager did not tell of %s: %s", folder.units.timer.c_str(), error.what());
    }
    return folder;
}

Schedules Scheduler::list() const
{
    std::vector<UnitFiles::Written> written = UnitFiles::list(unitFolder_);
    // The manager is asked once for the whole list. Without an answer the folders are still
    // listed, just without times.
    Schedules schedules{manager_.answers(), {}};
    for (UnitFiles::Written& one : written)
        schedules.folders.push_back(withTimes(std::move(one), schedules.managerAnswers));
    return schedules;
}

std::optional<UnitFiles::Written> Scheduler::written(const std::filesystem::path& folder) const
{
    const std::filesystem::path wanted = scheduledFolder(std::filesystem::absolute(folder));
    for (UnitFiles::Written& one : UnitFiles::list(unitFolder_)) {
        // Both sides have the spelling that scheduledFolder gives, so plain equality is enough.
        // The first match wins.
        if (one.schedule.folder == wanted)
            return std::move(one);
    }
    return std::nullopt;
}

bool Scheduler::has(const std::filesystem::path& folder) const
{
    // Rests on the unit files alone, so it works without the manager.
    return written(folder).has_value();
}

std::optional<ScheduledFolder> Scheduler::find(const std::filesystem::path& folder) const
{
    std::optional<UnitFiles::Written> found = written(folder);
    if (!found)
        return std::nullopt;
    // The manager is asked only once a schedule has been found.
    return withTimes(std::move(*found), manager_.answers());
}

} // namespace verandel
