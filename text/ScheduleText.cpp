#include "ScheduleText.hpp"

#include "SameNameText.hpp"

#include "Formatting.hpp"
#include "Wording.hpp"

#include <QCoreApplication>
#include <QDateTime>

namespace verandel::ScheduleText {
namespace {

// Cut to whole milliseconds, the unit QDateTime takes; the result is shown in local time.
QString timeText(std::chrono::system_clock::time_point time)
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return Formatting::dateTime(QDateTime::fromMSecsSinceEpoch(milliseconds));
}

} // namespace

QString frequencyTitle(ScheduleFrequency frequency)
{
    switch (frequency) {
    case ScheduleFrequency::daily: break;
    case ScheduleFrequency::weekly: return QCoreApplication::translate("ScheduleText", "每周");
    case ScheduleFrequency::whenSettled: return QCoreApplication::translate("ScheduleText", "有新项目时");
    }
    return QCoreApplication::translate("ScheduleText", "每天");
}

QString spanText(std::chrono::seconds span)
{
    const auto seconds = span.count();
    const auto whole = [seconds](std::chrono::seconds unit) {
        return seconds % unit.count() == 0 ? static_cast<int>(seconds / unit.count()) : 0;
    };
    if (const int days = whole(std::chrono::hours(24)); days > 0)
        return QCoreApplication::translate("ScheduleText", "%n 天", nullptr, days);
    if (const int hours = whole(std::chrono::hours(1)); hours > 0)
        return QCoreApplication::translate("ScheduleText", "%n 小时", nullptr, hours);
    if (const int minutes = whole(std::chrono::minutes(1)); minutes > 0)
        return QCoreApplication::translate("ScheduleText", "%n 分钟", nullptr, minutes);
    return QCoreApplication::translate("ScheduleText", "%n 秒", nullptr, static_cast<int>(seconds));
}

QString foldersText(bool includeFolders)
{
    return includeFolders ? QCoreApplication::translate("ScheduleText", "包含文件夹")
                          : QCoreApplication::translate("ScheduleText", "不含文件夹");
}

QString ageText(std::chrono::seconds olderThan)
{
    const auto seconds = olderThan.count();
    const auto whole = [seconds](std::chrono::seconds unit) {
        return seconds % unit.count() == 0 ? static_cast<int>(seconds / unit.count()) : 0;
    };
    if (const int weeks = whole(std::chrono::hours(7 * 24)); weeks > 0)
        return QCoreApplication::translate("ScheduleText", "只整理 %n 周没有改动的项目", nullptr, weeks);
    if (const int days = whole(std::chrono::hours(24)); days > 0)
        return QCoreApplication::translate("ScheduleText", "只整理 %n 天没有改动的项目", nullptr, days);
    if (const int hours = whole(std::chrono::hours(1)); hours > 0)
        return QCoreApplication::translate("ScheduleText", "只整理 %n 小时没有改动的项目", nullptr, hours);
    const int minutes = static_cast<int>(seconds / 60);
    return QCoreApplication::translate("ScheduleText", "只整理 %n 分钟没有改动的项目", nullptr, minutes);
}

QString settingsText(const Schedule& schedule)
{
    QString text;
    if (schedule.frequency == ScheduleFrequency::whenSettled) {
        //: A watch: how long nothing must change before it runs, the rule and the folders.
        text = QCoreApplication::translate("ScheduleText", "有新项目时（静置 %1后），%2，%3")
                   .arg(spanText(schedule.settle), Wording::ruleTitle(schedule.rule), foldersText(schedule.includeFolders));
        if (schedule.propose)
            text += QCoreApplication::translate("ScheduleText", "，只提醒我，不自动移动");
    } else {
        //: How often, the rule, the folders and the age limit of a schedule.
        text = QCoreApplication::translate("ScheduleText", "%1，%2，%3，%4")
                   .arg(frequencyTitle(schedule.frequency), Wording::ruleTitle(schedule.rule),
                        foldersText(schedule.includeFolders), ageText(schedule.olderThan));
    }
    if (schedule.keepBoth || schedule.duplicates)
        //: %1 is the settings above; then what becomes of entries whose name is taken
        text = QCoreApplication::translate("ScheduleText", "%1，%2")
                   .arg(text, SameNameText::scheduleText(schedule.keepBoth, schedule.duplicates));
    return text;
}

QString changedByHandText()
{
    return QCoreApplication::translate("ScheduleText", "单元文件被手动改过：这里列出的是它实际运行的内容");
}

QString nextRunText(const ScheduledFolder& folder)
{
    if (folder.schedule.frequency == ScheduleFrequency::whenSettled) {
        if (!folder.service)
            return QCoreApplication::translate("ScheduleText", "未知");
        if (folder.service->activeState == "active")
            return folder.schedule.propose
                       ? QCoreApplication::translate("ScheduleText", "正在监视：新项目静置 %1后提醒整理").arg(spanText(folder.schedule.settle))
                       : QCoreApplication::translate("ScheduleText", "正在监视：新项目静置 %1后整理").arg(spanText(folder.schedule.settle));
        if (folder.service->activeState == "failed")
            return QCoreApplication::translate("ScheduleText", "监视已停止：它失败了，见 journalctl --user-unit %1")
                .arg(QString::fromStdString(folder.units.service));
        return QCoreApplication::translate("ScheduleText", "未在监视");
    }
    if (!folder.timer)
        return QCoreApplication::translate("ScheduleText", "未知");
    if (!folder.timer->nextRun)
        return QCoreApplication::translate("ScheduleText", "未排定");
    return timeText(*folder.timer->nextRun);
}

QString lastRunText(const LastRun& run)
{
    // The time may be absent; the states unknown and never do not use it. Any other state without
    // a time would leave its place in the sentence empty.
    const QString when = run.time ? timeText(*run.time) : QString();
    switch (run.state) {
    case LastRun::State::unknown: return QCoreApplication::translate("ScheduleText", "未知");
    case LastRun::State::never: return QCoreApplication::translate("ScheduleText", "尚未运行");
    case LastRun::State::running:
        return QCoreApplication::translate("ScheduleText", "%1 开始，正在运行").arg(when);
    // This state needs run.batch to be set, because it is dereferenced without a test.
    case LastRun::State::moved:
        //: When the last run started, and what its batch in the history says of it.
        return QCoreApplication::translate("ScheduleText", "%1，%2").arg(when, Wording::batchStatusText(*run.batch));
    case LastRun::State::nothingMoved:
        return QCoreApplication::translate("ScheduleText", "%1，没有需要整理的项目").arg(when);
    case LastRun::State::failed:
        // The status is a number, so it takes an arg call of its own after the date.
        return QCoreApplication::translate("ScheduleText", "%1，运行失败（退出状态 %2）").arg(when).arg(run.exitStatus);
    case LastRun::State::noRecord:
        return QCoreApplication::translate("ScheduleText", "%1，没有留下整理记录").arg(when);
    }
    return {};
}

// These words are not translated, unlike those of lastRunText, so they read the same in every
// language.
QString lastRunCode(LastRun::State state)
{
    switch (state) {
    case LastRun::State::unknown: return QStringLiteral("unknown");
    case LastRun::State::never: return QStringLiteral("never");
    case LastRun::State::running: return QStringLiteral("running");
    case LastRun::State::moved: return QStringLiteral("moved");
    case LastRun::State::nothingMoved: return QStringLiteral("nothing-moved");
    case LastRun::State::failed: return QStringLiteral("failed");
    case LastRun::State::noRecord: return QStringLiteral("no-record");
    }
    return QStringLiteral("unknown");
}

} // namespace verandel::ScheduleText
