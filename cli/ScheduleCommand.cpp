// "verandel schedule": the folders tidied on a schedule listed, one's schedule
// turned on or replaced, and turned off, through the systemd user manager.

#include "Commands.hpp"

#include "CommandLine.hpp"
#include "CommandText.hpp"
#include "Folders.hpp"
#include "Formatting.hpp"
#include "JsonReport.hpp"
#include "LastRun.hpp"
#include "ProblemText.hpp"
#include "ScheduleText.hpp"
#include "Scheduler.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/Duration.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

namespace verandel::CommandLine {
namespace {

// The units run this very program, by the path it was started from.
Scheduler scheduler()
{
    // encodeName gives the path in the bytes the file system uses, which is what
    // std::filesystem::path holds here.
    const std::filesystem::path program = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    return Scheduler(UserManager::onSessionBus(), UnitFiles::folder(), program);
}

QString folderText(const std::filesystem::path& folder)
{
    // Escaping comes last, so that it covers the whole text that is printed. This form is for the
    // terminal only; the JSON carries the folder's full path.
    return TerminalText::escaped(Formatting::abbreviatingWithTilde(QFile::decodeName(folder.c_str())));
}

// Seconds since the Unix epoch, with their fraction: a time 1.5 seconds after it gives 1.5. A
// missing time becomes JSON null, so its key stays in the object.
QJsonValue secondsOf(const std::optional<std::chrono::system_clock::time_point>& time)
{
    if (!time)
        return QJsonValue();
    return std::chrono::duration<double>(time->time_since_epoch()).count();
}

// One schedule as JSON, the same for the listing and for the answer to an add. The object is first
// filled as for a schedule with a timer, and a watch then adds its own keys and replaces "timer".
// Values that may be missing are written as null rather than left out, so a reader can rely on
// those keys.
QJsonObject scheduleJson(const ScheduledFolder& folder, const LastRun& run)
{
    const Schedule& schedule = folder.schedule;
    QJsonObject last{{QStringLiteral("state"), ScheduleText::lastRunCode(run.state)},
                     {QStringLiteral("startedAt"), secondsOf(run.time)},
                     {QStringLiteral("text"), ScheduleText::lastRunText(run)},
                     {QStringLiteral("batch"), run.batch ? JsonReport::batch(*run.batch) : QJsonValue()}};
    // The exit status is there only for a failed run; in other states the key is absent, not null.
    if (run.state == LastRun::State::failed)
        last.insert(QStringLiteral("exitStatus"), run.exitStatus);
    // The age is given twice, as the text durationText makes and as plain seconds, so that a
    // script need not parse the text. Without timer information "nextRun" is null, though
    // "nextRunText" still has its wording.
    QJsonObject json{{QStringLiteral("folder"), QFile::decodeName(schedule.folder.c_str())},
            {QStringLiteral("frequency"), QString::fromLatin1(frequencyKey(schedule.frequency))},
            {QStringLiteral("rule"), Wording::ruleKey(schedule.rule)},
            {QStringLiteral("includeFolders"), schedule.includeFolders},
            {QStringLiteral("olderThan"), QString::fromStdString(durationText(schedule.olderThan))},
            {QStringLiteral("olderThanSeconds"), static_cast<double>(schedule.olderThan.count())},
            {QStringLiteral("keepBoth"), schedule.keepBoth},
            {QStringLiteral("duplicates"), schedule.duplicates},
            {QStringLiteral("settings"), ScheduleText::settingsText(schedule)},
            {QStringLiteral("service"), QString::fromStdString(folder.units.service)},
            {QStringLiteral("timer"), QString::fromStdString(folder.units.timer)},
            {QStringLiteral("nextRun"), secondsOf(folder.timer ? folder.timer->nextRun : std::nullopt)},
            {QStringLiteral("nextRunText"), ScheduleText::nextRunText(folder)},
            {QStringLiteral("changedByHand"), folder.changedByHand},
            {QStringLiteral("lastRun"), last}};
    // A watch waits for the folder to settle instead of for a time, so the settle time and whether
    // it only proposes are reported for it alone.
    if (schedule.frequency == ScheduleFrequency::whenSettled) {
        json.insert(QStringLiteral("settle"), QString::fromStdString(durationText(schedule.settle)));
        json.insert(QStringLiteral("settleSeconds"), static_cast<double>(schedule.settle.count()));
        json.insert(QStringLiteral("propose"), schedule.propose);
        // insert() replaces the value already under this key: the timer's name set above gives way
        // to null.
        json.insert(QStringLiteral("timer"), QJsonValue());
        // The service's state is null when nothing is known of the service, which differs from any
        // state it could report.
        json.insert(QStringLiteral("state"), folder.service ? QString::fromStdString(folder.service->activeState) : QJsonValue());
    }
    return json;
}

// "下次运行：…", or for a watch whether it watches.
QString nextRunLine(const ScheduledFolder& folder)
{
    if (folder.schedule.frequency == ScheduleFrequency::whenSettled)
        return QCoreApplication::translate("CommandLine", "状态：%1").arg(ScheduleText::nextRunText(folder));
    return QCoreApplication::translate("CommandLine", "下次运行：%1").arg(ScheduleText::nextRunText(folder));
}

QJsonObject documentFor(ScheduleAction action)
{
    // Each JSON answer of this command starts from here, so a reader can tell by "action" which of
    // the three it holds.
    QJsonObject json = JsonReport::document(Command::schedule);
    json.insert(QStringLiteral("action"), asText(scheduleActionSpec(action).name));
    return json;
}

// Every schedule: its folder, its settings, its next run and its last.
int list(const Options& options, const Output& out)
{
    const Schedules schedules = scheduler().list();
    // The journal is read once for all folders, and not at all when none is scheduled. lastRun
    // looks for each folder's run in this one list.
    const std::vector<MoveBatch> batches =
        schedules.folders.empty() ? std::vector<MoveBatch>{} : Organizer(Folders::journal()).readableHistory().batches;
    if (options.json) {
        QJsonObject json = documentFor(ScheduleAction::list);
        // Takes the place of the warning below, which is not printed with JSON.
        json.insert(QStringLiteral("userManager"), schedules.managerAnswers);
        QJsonArray array;
        for (const ScheduledFolder& folder : schedules.folders)
            array.append(scheduleJson(folder, lastRun(folder, batches)));
        json.insert(QStringLiteral("schedules"), array);
        Output::json(json);
        return done;
    }
    // A missing user manager does not end the listing: the complaint goes to standard error and
    // the folders found are still listed on standard output.
    if (!schedules.managerAnswers)
        Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1")
                              .arg(ProblemText::shown(Problem{ProblemCode::userManagerMissing}, {})));
    // Having no schedule is a normal answer, so the command still succeeds.
    if (schedules.folders.empty()) {
        out.line(QCoreApplication::translate("CommandLine", "还没有自动整理的文件夹。用 verandel schedule add 文件夹 --daily 打开。"));
        return done;
    }
    out.line(QCoreApplication::translate("CommandLine", "自动整理的文件夹："), Output::Tone::heading);
    for (const ScheduledFolder& folder : schedules.folders) {
        const LastRun run = lastRun(folder, batches);
        out.line(folderText(folder.schedule.folder));
        out.line(QStringLiteral("  ") + ScheduleText::settingsText(folder.schedule));
        if (folder.changedByHand)
            out.line(QStringLiteral("  ") + ScheduleText::changedByHandText());
        out.line(QStringLiteral("  ") + nextRunLine(folder));
        QString last = QCoreApplication::translate("CommandLine", "上次运行：%1").arg(ScheduleText::lastRunText(run));
        // Only a run with a batch has an id to name; for others the line ends after the text.
        if (run.batch)
            last += QCoreApplication::translate("CommandLine", "（批次 %1）").arg(QString::fromStdString(run.batch->id.text()));
        out.line(QStringLiteral("  ") + last);
    }
    return done;
}

// A change that failed was taken back whole: the message says nothing changed.
[[noreturn]] void failedUnchanged(const std::exception& error)
{
    // Callers pass only a ProblemError here, so other exceptions go on unchanged. The problem's
    // own text comes first, and the line saying nothing was changed follows it. Being noreturn, it
    // lets the code after the callers' catch blocks count on the change having been made.
    throw Failure{CommandText::problem(error) + QLatin1Char('\n') + QCoreApplication::translate("CommandLine", "没有做任何改动。")};
}

// Writes the schedule, reads it back and reports what was read. options.frequency must hold a
// value before this is called, as it is dereferenced at once; a missing age or settle time gets
// its default instead.
int add(const Options& options, const Output& out)
{
    Schedule wanted{namedFolder(options), *options.frequency, options.rule, options.includeFolders,
                    options.olderThan.value_or(defaultScheduleAge)};
    wanted.keepBoth = options.keepBoth;
    wanted.duplicates = options.duplicates;
    if (wanted.frequency == ScheduleFrequency::whenSettled) {
        wanted.settle = options.settle.value_or(defaultSettleTime);
        // For a watch the settle time is also the age an entry must have, so it replaces the
        // olderThan set above: with a settle time of 10 minutes and an age of one day given, both
        // end up as 10 minutes.
        wanted.olderThan = wanted.settle;
        wanted.propose = options.propose;
    }
    const Scheduler schedules = scheduler();
    // Has to be asked before the add, since afterwards the folder has a schedule either way. It
    // only chooses the wording and the "replaced" value; the add itself is the same.
    const bool replacing = schedules.has(wanted.folder);
    try {
        schedules.add(wanted);
    } catch (const ProblemError& error) {
        failedUnchanged(error);
    }
    // What is reported below comes from the stored schedule, not from the one wanted. When it
    // cannot be found again, the failure does not claim that nothing changed, because the add has
    // already gone through by then.
    const std::optional<ScheduledFolder> added = schedules.find(wanted.folder);
    if (!added)
        throw Failure{QCoreApplication::translate("CommandLine", "自动整理已写入，却读不回来。")};
    if (options.json) {
        QJsonObject json = documentFor(ScheduleAction::add);
        json.insert(QStringLiteral("replaced"), replacing);
        // The journal is not read for an add: lastRun gets an empty list of batches, so it has no
        // history to draw on.
        json.insert(QStringLiteral("schedule"), scheduleJson(*added, lastRun(*added, {})));
        Output::json(json);
        return done;
    }
    const QString folder = folderText(added->schedule.folder);
    const QString settings = ScheduleText::settingsText(added->schedule);
    out.line(replacing ? QCoreApplication::translate("CommandLine", "已更改 %1 的自动整理：%2。").arg(folder, settings)
                       : QCoreApplication::translate("CommandLine", "已为 %1 打开自动整理：%2。").arg(folder, settings));
    // A watch just started may not have told the manager yet that it runs.
    if (added->schedule.frequency == ScheduleFrequency::whenSettled)
        out.line(QCoreApplication::translate("CommandLine", "它的输出在 journalctl --user-unit %1 中。")
                     .arg(QString::fromStdString(added->units.service)));
    else
        out.line(nextRunLine(*added));
    return done;
}

// Turns the folder's schedule off. A folder that had none is no exception but still makes the
// command fail: JSON says so with "removed" false, text with a complaint on standard error.
int remove(const Options& options, const Output& out)
{
    const std::filesystem::path folder = namedFolder(options);
    bool removed = false;
    try {
        removed = scheduler().remove(folder);
    } catch (const ProblemError& error) {
        failedUnchanged(error);
    }
    if (options.json) {
        QJsonObject json = documentFor(ScheduleAction::remove);
        json.insert(QStringLiteral("folder"), QFile::decodeName(scheduledFolder(folder).c_str()));
        json.insert(QStringLiteral("removed"), removed);
        Output::json(json);
    } else if (removed) {
        out.line(QCoreApplication::translate("CommandLine", "已关闭 %1 的自动整理。").arg(folderText(scheduledFolder(folder))));
    } else {
        Output::complaint(QCoreApplication::translate("CommandLine", "%1 没有自动整理。").arg(folderText(scheduledFolder(folder))));
    }
    // The exit status is the same with and without JSON, so a script can tell from it alone
    // whether a schedule was removed.
    return removed ? done : failed;
}

} // namespace

int schedule(const Options& options, const Output& out)
{
    // There is no default case, so a compiler that checks switches over enums can point out an
    // action added later but not handled here.
    switch (options.scheduleAction) {
    case ScheduleAction::list: return list(options, out);
    case ScheduleAction::add: return add(options, out);
    case ScheduleAction::remove: return remove(options, out);
    }
    // Reached only by a value that is none of the actions above.
    return failed;
}

} // namespace verandel::CommandLine
