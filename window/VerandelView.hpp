#pragma once

#include "Background.hpp"
#include "HistoryTableModel.hpp"
#include "PreviewTableModel.hpp"
#include "VerandelPage.hpp"
#include "Wording.hpp"

#include <verandel/Organizer.hpp>

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace verandel {

// The window's root state: every field the frame and the pages show, and the
// actions that change them. Core calls run on the thread pool one unit of work at
// a time (`busy`); their answers are stored here, on the main thread.
class VerandelView : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString journalFolder READ journalFolder CONSTANT)
    Q_PROPERTY(QUrl folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QString folderText READ folderText NOTIFY folderChanged)
    Q_PROPERTY(QUrl folderAbove READ folderAbove NOTIFY folderChanged)
    Q_PROPERTY(verandel::VerandelPage::Value page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QStringList pageTitles READ pageTitles CONSTANT)
    Q_PROPERTY(Rule rule READ rule WRITE setRule NOTIFY ruleChanged)
    Q_PROPERTY(QStringList ruleTitles READ ruleTitles CONSTANT)
    Q_PROPERTY(bool includeFolders READ includeFolders WRITE setIncludeFolders NOTIFY includeFoldersChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY previewChanged)
    Q_PROPERTY(int movableCount READ movableCount NOTIFY previewChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY previewChanged)
    Q_PROPERTY(qint64 skippedCount READ skippedCount NOTIFY previewChanged)
    Q_PROPERTY(verandel::PreviewTableModel* previewModel READ previewModel CONSTANT)
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY chosenChanged)
    Q_PROPERTY(bool allChosen READ allChosen NOTIFY chosenChanged)
    Q_PROPERTY(QString focused READ focused WRITE setFocused NOTIFY focusedChanged)
    Q_PROPERTY(int focusedRow READ focusedRow NOTIFY focusedChanged)
    Q_PROPERTY(verandel::HistoryTableModel* historyModel READ historyModel CONSTANT)
    Q_PROPERTY(int historyCount READ historyCount NOTIFY historyChanged)
    Q_PROPERTY(QString historySelection READ historySelection WRITE setHistorySelection NOTIFY historySelectionChanged)
    Q_PROPERTY(int selectedHistoryRow READ selectedHistoryRow NOTIFY selectedHistoryRowChanged)
    Q_PROPERTY(bool hasSelectedBatch READ hasSelectedBatch NOTIFY selectedBatchChanged)
    Q_PROPERTY(bool hasPendingRestore READ hasPendingRestore NOTIFY pendingRestoreChanged)
    Q_PROPERTY(int pendingRestoreCount READ pendingRestoreCount NOTIFY pendingRestoreChanged)
    Q_PROPERTY(bool showFolderPicker READ showFolderPicker WRITE setShowFolderPicker NOTIFY showFolderPickerChanged)
    Q_PROPERTY(bool showApply READ showApply WRITE setShowApply NOTIFY showApplyChanged)
    Q_PROPERTY(bool showIssues READ showIssues WRITE setShowIssues NOTIFY showIssuesChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool warning READ warning NOTIFY warningChanged)
    Q_PROPERTY(QVariantList issues READ issueList NOTIFY issuesChanged)

public:
    // FolderRule's cases under names that QML reaches.
    enum Rule { Kind = FolderRule::kind, Month = FolderRule::month };
    Q_ENUM(Rule)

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
    Rule rule() const { return rule_; }
    void setRule(Rule rule);
    QStringList ruleTitles() const;
    bool includeFolders() const { return includeFolders_; }
    void setIncludeFolders(bool includeFolders);

    // Shared and never changed once stored: an action takes its copy of the
    // preview without copying 100,000 items on the main thread.
    const std::shared_ptr<const OrganizationPreview>& preview() const { return previewModel_->preview(); }
    bool hasPreview() const { return preview() != nullptr; }
    // The items shown by the preview table; empty without a preview.
    const std::vector<OrganizationItem>& previewItems() const { return previewModel_->items(); }
    int itemCount() const { return static_cast<int>(previewItems().size()); }
    int movableCount() const { return movableCount_; }
    int groupCount() const { return groupCount_; }
    qint64 skippedCount() const;
    PreviewTableModel* previewModel() const { return previewModel_; }

    // The ticked names, put together on request.
    std::set<std::string> chosen() const { return previewModel_->tickedNames(); }
    // Ticks or clears the entry of one preview row; a conflicting entry is never
    // ticked. Returns whether `chosen` changed.
    bool setChosen(int row, bool checked);
    int chosenCount() const { return previewModel_->tickedCount(); }
    // `chosen` only ever holds movable names, so equal sizes mean equal sets.
    bool allChosen() const { return chosenCount() == movableCount_; }

    QString focused() const { return focused_; }
    void setFocused(const QString& focused);
    // The preview row of `focused`, or -1.
    int focusedRow() const { return focusedRow_; }
    // Focuses the entry of preview row `row`, kept inside the table; the
    // keyboard's way through the plan. Nothing without rows.
    Q_INVOKABLE void focusRow(int row);
    // Ticks or clears the focused entry (Space); never a conflicting one.
    Q_INVOKABLE void toggleFocusedTick();

    const std::vector<MoveBatch>& history() const { return historyModel_->batches(); }
    int historyCount() const { return static_cast<int>(history().size()); }
    HistoryTableModel* historyModel() const { return historyModel_; }
    QString historySelection() const { return historySelection_; }
    void setHistorySelection(const QString& id);
    // The first history row of the selected batch, or -1.
    int selectedHistoryRow() const;
    // Selects the batch of history row `row`, kept inside the table.
    Q_INVOKABLE void selectHistoryRow(int row);
    // The selected batch when it can still be undone.
    const MoveBatch* selectedBatch() const;
    bool hasSelectedBatch() const { return selectedBatch() != nullptr; }

    bool hasPendingRestore() const { return pendingRestore_.has_value(); }
    int pendingRestoreCount() const;

    bool showFolderPicker() const { return showFolderPicker_; }
    void setShowFolderPicker(bool show);
    bool showApply() const { return showApply_; }
    void setShowApply(bool show);
    bool showIssues() const { return showIssues_; }
    void setShowIssues(bool show);

    bool busy() const { return busy_; }
    QString notice() const { return notice_; }
    bool warning() const { return warning_; }
    const std::vector<OrganizationIssue>& issues() const { return issues_; }
    QVariantList issueList() const;

    Q_INVOKABLE void scan();
    Q_INVOKABLE void apply();
    Q_INVOKABLE void loadHistory();
    Q_INVOKABLE void chooseFolder(const QUrl& url);
    // Completion of the folder chooser: a chosen folder, or its failure.
    Q_INVOKABLE void folderChooserFinished(const QUrl& url);
    Q_INVOKABLE void folderChooserFailed(const QString& description);
    Q_INVOKABLE void openFolder() const;
    Q_INVOKABLE void revealFocused();
    // The select-all button: clears the selection when every movable entry is
    // ticked, else ticks exactly the movable entries.
    Q_INVOKABLE void toggleAll();
    // The history page's undo button and the undo confirmation.
    Q_INVOKABLE void requestRestore();
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void dismissRestore();

signals:
    void folderChanged();
    void pageChanged();
    void ruleChanged();
    void includeFoldersChanged();
    void previewChanged();
    void chosenChanged();
    void focusedChanged();
    void historyChanged();
    void historySelectionChanged();
    void selectedHistoryRowChanged();
    void selectedBatchChanged();
    void pendingRestoreChanged();
    void showFolderPickerChanged();
    void showApplyChanged();
    void showIssuesChanged();
    void busyChanged();
    void noticeChanged();
    void warningChanged();
    void issuesChanged();

private:
    // The tests' way in: an answer stored without a scan, a banner, an undo of
    // any batch, the undone one included.
    friend struct VerandelViewAccess;

    // Runs one unit of work under the busy guard; a failure goes to the banner.
    void perform(const std::function<QFuture<void>()>& work);
    void updatePreview(OrganizationPreview preview);
    void display(const OrganizationResult& result, Wording::Outcome outcome);
    void restore(const MoveBatch& batch);
    // The journal's batches, newest first; reads no window state.
    QFuture<std::vector<MoveBatch>> readHistory() const;
    // Installs a preview (or none), ticking every movable entry or none.
    void replacePreview(std::shared_ptr<const OrganizationPreview> preview, bool tickMovable);
    void clearPreview();
    void setHistory(std::vector<MoveBatch> history);
    void setBusy(bool busy);
    void setNotice(const QString& notice);
    void setWarning(bool warning);
    void setIssues(std::vector<OrganizationIssue> issues);
    std::filesystem::path folderPath() const;
    FolderRule folderRule() const;

    const Organizer organizer_;
    Background background_;
    QUrl folder_;
    VerandelPage::Value page_ = VerandelPage::Preview;
    Rule rule_ = Kind;
    bool includeFolders_ = false;
    int movableCount_ = 0;
    int groupCount_ = 0;
    qint64 skippedCount_ = 0;
    QString focused_;
    int focusedRow_ = -1;
    QString historySelection_;
    std::optional<MoveBatch> pendingRestore_;
    bool showFolderPicker_ = false;
    bool showApply_ = false;
    bool showIssues_ = false;
    bool busy_ = false;
    QString notice_;
    bool warning_ = false;
    std::vector<OrganizationIssue> issues_;
    QVariantList issueList_;
    PreviewTableModel* previewModel_;
    HistoryTableModel* historyModel_;
};

} // namespace verandel
