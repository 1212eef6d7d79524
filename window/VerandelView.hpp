#pragma once

#include "Background.hpp"
#include "CategoriesState.hpp"
#include "FolderChooserState.hpp"
#include "HistoryState.hpp"
#include "KeepListState.hpp"
#include "OutcomeState.hpp"
#include "ProgressState.hpp"
#include "PreviewState.hpp"
#include "ScheduleState.hpp"
#include "VerandelPage.hpp"
#include "VerandelSheet.hpp"

#include <verandel/Organizer.hpp>

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

namespace verandel {

// The window's root state: the folder on view, the page, the open sheet and
// `busy`, with a state of its own for each part the pages show (the preview,
// the history, the banner, the keep list, the person's categories, the folder
// chooser). It runs every
// unit of work: core calls run on the thread pool one unit at a time (`busy`),
// and their answers go to those states on the main thread. A state changes by
// itself only where no work is needed; what reaches outside the window (the
// core, the keep list's file, the file manager) goes through here.
class VerandelView : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString journalFolder READ journalFolder CONSTANT)
    Q_PROPERTY(QUrl folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    Q_PROPERTY(QUrl folderAbove READ folderAbove NOTIFY folderChanged)
    Q_PROPERTY(verandel::VerandelPage::Value page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QStringList pageTitles READ pageTitles CONSTANT)
    Q_PROPERTY(verandel::VerandelSheet::Value sheet READ sheet WRITE setSheet NOTIFY sheetChanged)
    Q_PROPERTY(verandel::PreviewState* preview READ preview CONSTANT)
    Q_PROPERTY(verandel::HistoryState* history READ history CONSTANT)
    Q_PROPERTY(verandel::OutcomeState* outcome READ outcome CONSTANT)
    Q_PROPERTY(verandel::ProgressState* progress READ progress CONSTANT)
    Q_PROPERTY(verandel::KeepListState* keepList READ keepList CONSTANT)
    Q_PROPERTY(verandel::CategoriesState* categories READ categories CONSTANT)
    Q_PROPERTY(verandel::FolderChooserState* folderChooser READ folderChooser CONSTANT)
    Q_PROPERTY(verandel::ScheduleState* schedule READ schedule CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit VerandelView(QObject* parent = nullptr);

    // Where the next core calls run; Qt's thread pool unless replaced.
    void setBackground(Background background) { background_ = std::move(background); }

    // The user's desktop folder, looked up once.
    static const QUrl& desktop();

    QString journalFolder() const;
    QUrl folder() const { return folder_; }
    QString folderText() const;
    // The folder that holds the folder on view; the root folder is its own.
    QUrl folderAbove() const;
    VerandelPage::Value page() const { return page_; }
    void setPage(VerandelPage::Value page);
    QStringList pageTitles() const;

    // The sheet that is open, if any. Opening the folder picker starts a
    // chooser, and closing it ends the desktop's; opening the keep list reads
    // it again, as opening the categories does theirs; the skipped entries
    // open only when there are some.
    VerandelSheet::Value sheet() const { return sheet_; }
    void setSheet(VerandelSheet::Value sheet);
    // Closes `sheet` when it is the one open: a sheet that has closed says so
    // after another may have opened.
    Q_INVOKABLE void dismissSheet(VerandelSheet::Value sheet);

    // The plan on view, its ticks, the rule and the entry the keyboard is on.
    PreviewState* preview() const { return preview_; }
    // The journal's batches, the selection and the undo waiting for confirmation.
    HistoryState* history() const { return history_; }
    // The banner: how the last unit of work went.
    OutcomeState* outcome() const { return outcome_; }
    ProgressState* progress() const { return progress_; }
    // The names and patterns that never move.
    KeepListState* keepList() const { return keepList_; }
    // The person's own categories and what is wrong with their file.
    CategoriesState* categories() const { return categories_; }

    // Which folder chooser opens, and the state of the window's own.
    FolderChooserState* folderChooser() const { return folderChooser_; }
    // "自动整理": the folder on view's schedule and every folder's.
    ScheduleState* schedule() const { return schedule_; }

    bool busy() const { return busy_; }

    Q_INVOKABLE void scan();
    // Moves the ticked entries.
    Q_INVOKABLE void apply();
    // The move confirmation's "移动选中项": moves the ticked entries of the
    // plan it was opened for, and nothing when that plan has gone since.
    Q_INVOKABLE void confirmMove();
    Q_INVOKABLE void loadHistory();
    Q_INVOKABLE void chooseFolder(const QUrl& url);
    // Completion of the folder chooser: a chosen folder, or its failure.
    Q_INVOKABLE void folderChooserFinished(const QUrl& url);
    Q_INVOKABLE void folderChooserFailed(const QString& description);
    Q_INVOKABLE void openFolder() const;
    // Shows the plan's focused entry in the file manager.
    Q_INVOKABLE void revealFocused();
    // "始终保留": puts the plan's focused entry's exact name on the keep list
    // and scans again, so that it leaves the plan; the other entries keep the
    // ticks the person left them with. The keyboard keeps its place: the entry
    // that takes the kept one's row is focused at once, and stays so.
    Q_INVOKABLE void keepFocused();
    // Takes a pattern off the keep list, and scans again when a plan is on
    // view, the entries already in it keeping their ticks.
    Q_INVOKABLE void removeKept(const QString& pattern);
    // Puts a pattern the person wrote on the keep list, and scans again when
    // a plan is on view, the entries left in it keeping their ticks. Returns
    // why not, in words, or an empty text once the list has it.
    Q_INVOKABLE QString addKept(const QString& pattern);
    // Takes a line the keep list cannot be read with off it, and scans again
    // when a plan is on view.
    Q_INVOKABLE void removeKeptLine(int line);
    // The person's categories, changed from the window. Each returns why not,
    // in words, or an empty text once the file has the change; a change scans
    // again when a plan is on view, every entry that keeps its category
    // keeping its tick. `patterns` holds one pattern per line.
    Q_INVOKABLE QString addCategory(const QString& name, const QString& patterns);
    Q_INVOKABLE QString editCategory(const QString& name, const QString& patterns);
    Q_INVOKABLE QString removeCategory(const QString& name);
    // Takes a line the categories file cannot be read with off it.
    Q_INVOKABLE QString removeCategoriesLine(int line);
    // "以后把 .EXT 文件放进…": adds "*.EXT", the focused entry's extension,
    // to category `name`, made when it is not there yet.
    Q_INVOKABLE QString placeFocusedExtension(const QString& name);
    // The banner's "撤销": asks to undo the batch the last tidy wrote, through
    // the same confirmation as the history page's undo.
    Q_INVOKABLE void requestUndoOfLastTidy();
    // The history page with batch `id` selected (from a notification's "查看",
    // or the batch a scheduled run wrote).
    Q_INVOKABLE void showBatch(const QString& id);
    // Looks up where each entry of the selected batch is now, then opens the
    // sheet that lists them.
    Q_INVOKABLE void showSelectedBatchEntries();
    // The undo confirmation's "移回原位置": undoes the history's pending restore.
    Q_INVOKABLE void confirmRestore();
    // Asks the user manager for every schedule again.
    Q_INVOKABLE void loadSchedules();
    // The folder on view tidied as `choice` (ScheduleState::Choice) says, by
    // the rule and the toggle on view, only what has not changed for `days`.
    Q_INVOKABLE void setSchedule(int choice, int days);
    // Turns off the schedule of `folder`, a path.
    Q_INVOKABLE void removeSchedule(const QString& folder);
    // The closing confirmation's "不再恢复": closes the history's pending
    // closing, then reads the history again. Moves no file.
    Q_INVOKABLE void confirmClose();

signals:
    void folderChanged();
    void pageChanged();
    void sheetChanged();
    void busyChanged();
    // A tidy's unit of work is over, its follow-up scan included, and the
    // window is idle again: the cue for the keyboard to go to its outcome.
    void tidyFinished();
    // A scan asked for is over, and the window idle again: its figures are new.
    void scanFinished();

private:
    // The tests' and the benchmark's way in (tests/window/VerandelViewSeam.hpp).
    friend struct VerandelViewSeam;

    using Ticks = PreviewState::Ticks;

    // Runs one unit of work under the busy guard; a failure goes to the banner.
    // `afterwards`, when given, runs once the work is over and the view idle,
    // whether the work succeeded or not.
    void perform(const std::function<QFuture<void>()>& work, const std::function<void()>& afterwards = {});
    // Scans the folder, installs the plan ticked as `ticks` says, then shows
    // `notice` (when given) in the banner. With `focus`, the entry of that name
    // is focused in the new plan, if it is there.
    void scanThen(const QString& notice, Ticks ticks, const QString& focus = {});
    // After a change of the person's categories: `refusal` when there is one,
    // else the notice, with a scan when a plan is on view.
    QString categoriesChanged(const QString& refusal, const QString& notice);
    // The folder on view becomes the one the scan found: links resolved.
    void showFolderAsScanned(const std::filesystem::path& root);
    void restore(const Uuid& id);
    // The journal's batches that read, newest first, each with its progress,
    // and the files that do not; reads no window state.
    QFuture<HistorySummary> readHistory() const;
    void setBusy(bool busy);
    std::filesystem::path folderPath() const;
    // Runs the schedule change that waits, or the look-up asked for, unless
    // one runs already (ScheduleActions.cpp).
    void runScheduleWork();

    const Organizer organizer_;
    Background background_;
    QUrl folder_;
    VerandelPage::Value page_ = VerandelPage::Preview;
    VerandelSheet::Value sheet_ = VerandelSheet::None;
    bool busy_ = false;
    PreviewState* preview_;
    HistoryState* history_;
    OutcomeState* outcome_;
    ProgressState* progress_;
    KeepListState* keepList_;
    CategoriesState* categories_;
    FolderChooserState* folderChooser_;
    ScheduleState* schedule_;
    // The program the schedules run: this one.
    std::filesystem::path program_;
    bool scheduleReloadWanted_ = false;
};

} // namespace verandel
