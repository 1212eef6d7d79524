#pragma once

// A folder's schedule in words, as the window and the command line both show
// it: how often, by which rule, the age limit, when it runs next and what its
// last run did.

#include "LastRun.hpp"
#include "Schedule.hpp"
#include "Scheduler.hpp"

#include <QString>

#include <chrono>

namespace verandel::ScheduleText {

// "每天", "每周", "有新项目时".
QString frequencyTitle(ScheduleFrequency frequency);
// A span in its largest whole unit: "10 分钟", "30 秒", "2 小时".
QString spanText(std::chrono::seconds span);
// "包含文件夹" or "不含文件夹".
QString foldersText(bool includeFolders);
// "只整理 N 天没有改动的项目", in weeks, days, hours or minutes as the span is whole.
QString ageText(std::chrono::seconds olderThan);
// The schedule's settings on one line: "每天，按文件类型，不含文件夹，只整理 1 天没有改动的项目".
QString settingsText(const Schedule& schedule);
// Said of a schedule whose unit files were edited so that their notes and what
// they run disagree: what they run is what is listed.
QString changedByHandText();

// When the folder's timer runs next: a date and a time; "未排定" for a
// stopped timer, "未知" where the user manager did not say. For a watch,
// whether it watches now.
QString nextRunText(const ScheduledFolder& folder);

// What the last run did: "2026/5/10 09:03，已移动 3 项", "尚未运行", …
QString lastRunText(const LastRun& run);
// Its stable name for scripts: "moved", "nothing-moved", …
QString lastRunCode(LastRun::State state);

} // namespace verandel::ScheduleText
