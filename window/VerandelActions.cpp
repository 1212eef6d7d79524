// The actions of VerandelView. Each unit of work goes through perform(): the busy
// guard, then a chain of core calls on the thread pool whose answers are stored by
// continuations that run on the main thread (the view is their context).

#include "FileViewer.hpp"
#include "Folders.hpp"
#include "VerandelView.hpp"
#include "Wording.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/CategoriesFile.hpp>
#include <verandel/KeepList.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/LongWork.hpp>

#include <QCoreApplication>
#include <QFile>

#include <memory>
#include <stdexcept>

namespace verandel {
namespace {

// A scan's answer with the person's categories it placed entries by, which
// the plan's rows name.
struct Scanned {
    OrganizationPreview plan;
    CustomCategories categories;
};

// A scan on a worker thread, leaving the keep list's entries where they are
// and placing first what the person's categories match. A faulty keep list or
// categories file stops it, with each of its problems.
Scanned scanWithLists(const Organizer& organizer, const std::filesystem::path& folder, PreviewState::ScanSettings settings)
{
    const KeepList keep = KeepListFile::usable();
    CustomCategories categories = CategoriesFile::usable();
    OrganizationPreview plan = organizer.preview(folder, settings.rule, settings.includeFolders, keep, categories);
    // Under the month rule they placed nothing.
    if (settings.rule.value() != FolderRule::kind)
        categories = {};
    return {std::move(plan), std::move(categories)};
}

} // namespace

void VerandelView::perform(const std::function<QFuture<void>()>& work, const std::function<void()>& afterwards)
{
    if (busy_)
        return;
    setBusy(true);
    outcome_->clear();
    // The unit of work starts from the event loop, never inside this call: a
    // continuation attached to an already finished call would otherwise run at
    // once, and the action would return idle.
    QMetaObject::invokeMethod(
        this,
        [this, work, afterwards] {
            work().then(this, [this, afterwards](QFuture<void> done) {
                try {
                    done.waitForFinished();
                } catch (const WorkFailure& failure) {
                    outcome_->showFailure(failure);
                } catch (const std::exception& error) {
                    outcome_->showFailure(WorkFailure::of(error));
                }
                progress_->finish();
                setBusy(false);
                if (afterwards)
                    afterwards();
            });
        },
        Qt::QueuedConnection);
}

void VerandelView::scan()
{
    scanThen({}, Ticks::movable);
}

void VerandelView::scanThen(const QString& notice, Ticks ticks, const QString& focus)
{
    if (busy_)
        return;
    const auto folder = folderPath();
    const auto settings = preview_->scanSettings();
    perform([=, this] {
        return background_.run("preview", [organizer = organizer_, folder, settings] {
                   return scanWithLists(organizer, folder, settings);
               })
            // takeResult: the plan moves into the state instead of being copied.
            .then(this, [this, notice, ticks, focus](QFuture<Scanned> scanned) {
                Scanned result = scanned.takeResult();
                showFolderAsScanned(result.plan.root);
                preview_->install(std::move(result.plan), ticks, std::move(result.categories));
                if (const int row = focus.isEmpty() ? -1 : preview_->model()->rowOf(focus.toStdString()); row >= 0)
                    preview_->focusRow(row);
                if (!notice.isEmpty())
                    outcome_->showNotice(notice);
            });
    }, [this] { emit scanFinished(); });
}

void VerandelView::showFolderAsScanned(const std::filesystem::path& root)
{
    // A folder reached through a link is shown, and journaled, as where it leads.
    const QUrl scanned = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(root.native())));
    if (scanned == folder_ || root.empty())
        return;
    folder_ = scanned;
    emit folderChanged();
}

void VerandelView::keepFocused()
{
    const QString name = preview_->focused();
    if (busy_ || name.isEmpty())
        return;
    if (const QString refusal = keepList_->keepName(name.toStdString()); !refusal.isEmpty()) {
        outcome_->showFailure(refusal);
        return;
    }
    // The entry leaves the plan; every other one keeps the tick the person left
    // it with. The keyboard moves on to the entry that takes its row, before the
    // scan, so that what is heard next is never the entry on its way out.
    const int row = preview_->focusedRow();
    const int count = preview_->model()->itemCount();
    preview_->focusRow(row + 1 < count ? row + 1 : row - 1);
    const QString next = preview_->focused() == name ? QString() : preview_->focused();
    scanThen(QCoreApplication::translate("VerandelView", "已加入保留列表：%1。它会留在原处，不再列入整理计划。").arg(name),
             Ticks::asLeft, next);
}

void VerandelView::removeKept(const QString& pattern)
{
    if (busy_)
        return;
    if (const QString refusal = keepList_->remove(pattern); !refusal.isEmpty()) {
        outcome_->showFailure(refusal);
        return;
    }
    const QString notice = QCoreApplication::translate("VerandelView", "已从保留列表移除：%1。").arg(pattern);
    // The entries the pattern kept come back ticked; the others stay as they were.
    if (preview_->hasPlan())
        scanThen(notice, Ticks::asLeft);
    else
        outcome_->showNotice(notice);
}

QString VerandelView::addKept(const QString& pattern)
{
    if (busy_)
        return {};
    if (QString refusal = keepList_->add(pattern); !refusal.isEmpty())
        return refusal;
    const QString notice = QCoreApplication::translate("VerandelView", "已加入保留列表：%1。").arg(pattern.trimmed());
    if (preview_->hasPlan())
        scanThen(notice, Ticks::asLeft);
    else
        outcome_->showNotice(notice);
    return {};
}

void VerandelView::removeKeptLine(int line)
{
    if (busy_)
        return;
    if (const QString refusal = keepList_->removeLine(line); !refusal.isEmpty()) {
        outcome_->showFailure(refusal);
        return;
    }
    const QString notice = QCoreApplication::translate("VerandelView", "已从保留列表移除第 %1 行。").arg(line);
    if (preview_->hasPlan())
        scanThen(notice, Ticks::asLeft);
    else
        outcome_->showNotice(notice);
}

QString VerandelView::categoriesChanged(const QString& refusal, const QString& notice)
{
    if (!refusal.isEmpty())
        return refusal;
    // The entries whose category changed are ticked anew; the others stay as they were.
    if (preview_->hasPlan())
        scanThen(notice, Ticks::asLeft);
    else
        outcome_->showNotice(notice);
    return {};
}

QString VerandelView::addCategory(const QString& name, const QString& patterns)
{
    if (busy_)
        return {};
    const QStringList added = CategoriesState::patternsOf(patterns);
    return categoriesChanged(categories_->add(name, added),
                             QCoreApplication::translate("VerandelView", "已加入分类「%1」：%2。")
                                 .arg(name, added.join(QLatin1Char(' '))));
}

QString VerandelView::editCategory(const QString& name, const QString& patterns)
{
    if (busy_)
        return {};
    return categoriesChanged(categories_->edit(name, CategoriesState::patternsOf(patterns)),
                             QCoreApplication::translate("VerandelView", "已更改分类「%1」的模式。").arg(name));
}

QString VerandelView::removeCategory(const QString& name)
{
    if (busy_)
        return {};
    return categoriesChanged(categories_->remove(name),
                             QCoreApplication::translate("VerandelView", "已移除分类「%1」。").arg(name));
}

QString VerandelView::removeCategoriesLine(int line)
{
    if (busy_)
        return {};
    return categoriesChanged(categories_->removeLine(line),
                             QCoreApplication::translate("VerandelView", "已从分类文件移除第 %1 行。").arg(line));
}

QString VerandelView::placeFocusedExtension(const QString& name)
{
    const QString extension = preview_->focusedExtension();
    if (busy_ || extension.isEmpty())
        return {};
    // The extension as it is, glob characters and all.
    const QString pattern = QStringLiteral("*.") + QString::fromStdString(keepPatternFor(extension.toStdString()));
    return categoriesChanged(categories_->add(name, {pattern}),
                             QCoreApplication::translate("VerandelView", "以后 .%1 文件会放进「%2」。").arg(extension, name));
}

void VerandelView::apply()
{
    // Nothing in a folder whose file system cannot move safely is moved, whoever asks.
    if (!preview_->hasPlan() || busy_ || !preview_->model()->tickable())
        return;
    // The stored plan never changes, so sharing it is taking a copy; the
    // ticks are copied as flags and become names on the worker thread.
    const std::shared_ptr<const OrganizationPreview> applied = preview_->plan();
    const auto ticks = std::make_shared<const std::vector<char>>(preview_->model()->ticks());
    const auto settings = preview_->scanSettings();
    perform([=, this] {
        const std::shared_ptr<WorkControl> control = progress_->begin(Wording::Outcome::moved);
        return background_.run("apply",
                            [organizer = organizer_, applied, ticks, control] {
                                std::set<std::string> names;
                                for (std::size_t row = 0; row < ticks->size(); ++row) {
                                    if ((*ticks)[row])
                                        names.insert(applied->items[row].name);
                                }
                                // The keep list as it is now: an entry put on it since
                                // the scan (from the command line, say) stays.
                                return applyWithControl(organizer, *applied, names, KeepListFile::usable(),
                                                        std::nullopt, LockWait{}, *control);
                            })
            .then(this,
                  [=, this](const ControlledResult& controlled) {
                      progress_->finish();
                      outcome_->show(controlled.result, Wording::Outcome::moved, controlled.stopped);
                      preview_->clear();
                      // The follow-up scan of the applied folder: its failure is dropped,
                      // the banner keeps the outcome of the move.
                      return background_.run("preview", [organizer = organizer_, root = applied->root, settings] {
                                 return scanWithLists(organizer, root, settings);
                             })
                          .then(this, [this](QFuture<Scanned> scanned) {
                              try {
                                  Scanned next = scanned.takeResult();
                                  preview_->install(std::move(next.plan), Ticks::movable, std::move(next.categories));
                              } catch (const WorkFailure&) {
                              }
                          });
                  })
            .unwrap();
    }, [this] { emit tidyFinished(); });
}

void VerandelView::confirmMove()
{
    if (!preview_->hasPendingMove())
        return;
    preview_->dismissMove();
    apply();
}

void VerandelView::restore(const Uuid& id)
{
    if (busy_)
        return;
    perform([=, this] {
        const std::shared_ptr<WorkControl> control = progress_->begin(Wording::Outcome::restored);
        return background_.run("restore",
                            [organizer = organizer_, id, control] {
                                return restoreWithControl(organizer, id, EmptiedFolders::remove, *control);
                            })
            .then(this,
                  [this](const ControlledResult& controlled) {
                      progress_->finish();
                      outcome_->show(controlled.result, Wording::Outcome::restored, controlled.stopped);
                      preview_->clear();
                      return readHistory();
                  })
            .unwrap()
            .then(this, [this](HistorySummary history) { history_->setHistory(std::move(history)); });
    });
}

void VerandelView::requestUndoOfLastTidy()
{
    const std::optional<Uuid> id = outcome_->undoBatch();
    if (busy_ || !id)
        return;
    // The batch as the journal has it now, selected on the history, whose
    // pending undo opens the confirmation.
    const QString selection = QString::fromStdString(id->text());
    perform([this, selection] {
        return readHistory().then(this, [this, selection](HistorySummary history) {
            history_->setHistory(std::move(history));
            history_->setSelection(selection);
            history_->requestRestore();
        });
    });
}

void VerandelView::showSelectedBatchEntries()
{
    const BatchSummary* selected = history_->selectedAnyBatch();
    if (busy_ || selected == nullptr)
        return;
    // The entries are read only now, from the file an undo of the batch reads.
    perform([this, id = selected->id] {
        return background_.run("whereabouts", [organizer = organizer_, id] {
                   return organizer.whereabouts(journaledBatch(organizer, id));
               })
            .then(this, [this](const std::vector<ItemWhereabouts>& entries) {
                history_->setEntries(entries);
                setSheet(VerandelSheet::BatchEntries);
            });
    });
}

void VerandelView::confirmRestore()
{
    if (const auto& pending = history_->pendingRestore())
        restore(pending->id);
}

void VerandelView::confirmClose()
{
    const auto& pending = history_->pendingClose();
    if (busy_ || !pending)
        return;
    const Uuid id = pending->id;
    perform([=, this] {
        return background_.run("close", [organizer = organizer_, id] { return closeBatch(organizer, id); })
            .then(this,
                  [this](bool) {
                      outcome_->showNotice(QCoreApplication::translate(
                          "VerandelView", "已关闭这批整理：剩下的项目不再恢复。没有移动或删除任何文件。"));
                      return readHistory();
                  })
            .unwrap()
            .then(this, [this](HistorySummary history) { history_->setHistory(std::move(history)); });
    });
}

QFuture<HistorySummary> VerandelView::readHistory() const
{
    return background_.run("history", [organizer = organizer_] { return historySummary(organizer); });
}

void VerandelView::loadHistory()
{
    perform([this] {
        return readHistory().then(this, [this](HistorySummary history) { history_->setHistory(std::move(history)); });
    });
}

void VerandelView::chooseFolder(const QUrl& url)
{
    // The running work belongs to the folder on view; another one waits until it is done.
    if (busy_)
        return;
    if (folder_ != url) {
        folder_ = url;
        emit folderChanged();
    }
    preview_->clear();
    setPage(VerandelPage::Preview);
    scan();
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
    FileViewer::openFolder(folder_);
}

void VerandelView::revealFocused()
{
    const QString name = preview_->focused();
    if (name.isEmpty())
        return;
    FileViewer::revealEntry(FileViewer::entryUrl(folder_, name), folder_, this);
}

} // namespace verandel
