// The state half of VerandelView: fields, derived values and their setters.
// The actions are in VerandelActions.cpp.

#include "VerandelView.hpp"
#include "Folders.hpp"
#include "Formatting.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QCoreApplication>
#include <QFile>

namespace verandel {

VerandelView::VerandelView(QObject* parent)
    : QObject(parent)
    , organizer_(Folders::journal())
    , folder_(desktop())
    , preview_(new PreviewState(this))
    , history_(new HistoryState(organizer_.journalURL(), this))
    , outcome_(new OutcomeState(this))
    , progress_(new ProgressState(this))
    , keepList_(new KeepListState(this))
    , categories_(new CategoriesState(this))
    , folderChooser_(new FolderChooserState(this))
    , schedule_(new ScheduleState(this))
    , program_(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString())
{
    // A schedule turned on here is of the folder on view, by the rule and the toggle on view.
    const auto viewSettingsChanged = [this] {
        const PreviewState::ScanSettings settings = preview_->scanSettings();
        schedule_->setViewSettings(settings.rule, settings.includeFolders);
    };
    viewSettingsChanged();
    schedule_->setFolder(folderPath());
    connect(this, &VerandelView::folderChanged, this, [this] { schedule_->setFolder(folderPath()); });
    connect(preview_, &PreviewState::ruleChanged, this, viewSettingsChanged);
    connect(preview_, &PreviewState::includeFoldersChanged, this, viewSettingsChanged);
    connect(preview_, &PreviewState::planOutdated, this, &VerandelView::scan);
    connect(folderChooser_, &FolderChooserState::chosen, this, [this](const QUrl& chosen) {
        dismissSheet(VerandelSheet::FolderPicker);
        folderChooserFinished(chosen);
    });
    connect(folderChooser_, &FolderChooserState::cancelled, this, [this] { dismissSheet(VerandelSheet::FolderPicker); });
    connect(folderChooser_, &FolderChooserState::failed, this, [this](const QString& description) {
        dismissSheet(VerandelSheet::FolderPicker);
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
    // A move asked for on the preview is not confirmed from another page.
    if (page != VerandelPage::Preview)
        preview_->dismissMove();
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

void VerandelView::setSheet(VerandelSheet::Value sheet)
{
    if (sheet_ == sheet || (sheet == VerandelSheet::Skipped && preview_->model()->skippedCount() == 0))
        return;
    if (sheet_ == VerandelSheet::FolderPicker)
        folderChooser_->stop();
    // Which chooser opens is settled before the QML hears of it.
    if (sheet == VerandelSheet::FolderPicker)
        folderChooser_->start(folder_);
    else if (sheet == VerandelSheet::KeepList)
        keepList_->reload();
    else if (sheet == VerandelSheet::Categories || sheet == VerandelSheet::ExtensionCategory)
        categories_->reload();
    else if (sheet == VerandelSheet::Schedule)
        loadSchedules();
    sheet_ = sheet;
    emit sheetChanged();
}

void VerandelView::dismissSheet(VerandelSheet::Value sheet)
{
    if (sheet_ == sheet)
        setSheet(VerandelSheet::None);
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
