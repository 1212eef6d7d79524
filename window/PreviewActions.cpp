// The actions of PreviewState: the scans and the moves, each one unit of work
// of the runner, whose core calls run on the thread pool and whose answers are
// stored by continuations on the main thread (the state is their context).

#include "FolderOnView.hpp"
#include "OutcomeState.hpp"
#include "PreviewState.hpp"
#include "ProgressState.hpp"
#include "SameNameText.hpp"
#include "WindowLog.hpp"
#include "Wording.hpp"
#include "WorkRunner.hpp"

#include <verandel/CategoriesFile.hpp>
#include <verandel/KeepList.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/SameName.hpp>

#include <QFile>

#include <memory>
#include <vector>

namespace verandel {
namespace {

// A scan's answer with the person's categories it placed entries by, which
// the plan's rows name.
struct Scanned {
    OrganizationPreview plan;
    CustomCategories categories;
    SameNameRows sameName{};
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
    SameNameRows sameName = SameNameRows::examine(plan);
    return {std::move(plan), std::move(categories), std::move(sameName)};
}

} // namespace

void PreviewState::scan()
{
    scanThen({}, Ticks::movable);
}

void PreviewState::scanThen(const QString& notice, Ticks ticks, const QString& focus)
{
    if (runner_->busy())
        return;
    const auto folder = folder_->path();
    const auto settings = scanSettings();
    runner_->perform([=, this] {
        return runner_->background()
            .run("preview", [organizer = runner_->organizer(), folder, settings] {
                return scanWithLists(organizer, folder, settings);
            })
            // takeResult: the plan moves into the state instead of being copied.
            .then(this, [this, notice, ticks, focus](QFuture<Scanned> scanned) {
                Scanned result = scanned.takeResult();
                showFolderAsScanned(result.plan.root);
                install(std::move(result.plan), ticks, std::move(result.categories), std::move(result.sameName));
                if (const int row = focus.isEmpty() ? -1 : model_->rowOf(focus.toStdString()); row >= 0)
                    focusRow(row);
                if (!notice.isEmpty())
                    runner_->outcome()->showNotice(notice);
            });
    }, [this] { emit scanFinished(); });
}

void PreviewState::scanAgainThen(const QString& notice)
{
    if (hasPlan())
        scanThen(notice, Ticks::asLeft);
    else
        runner_->outcome()->showNotice(notice);
}

void PreviewState::showFolderAsScanned(const std::filesystem::path& root)
{
    // A folder reached through a link is shown, and journaled, as where it leads.
    if (root.empty())
        return;
    folder_->set(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(root.native()))));
}

void PreviewState::apply()
{
    // Nothing in a folder whose file system cannot move safely is moved, whoever asks.
    if (!hasPlan() || runner_->busy() || !model_->tickable())
        return;
    // The stored plan never changes, so sharing it is taking a copy; the
    // ticks are copied as flags and become names on the worker thread.
    const std::shared_ptr<const OrganizationPreview> applied = plan();
    const auto ticks = std::make_shared<const std::vector<char>>(model_->ticks());
    const auto settings = scanSettings();
    // The conflicts the person chose to move all the same, and how.
    const auto choices = std::make_shared<const SameNameRows::Choices>(model_->tickedChoices());
    runner_->perform([=, this] {
        const std::shared_ptr<WorkControl> control = runner_->progress()->begin(Wording::Outcome::moved);
        return runner_->background()
            .run("apply",
                 [organizer = runner_->organizer(), applied, ticks, control, choices] {
                     std::set<std::string> names;
                     for (std::size_t row = 0; row < ticks->size(); ++row) {
                         if ((*ticks)[row])
                             names.insert(applied->items[row].name);
                     }
                     // The keep list as it is now: an entry put on it since
                     // the scan (from the command line, say) stays.
                     return applyResolvingNames(organizer, *applied, names, KeepListFile::usable(), *choices,
                                                std::nullopt, LockWait{}, control.get());
                 })
            .then(this,
                  [=, this](const SameNameResult& resolved) {
                      const ControlledResult& controlled = resolved.controlled;
                      runner_->progress()->finish();
                      runner_->outcome()->show(controlled.result, Wording::Outcome::moved, controlled.stopped);
                      runner_->outcome()->addDetail(SameNameText::outcomeDetail(resolved.renamed(), resolved.setAside()));
                      clear();
                      if (controlled.result.batch)
                          emit tidied(QString::fromStdString(controlled.result.batch->text()));
                      // The follow-up scan of the applied folder: its failure is dropped,
                      // the banner keeps the outcome of the move.
                      return runner_->background()
                          .run("preview", [organizer = runner_->organizer(), root = applied->root, settings] {
                              return scanWithLists(organizer, root, settings);
                          })
                          .then(this, [this](QFuture<Scanned> scanned) {
                              try {
                                  Scanned next = scanned.takeResult();
                                  install(std::move(next.plan), Ticks::movable, std::move(next.categories),
                                          std::move(next.sameName));
                              } catch (const WorkFailure& failure) {
                                  qCWarning(windowLog, "the scan after a tidy failed: %s", qPrintable(failure.message()));
                              }
                          });
                  })
            .unwrap();
    }, [this] { emit tidyFinished(); });
}

void PreviewState::confirmMove()
{
    if (!hasPendingMove())
        return;
    dismissMove();
    apply();
}

} // namespace verandel
