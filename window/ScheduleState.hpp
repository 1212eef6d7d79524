#pragma once

#include "LastRun.hpp"
#include "Schedule.hpp"
#include "Scheduler.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace verandel {

class WorkRunner;

// "自动整理" as the window shows it: the schedule of the folder on view (off,
// every day or every week and its age limit, or when new entries arrive and
// their settle time), and every folder's schedule
// with its next run and what its last run did. The user manager is asked in
// units of work of the runner it is given (the actions are in
// ScheduleActions.cpp); a change the person asks for meanwhile waits here and
// goes next, so that the last choice is the one that stays.
class ScheduleState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns the schedules.")

    // Whether an answer has come yet, and whether a user manager gave it.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT)
    // A change or a look-up is under way.
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    // "关闭", "每天", "每周", "有新项目时": the choices of Choice, in order.
    Q_PROPERTY(QStringList choices READ choices CONSTANT)
    // The folder on view: its choice, its age limit in days, and the two in words.
    Q_PROPERTY(int choice READ choice NOTIFY folderChanged)
    Q_PROPERTY(int olderThanDays READ olderThanDays NOTIFY folderChanged)
    Q_PROPERTY(QString ageText READ ageText NOTIFY folderChanged)
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    // A watch of the folder on view: its settle time in minutes and in words,
    // and whether it only proposes; proposing as set here is what the next
    // request(WhenSettled, …) takes.
    Q_PROPERTY(int settleMinutes READ settleMinutes NOTIFY folderChanged)
    Q_PROPERTY(QString settleText READ settleText NOTIFY folderChanged)
    Q_PROPERTY(bool propose READ propose WRITE setPropose NOTIFY folderChanged)
    // The rule and the folders toggle on view, which a schedule turned on or
    // changed here takes: "按文件类型，不含文件夹".
    Q_PROPERTY(QString viewSettingsText READ viewSettingsText NOTIFY folderChanged)
    // Every folder's schedule, by folder: maps of "folder" (its path), "folderText",
    // "settingsText", "nextRunText", "lastRunText", "batch" (the id of the
    // batch its last run wrote, or empty) and "onView".
    Q_PROPERTY(QVariantList schedules READ schedules NOTIFY changed)
    // Why the last change could not be made; empty once one goes through.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)

public:
    // WhenSettled: a watch; request() takes its settle time in minutes.
    enum Choice { Off, Daily, Weekly, WhenSettled };
    Q_ENUM(Choice)

    // What the thread pool answers: the schedules, each with its last run,
    // and why the change asked for failed, if it did.
    struct Listing {
        bool managerAnswers = false;
        std::vector<std::pair<ScheduledFolder, LastRun>> folders;
        QString failure;
    };

    // A change to make: the folder's schedule as `wanted`, or none.
    struct Change {
        std::filesystem::path folder;
        std::optional<Schedule> wanted;
    };

    // The user manager is asked on `runner`; the schedules run this program.
    explicit ScheduleState(WorkRunner* runner, QObject* parent = nullptr);

    // Asks the user manager for every schedule again.
    Q_INVOKABLE void load();
    // The folder on view tidied as `choice` (Choice) says, by the rule and
    // the toggle on view, only what has not changed for `amount` days; for
    // WhenSettled, once nothing has changed for `amount` minutes.
    Q_INVOKABLE void choose(int choice, int amount);
    // Turns off the schedule of `folder`, a path.
    Q_INVOKABLE void remove(const QString& folder);

    bool loaded() const { return loaded_; }
    bool available() const { return listing_.managerAnswers; }
    QString unavailableText() const;
    bool working() const { return working_; }
    QStringList choices() const;

    int choice() const;
    int olderThanDays() const;
    QString ageText() const;
    QString folderText() const;
    int settleMinutes() const;
    QString settleText() const;
    bool propose() const;
    void setPropose(bool propose);
    QString viewSettingsText() const;
    QVariantList schedules() const { return schedules_; }
    QString failure() const { return listing_.failure; }

    // The folder on view, and the rule and toggle a schedule of it takes.
    void setFolder(std::filesystem::path folder);
    void setViewSettings(FolderRule rule, bool includeFolders);

    // The change to the folder on view that the person chose, shown at once;
    // it waits here for the view to take it. A folder without a schedule that
    // stays off only keeps the days for when it is turned on: false. For
    // WhenSettled, `amount` is the settle time in minutes; else it is days.
    bool request(Choice choice, int amount);
    // Turning off any folder's schedule.
    void requestRemoval(const std::filesystem::path& folder);
    bool hasChange() const { return change_.has_value(); }

signals:
    void loadedChanged();
    void changed();
    void folderChanged();
    void workingChanged();

private:
    const std::pair<ScheduledFolder, LastRun>* scheduleOfFolder() const;
    void showListing();
    void setWorking(bool working);
    std::optional<Change> takeChange();
    void setListing(Listing listing);
    // Runs the change that waits, or the look-up asked for, once the runner
    // is idle.
    void runWork();

    WorkRunner* runner_;
    // The program the schedules run: this one.
    std::filesystem::path program_;
    bool reloadWanted_ = false;
    std::filesystem::path folder_;
    FolderRule rule_ = FolderRule::kind;
    bool includeFolders_ = false;
    Listing listing_;
    QVariantList schedules_;
    bool loaded_ = false;
    bool working_ = false;
    std::optional<Change> change_;
    // What the folder on view shows while its change waits or runs.
    std::optional<std::pair<Choice, int>> shown_;
    // The age limit a schedule turned on takes, as last chosen.
    int days_ = 1;
    // The settle time and proposing a watch turned on takes, as last chosen.
    int minutes_ = 10;
    std::optional<bool> propose_;
};

} // namespace verandel
