// The state half of VerandelView: fields, derived values and their setters.
// The actions are in VerandelActions.cpp.

#include "VerandelView.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QFile>

#include <algorithm>
#include <unordered_set>

namespace verandel {

namespace {

// Builds the same path as Wording::journalFolder() does on its own, so a change to one has to be
// made in the other too.
std::filesystem::path journalLocation()
{
    return QFile::encodeName(platform::applicationSupportFolder() + QStringLiteral("/Verandel/History")).toStdString();
}

} // namespace

// Both models are handed this view while it is still being constructed, so their constructors must
// not rely on members initialized after them.
VerandelView::VerandelView(QObject* parent)
    : QObject(parent)
    , organizer_(journalLocation())
    , accent_(QStringLiteral("#0f9d9a"))
    , folder_(desktop())
    , previewModel_(new PreviewTableModel(*this, this))
    , historyModel_(new HistoryTableModel(*this, this))
{
}

const QUrl& VerandelView::desktop()
{
    // Looked up once, on the first call; the returned reference stays valid for the rest of the
    // run.
    static const QUrl url = QUrl::fromLocalFile(platform::desktopFolder());
    return url;
}

QString VerandelView::journalFolder() const
{
    return QFile::decodeName(organizer_.journalURL().c_str());
}

QString VerandelView::folderText() const
{
    return platform::abbreviatingWithTilde(folder_.toLocalFile());
}

std::filesystem::path VerandelView::folderPath() const
{
    return QFile::encodeName(folder_.toLocalFile()).toStdString();
}

void VerandelView::setPage(VerandelPage::Value page)
{
    // Setting the current page again does nothing, so the history is loaded on entering its page,
    // not on selecting it twice. The page signal goes out before the load starts.
    if (page_ == page)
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
    // A rule other than Month falls back to grouping by kind.
    return rule_ == Month ? FolderRule(FolderRule::month) : FolderRule(FolderRule::kind);
}

void VerandelView::setRule(Rule rule)
{
    if (rule_ == rule)
        return;
    rule_ = rule;
    emit ruleChanged();
    // Only an existing preview is computed again; without one the new rule is merely stored. rule_
    // is set before scan() runs, so the scan can already read the new value.
    if (preview_)
        scan();
}

QStringList VerandelView::ruleTitles() const
{
    return {QStringLiteral("按文件类型"), QStringLiteral("按修改月份")};
}

void VerandelView::setIncludeFolders(bool includeFolders)
{
    if (includeFolders_ == includeFolders)
        return;
    includeFolders_ = includeFolders;
    emit includeFoldersChanged();
    if (preview_)
        scan();
}

const std::vector<OrganizationItem>& VerandelView::previewItems() const
{
    // The shared empty list lets callers loop without checking for a preview. Otherwise the
    // reference points into preview_ and holds only until replacePreview() runs.
    static const std::vector<OrganizationItem> none;
    return preview_ ? preview_->items : none;
}

std::set<std::string> VerandelView::movableIDs() const
{
    std::set<std::string> names;
    for (const auto& item : previewItems()) {
        // The end hint makes insertion cheap when the items arrive sorted by name; in another
        // order the result is the same, only slower.
        if (!item.conflict)
            names.insert(names.end(), item.name);
    }
    return names;
}

int VerandelView::groupCount() const
{
    // The views point into the preview's own strings, which outlive this local set, so no group
    // name is copied.
    std::unordered_set<std::string_view> groups;
    for (const auto& item : previewItems())
        groups.insert(item.group);
    return static_cast<int>(groups.size());
}

qint64 VerandelView::skippedCount() const
{
    if (!preview_)
        return 0;
    // Conflicts count as skipped: with 2 skipped by the scan and 10 items of which 7 are movable,
    // this gives 2 + 10 - 7 = 5. It relies on movableCount_ being updated together with preview_.
    return preview_->skipped + static_cast<qint64>(preview_->items.size()) - movableCount_;
}

void VerandelView::replacePreview(std::optional<OrganizationPreview> preview, std::set<std::string> chosen)
{
    // The table reads the preview in place, so items and ticks may change only between these two
    // calls. The movable count is taken after the assignment, from the new items, and the signals
    // follow once all three members agree.
    previewModel_->beginReplace();
    preview_ = std::move(preview);
    chosen_ = std::move(chosen);
    const auto& items = previewItems();
    movableCount_ = static_cast<int>(std::count_if(items.begin(), items.end(), [](const auto& item) { return !item.conflict; }));
    previewModel_->endReplace();
    emit previewChanged();
    emit chosenChanged();
}

void VerandelView::clearPreview()
{
    replacePreview(std::nullopt, {});
    setFocused({});
}

bool VerandelView::setChosen(int row, bool checked)
{
    const auto& items = previewItems();
    if (row < 0 || row >= static_cast<int>(items.size()))
        return false;
    const auto& item = items[static_cast<size_t>(row)];
    if (item.conflict)
        return false;
    // True only if the tick really changed: ticking a ticked row returns false and emits nothing,
    // as do a row out of range and a conflicting item above.
    const bool changed = checked ? chosen_.insert(item.name).second : chosen_.erase(item.name) > 0;
    if (changed)
        emit chosenChanged();
    return changed;
}

void VerandelView::toggleAll()
{
    // Clears the ticks when allChosen() holds and otherwise ticks all movable items, so 3 of 5
    // becomes 5, and the next call makes it 0.
    chosen_ = allChosen() ? std::set<std::string>{} : movableIDs();
    emit chosenReplaced();
    emit chosenChanged();
}

void VerandelView::setFocused(const QString& focused)
{
    if (focused_ == focused)
        return;
    focused_ = focused;
    emit focusedChanged();
}

void VerandelView::setHistory(std::vector<MoveBatch> history)
{
    historyModel_->beginReplace();
    history_ = std::move(history);
    historyModel_->endReplace();
    emit historyChanged();
    // The selected batch is looked up in history_, so it can change here although the selected id
    // stays the same.
    emit selectedBatchChanged();
}

void VerandelView::setHistorySelection(const QString& id)
{
    if (historySelection_ == id)
        return;
    historySelection_ = id;
    emit historySelectionChanged();
    emit selectedBatchChanged();
}

// Null when nothing is selected, the id does not parse, no batch has it, or the batch is already
// restored. The pointer leads into history_, so it must not be kept across setHistory().
const MoveBatch* VerandelView::selectedBatch() const
{
    if (historySelection_.isEmpty())
        return nullptr;
    const auto id = Uuid::parse(historySelection_.toStdString());
    if (!id)
        return nullptr;
    const auto batch = std::find_if(history_.begin(), history_.end(), [&](const MoveBatch& b) { return b.id == *id; });
    if (batch == history_.end() || batch->isRestored)
        return nullptr;
    return &*batch;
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
    // Keeps a copy, so that a history reload before the restore is confirmed or dismissed cannot
    // change or invalidate the batch.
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
    if (showApply_ == show)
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
    // The QML form of the issues is rebuilt here only, in the same order, so that issueList() can
    // return it without converting on each read.
    issueList_.clear();
    for (const auto& issue : issues_) {
        issueList_.append(QVariantMap{{QStringLiteral("name"), QString::fromStdString(issue.name)},
                                      {QStringLiteral("reason"), QString::fromStdString(issue.reason)}});
    }
    emit issuesChanged();
}

QVariantList VerandelView::issueList() const
{
    return issueList_;
}

} // namespace verandel
