// The state half of VerandelView: fields, derived values and their setters.
// The actions are in VerandelActions.cpp.

#include "VerandelView.hpp"
#include "Folders.hpp"
#include "Formatting.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QFile>

namespace verandel {

VerandelView::VerandelView(QObject* parent)
    : QObject(parent)
    , organizer_(Folders::journal())
    , folder_(desktop())
    , preview_(new PreviewState(this))
    , history_(new HistoryState(organizer_.journalURL(), this))
    , outcome_(new OutcomeState(this))
    , keepList_(new KeepListState(this))
    , folderChooser_(new FolderChooserState(this))
{
    connect(preview_, &PreviewState::planOutdated, this, &VerandelView::scan);
    connect(folderChooser_, &FolderChooserState::chosen, this, [this](const QUrl& chosen) {
        setShowFolderPicker(false);
        folderChooserFinished(chosen);
    });
    connect(folderChooser_, &FolderChooserState::cancelled, this, [this] { setShowFolderPicker(false); });
    connect(folderChooser_, &FolderChooserState::failed, this, [this](const QString& description) {
        setShowFolderPicker(false);
        folderChooserFailed(description);
    });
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
    return Folders::above(folder_);
}

std::filesystem::path VerandelView::folderPath() const
{
    return Folders::localPath(folder_);
}

// While work runs, the page switcher is disabled; the page holds still on its
// own as well, whoever asks (an assistive technology, a test, a stray binding).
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
        titles << VerandelPage::title(page);
    return titles;
}

void VerandelView::showBatch(const QString& id)
{
    const std::optional<Uuid> batch = Uuid::parse(id.toStdString());
    if (!batch)
        return;
    history_->setSelection(QString::fromStdString(batch->text()));
    if (page_ == VerandelPage::History)
        loadHistory();
    else
        setPage(VerandelPage::History);
}

void VerandelView::setShowFolderPicker(bool show)
{
    if (showFolderPicker_ == show)
        return;
    // Which chooser opens is settled before the QML hears of it.
    if (show)
        folderChooser_->start(folder_);
    else
        folderChooser_->stop();
    showFolderPicker_ = show;
    emit showFolderPickerChanged();
}

void VerandelView::setShowIssues(bool show)
{
    if (showIssues_ == show)
        return;
    showIssues_ = show;
    emit showIssuesChanged();
}

void VerandelView::setShowSkipped(bool show)
{
    if (showSkipped_ == show || (show && preview_->model()->skippedCount() == 0))
        return;
    showSkipped_ = show;
    emit showSkippedChanged();
}

void VerandelView::setShowBatchEntries(bool show)
{
    if (showBatchEntries_ == show)
        return;
    showBatchEntries_ = show;
    emit showBatchEntriesChanged();
}

void VerandelView::setShowKeepList(bool show)
{
    if (showKeepList_ == show)
        return;
    if (show)
        keepList_->reload();
    showKeepList_ = show;
    emit showKeepListChanged();
}

void VerandelView::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    preview_->setLocked(busy);
    emit busyChanged();
}


} // namespace verandel
