// The window's root: its fields, the wiring of its parts, and what reaches
// outside the window.

#include "VerandelView.hpp"
#include "FileViewer.hpp"
#include "Folders.hpp"
#include "Formatting.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QFile>

namespace verandel {

VerandelView::VerandelView(QObject* parent)
    : QObject(parent)
    , outcome_(new OutcomeState(this))
    , progress_(new ProgressState(this))
    , runner_(new WorkRunner(Organizer(Folders::journal()), outcome_, progress_, this))
    , folder_(new FolderOnView(desktop(), this))
    , preview_(new PreviewState(runner_, folder_, this))
    , history_(new HistoryState(runner_, this))
    , keepList_(new KeepListState(runner_, preview_, this))
    , categories_(new CategoriesState(runner_, preview_, this))
    , folderChooser_(new FolderChooserState(this))
    , schedule_(new ScheduleState(runner_, this))
{
    // The preview locks itself before the window hears that work runs.
    connect(runner_, &WorkRunner::busyChanged, this, &VerandelView::busyChanged);
    connect(folder_, &FolderOnView::changed, this, &VerandelView::folderChanged);
    connect(preview_, &PreviewState::scanFinished, this, &VerandelView::scanFinished);
    connect(preview_, &PreviewState::tidyFinished, this, &VerandelView::tidyFinished);
    // The history opens on the run just made, its undo at hand.
    connect(preview_, &PreviewState::tidied, history_, &HistoryState::setSelection);
    // After an undo the plan no longer says where its entries are.
    connect(history_, &HistoryState::restored, preview_, &PreviewState::clear);
    connect(history_, &HistoryState::entriesRead, this, [this] { setSheet(VerandelSheet::BatchEntries); });

    // A schedule turned on here is of the folder on view, by the rule and the toggle on view.
    const auto viewSettingsChanged = [this] {
        const PreviewState::ScanSettings settings = preview_->scanSettings();
        schedule_->setViewSettings(settings.rule, settings.includeFolders);
    };
    viewSettingsChanged();
    schedule_->setFolder(folder_->path());
    connect(folder_, &FolderOnView::changed, this, [this] { schedule_->setFolder(folder_->path()); });
    connect(preview_, &PreviewState::ruleChanged, this, viewSettingsChanged);
    connect(preview_, &PreviewState::includeFoldersChanged, this, viewSettingsChanged);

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
    // Initialized on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const QUrl url = QUrl::fromLocalFile(platform::desktopFolder());
    return url;
}

QString VerandelView::journalFolder() const
{
    return QFile::decodeName(runner_->organizer().journalURL().c_str());
}

QString VerandelView::folderText() const
{
    return Formatting::abbreviatingWithTilde(folder().toLocalFile());
}

QUrl VerandelView::folderAbove() const
{
    return Folders::above(folder());
}

// While work runs, the page switcher is disabled; the page holds still on its
// own as well, whoever asks (an assistive technology, a test, a stray binding).
void VerandelView::setPage(VerandelPage::Value page)
{
    if (page_ == page || busy())
        return;
    // A move asked for on the preview is not confirmed from another page.
    if (page != VerandelPage::Preview)
        preview_->dismissMove();
    page_ = page;
    emit pageChanged();
    if (page_ == VerandelPage::History)
        history_->load();
}

QStringList VerandelView::pageTitles() const
{
    QStringList titles;
    // Titles follow allCases(), so a title's index equals its page's enum value: 0 for Preview, 1
    // for History.
    for (const auto page : VerandelPage::allCases())
        titles << VerandelPage::title(page);
    return titles;
}

void VerandelView::showBatch(const QString& id)
{
    const std::optional<Uuid> batch = Uuid::parse(id.toStdString());
    if (!batch)
        return;
    // Asked for while work runs (the schedules' look-up, say), it is shown
    // once that is over, after what its end sets going at once.
    if (busy()) {
        connect(runner_, &WorkRunner::busyChanged, this, [this, id] { showBatch(id); },
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    history_->setSelection(QString::fromStdString(batch->text()));
    if (page_ == VerandelPage::History)
        history_->load();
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
        folderChooser_->start(folder());
    else if (sheet == VerandelSheet::KeepList)
        keepList_->reload();
    else if (sheet == VerandelSheet::Categories || sheet == VerandelSheet::ExtensionCategory)
        categories_->reload();
    else if (sheet == VerandelSheet::Schedule)
        schedule_->load();
    sheet_ = sheet;
    emit sheetChanged();
}

void VerandelView::dismissSheet(VerandelSheet::Value sheet)
{
    // With Issues open, a late dismissal of KeepList changes nothing.
    if (sheet_ == sheet)
        setSheet(VerandelSheet::None);
}

void VerandelView::chooseFolder(const QUrl& url)
{
    // The running work belongs to the folder on view; another one waits until it is done.
    if (busy())
        return;
    folder_->set(url);
    preview_->clear();
    setPage(VerandelPage::Preview);
    preview_->scan();
}

void VerandelView::folderChooserFinished(const QUrl& url)
{
    if (const auto refusal = Folders::refusal(url)) {
        folderChooserFailed(*refusal);
        return;
    }
    chooseFolder(url);
}

void VerandelView::folderChooserFailed(const QString& description)
{
    outcome_->showFailure(description);
}

void VerandelView::openFolder() const
{
    FileViewer::openFolder(folder());
}

void VerandelView::revealFocused()
{
    const QString name = preview_->focused();
    if (name.isEmpty())
        return;
    FileViewer::revealEntry(FileViewer::entryUrl(folder(), name), folder(), this);
}

} // namespace verandel
