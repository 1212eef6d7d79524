// The state half of VerandelView: fields, derived values and their setters.
// The actions are in VerandelActions.cpp.

#include "VerandelView.hpp"
#include "CoreText.hpp"
#include "Folders.hpp"
#include "Formatting.hpp"
#include "Wording.hpp"

#include <verandel/HistoryLookup.hpp>
#include <verandel/platform/Desktop.hpp>

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace verandel {

VerandelView::VerandelView(QObject* parent)
    : QObject(parent)
    , organizer_(Folders::journal())
    , folder_(desktop())
    , previewModel_(new PreviewTableModel(this))
    , historyModel_(new HistoryTableModel(this))
{
    connect(previewModel_, &PreviewTableModel::ticksChanged, this, &VerandelView::chosenChanged);
}

const QUrl& VerandelView::desktop()
{
    static const QUrl url = QUrl::fromLocalFile(platform::desktopFolder());
    return url;
}

QString VerandelView::journalFolder() const
{
    return QFile::decodeName(organizer_.journalURL().c_str());
}

QString VerandelView::folderText() const
{
    return Formatting::abbreviatingWithTilde(folder_.toLocalFile());
}

QUrl VerandelView::folderAbove() const
{
    QDir above(folder_.toLocalFile());
    above.cdUp();
    return QUrl::fromLocalFile(above.absolutePath());
}

std::filesystem::path VerandelView::folderPath() const
{
    return Folders::localPath(folder_);
}

// While work runs, the controls that change the page, the rule, the folders
// toggle and the ticks are disabled; the state holds still on its own as well,
// whoever asks (an assistive technology, a test, a stray binding).
void VerandelView::setPage(VerandelPage::Value page)
{
    if (page_ == page || busy_)
        return;
    page_ = page;
    emit pageChanged();
    if (page_ == VerandelPage::History)
        loadHistory();
}

QStringList VerandelView::pageTitles() const
{
    QStringList titles;
    for (const auto page : VerandelPage::allCases())
        titles << VerandelPage::rawValue(page);
    return titles;
}

FolderRule VerandelView::folderRule() const
{
    return FolderRule(static_cast<FolderRule::Value>(rule_));
}

void VerandelView::setRule(Rule rule)
{
    if (rule_ == rule || busy_)
        return;
    rule_ = rule;
    emit ruleChanged();
    if (hasPreview())
        scan();
}

QStringList VerandelView::ruleTitles() const
{
    return Wording::ruleTitles();
}

void VerandelView::setIncludeFolders(bool includeFolders)
{
    if (includeFolders_ == includeFolders || busy_)
        return;
    includeFolders_ = includeFolders;
    emit includeFoldersChanged();
    if (hasPreview())
        scan();
}

qint64 VerandelView::skippedCount() const
{
    if (!hasPreview())
        return 0;
    return skippedCount_;
}

void VerandelView::replacePreview(std::shared_ptr<const OrganizationPreview> preview, bool tickMovable)
{
    const Wording::PreviewFigures figures = preview ? Wording::figures(*preview) : Wording::PreviewFigures{};
    std::shared_ptr<const OrganizationPreview> old = previewModel_->replace(std::move(preview), tickMovable);
    movableCount_ = static_cast<int>(figures.movable);
    groupCount_ = static_cast<int>(figures.groups);
    skippedCount_ = figures.skipped;
    emit previewChanged();
    emit chosenChanged();
    // Freeing a large old preview is left to the thread pool, so the window
    // does not stutter when a scan replaces one.
    if (old && old.use_count() == 1 && old->items.size() > 1000)
        QThreadPool::globalInstance()->start([old = std::move(old)] {});
}

void VerandelView::clearPreview()
{
    replacePreview(nullptr, false);
    setFocused({});
}

bool VerandelView::setChosen(int row, bool checked)
{
    return previewModel_->setTicked(row, checked);
}

void VerandelView::toggleAll()
{
    previewModel_->tickAll(!allChosen());
}

void VerandelView::setFocused(const QString& focused)
{
    if (focused_ == focused)
        return;
    focused_ = focused;
    focusedRow_ = -1;
    if (!focused_.isEmpty())
        focusedRow_ = previewModel_->rowOf(focused_.toStdString());
    emit focusedChanged();
}

void VerandelView::focusRow(int row)
{
    const auto& items = previewItems();
    if (items.empty())
        return;
    row = std::clamp(row, 0, static_cast<int>(items.size()) - 1);
    if (row == focusedRow_)
        return;
    focused_ = QString::fromStdString(items[static_cast<size_t>(row)].name);
    focusedRow_ = row;
    emit focusedChanged();
}

void VerandelView::toggleFocusedTick()
{
    if (focusedRow_ >= 0)
        setChosen(focusedRow_, !previewModel_->isTicked(focusedRow_));
}

void VerandelView::setHistory(std::vector<MoveBatch> history)
{
    historyModel_->setBatches(std::move(history));
    emit historyChanged();
    emit selectedHistoryRowChanged();
    emit selectedBatchChanged();
}

void VerandelView::setHistorySelection(const QString& id)
{
    if (historySelection_ == id)
        return;
    historySelection_ = id;
    emit historySelectionChanged();
    emit selectedHistoryRowChanged();
    emit selectedBatchChanged();
}

int VerandelView::selectedHistoryRow() const
{
    const auto id = Uuid::parse(historySelection_.toStdString());
    if (!id)
        return -1;
    const auto& batches = history();
    const auto batch = std::find_if(batches.begin(), batches.end(), [&](const MoveBatch& b) { return b.id == *id; });
    return batch == batches.end() ? -1 : static_cast<int>(batch - batches.begin());
}

void VerandelView::selectHistoryRow(int row)
{
    const auto& batches = history();
    if (batches.empty())
        return;
    row = std::clamp(row, 0, static_cast<int>(batches.size()) - 1);
    setHistorySelection(QString::fromStdString(batches[static_cast<size_t>(row)].id.text()));
}

const MoveBatch* VerandelView::selectedBatch() const
{
    if (historySelection_.isEmpty())
        return nullptr;
    const auto id = Uuid::parse(historySelection_.toStdString());
    if (!id)
        return nullptr;
    const MoveBatch* batch = findBatch(history(), *id);
    return batch && !batch->isRestored ? batch : nullptr;
}

int VerandelView::pendingRestoreCount() const
{
    return pendingRestore_ ? static_cast<int>(pendingRestore_->count()) : 0;
}

void VerandelView::requestRestore()
{
    const auto* batch = selectedBatch();
    if (!batch)
        return;
    pendingRestore_ = *batch;
    emit pendingRestoreChanged();
}

void VerandelView::dismissRestore()
{
    if (!pendingRestore_)
        return;
    pendingRestore_.reset();
    emit pendingRestoreChanged();
}

void VerandelView::setShowFolderPicker(bool show)
{
    if (showFolderPicker_ == show)
        return;
    showFolderPicker_ = show;
    emit showFolderPickerChanged();
}

void VerandelView::setShowApply(bool show)
{
    // There is nothing to confirm without a tick, and no second move while one runs.
    if (showApply_ == show || (show && (busy_ || chosenCount() == 0)))
        return;
    showApply_ = show;
    emit showApplyChanged();
}

void VerandelView::setShowIssues(bool show)
{
    if (showIssues_ == show)
        return;
    showIssues_ = show;
    emit showIssuesChanged();
}

void VerandelView::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    previewModel_->setLocked(busy);
    emit busyChanged();
}

void VerandelView::setNotice(const QString& notice)
{
    if (notice_ == notice)
        return;
    notice_ = notice;
    emit noticeChanged();
}

void VerandelView::setWarning(bool warning)
{
    if (warning_ == warning)
        return;
    warning_ = warning;
    emit warningChanged();
}

void VerandelView::setIssues(std::vector<OrganizationIssue> issues)
{
    if (issues_ == issues)
        return;
    issues_ = std::move(issues);
    issueList_.clear();
    for (const auto& issue : issues_) {
        issueList_.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(issue.name)},
                                      {QStringLiteral("reason"), CoreText::shown(issue.reason)}});
    }
    emit issuesChanged();
}

QVariantList VerandelView::issueList() const
{
    return issueList_;
}

} // namespace verandel
