#pragma once

#include "Background.hpp"
#include "CategoriesState.hpp"
#include "FolderChooserState.hpp"
#include "FolderOnView.hpp"
#include "HistoryState.hpp"
#include "KeepListState.hpp"
#include "OutcomeState.hpp"
#include "ProgressState.hpp"
#include "PreviewState.hpp"
#include "ScheduleState.hpp"
#include "VerandelPage.hpp"
#include "VerandelSheet.hpp"
#include "WorkRunner.hpp"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace verandel {

// The window's root: the folder on view, the page, the open sheet and `busy`,
// and what reaches outside the window (the file manager, the folder chooser,
// the requests app/WindowHost passes on). Each part the pages show (the
// preview, the history, the banner, the progress, the keep list, the person's
// categories, the folder chooser, the schedules) is a state of its own with its
// own actions; the parts that work share the one runner made here, which runs
// one unit of work at a time on the thread pool.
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
    void setBackground(Background background) { runner_->setBackground(std::move(background)); }

    // The user's desktop folder, looked up once.
    static const QUrl& desktop();

    QString journalFolder() const;
    QUrl folder() const { return folder_->url(); }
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

    // A unit of work runs: the page switcher and the parts' actions wait.
    bool busy() const { return runner_->busy(); }

    // Another folder on view, and its plan.
    Q_INVOKABLE void chooseFolder(const QUrl& url);
    // Completion of the folder chooser: a chosen folder, or its failure.
    Q_INVOKABLE void folderChooserFinished(const QUrl& url);
    Q_INVOKABLE void folderChooserFailed(const QString& description);
    Q_INVOKABLE void openFolder() const;
    // Shows the plan's focused entry in the file manager.
    Q_INVOKABLE void revealFocused();
    // The history page with batch `id` selected (from a notification's "查看",
    // or the batch a scheduled run wrote), once the work that runs is over.
    Q_INVOKABLE void showBatch(const QString& id);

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
    OutcomeState* outcome_;
    ProgressState* progress_;
    WorkRunner* runner_;
    FolderOnView* folder_;
    VerandelPage::Value page_ = VerandelPage::Preview;
    VerandelSheet::Value sheet_ = VerandelSheet::None;
    PreviewState* preview_;
    HistoryState* history_;
    KeepListState* keepList_;
    CategoriesState* categories_;
    FolderChooserState* folderChooser_;
    ScheduleState* schedule_;
};

} // namespace verandel
