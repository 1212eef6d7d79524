// "verandel watch FOLDER": the folder tidied as things settle in it, for as
// long as the command runs. Each time nothing has changed for the settle time
// it scans and moves as "apply --older-than SETTLE --yes --notify
// --wait-for-lock" would: one batch and one notification a burst. With
// --propose it moves nothing itself: the notification offers the entries,
// and only its "整理" moves them (WatchProposal). SIGINT and SIGTERM end it
// between two entries (WatchSignals).

#include "Commands.hpp"

#include "CommandLine.hpp"
#include "CommandSupport.hpp"
#include "CommandText.hpp"
#include "FolderWatch.hpp"
#include "Formatting.hpp"
#include "RunNotification.hpp"
#include "SameNameOptions.hpp"
#include "Schedule.hpp"
#include "ScheduleText.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"
#include "WatchProposal.hpp"
#include "WatchSignals.hpp"
#include "Wording.hpp"

#include <verandel/LockWait.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Settled.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <list>
#include <set>

namespace verandel::CommandLine {
namespace {

// An entry as an undo left it: the same object, not modified since.
struct PutBack {
    FileIdentity identity;
    double modified = 0;

    bool operator==(const PutBack&) const = default;
};

// What undos of this folder's batches put back. The person wanted those
// entries where they are: they stay until they change.
std::vector<PutBack> putBackIn(const Organizer& engine, const OrganizationPreview& plan)
{
    std::vector<PutBack> entries;
    for (const MoveBatch& batch : engine.readableHistory().batches) {
        if (!batch.isRestored || batch.root != plan.root || batch.identity != plan.identity)
            continue;
        for (const OrganizationItem& item : batch.items)
            entries.push_back({item.identity, item.modified});
    }
    return entries;
}

QString folderText(const std::filesystem::path& folder)
{
    return TerminalText::escaped(Formatting::abbreviatingWithTilde(QFile::decodeName(folder.c_str())));
}

bool unsettledLeft(const OrganizationPreview& plan)
{
    return std::any_of(plan.skippedEntries.begin(), plan.skippedEntries.end(),
                       [](const SkippedEntry& entry) { return entry.reason == SkipReason::changedRecently; });
}

bool unsettledLeft(const OrganizationResult& result)
{
    return std::any_of(result.issues.begin(), result.issues.end(), [](const OrganizationIssue& issue) {
        return issue.problem.code == ProblemCode::entryChangedRecently;
    });
}

class Watch : public QObject {
    Q_OBJECT

public:
    Watch(const Options& options, const Output& out, std::filesystem::path folder)
        : out_(out)
        , engine_(organizer())
        , folder_(std::move(folder))
        , rule_(options.rule)
        , includeFolders_(options.includeFolders)
        , settle_(options.settle.value_or(defaultSettleTime))
        , propose_(options.propose)
        , sameName_(options)
        , watch_(folder_, settle_)
        , signals_(control_)
        , proposal_(out, folder_, [this](const Offer& offer) { tidy(offer.plan, offer.names, offer.choices); })
    {
        connect(&watch_, &FolderWatch::settled, this, &Watch::run);
        connect(&watch_, &FolderWatch::lost, this, [this](const QString& why) {
            Output::complaint(why);
            status_ = failed;
            QCoreApplication::quit();
        });
    }

    ~Watch() override
    {
        proposal_.withdraw();
        // Notifications still waiting for an answer: nobody will hear it now.
        for (QThread* thread : telling_) {
            thread->quit();
            thread->wait();
            delete thread;
        }
    }

    int exec()
    {
        out_.line(propose_ ? QCoreApplication::translate("CommandLine", "正在监视 %1：新项目静置 %2后提醒整理。按 Ctrl+C 停止。")
                                 .arg(folderText(folder_), ScheduleText::spanText(settle_))
                           : QCoreApplication::translate("CommandLine", "正在监视 %1：新项目静置 %2后整理。按 Ctrl+C 停止。")
                                 .arg(folderText(folder_), ScheduleText::spanText(settle_)));
        watch_.start();
        QCoreApplication::exec();
        return status_;
    }

private:
    LockWait lockWait() const
    {
        LockWait wait{std::chrono::milliseconds(defaultLockWait)};
        wait.began = [] { Output::complaint(QCoreApplication::translate("CommandLine", "等待另一个 Verandel 写完整理记录…")); };
        wait.givenUp = [this] { return control_.stopRequested(); };
        return wait;
    }

    // One settled burst: the scan, then the move (or the proposal).
    void run()
    {
        if (control_.stopRequested())
            return;
        qCInfo(watchLog, "settled: looking at %s", folder_.c_str());
        try {
            waitForJournal(engine_, lockWait());
            const KeepList keep = keepList();
            const OrganizationPreview plan =
                previewSettled(engine_, folder_, rule_, includeFolders_, keep, customCategories(), settle_);
            if (unsettledLeft(plan))
                watch_.settleWithin(settle_); // changed where no event tells, such as inside a folder
            if (plan.unsafeFileSystem) {
                Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1").arg(Wording::unsafeFileSystemText()));
                return;
            }
            const std::vector<PutBack> putBack = putBackIn(engine_, plan);
            // Conflicts move as --keep-both and --duplicates say, as an apply's do.
            const bool resolving = sameName_.keepBoth || sameName_.duplicates;
            SameNameChoices choices = sameNameChoices(sameName_, plan, resolving ? comparedConflicts(plan) : SameContent{});
            std::set<std::string> names;
            for (const OrganizationItem& item : plan.items) {
                if ((!item.conflict || choices.contains(item.name))
                    && std::find(putBack.begin(), putBack.end(), PutBack{item.identity, item.modified}) == putBack.end())
                    names.insert(item.name);
            }
            if (propose_) {
                proposal_.propose({plan, std::move(names), std::move(choices)});
                return;
            }
            if (!names.empty())
                tidy(plan, names, choices);
        } catch (const OrganizerError& error) {
            if (error.kind() != OrganizerError::Kind::busy) {
                failedRun(CommandText::problem(error));
                return;
            }
            if (control_.stopRequested())
                return;
            // Another run kept the journal the whole wait: the burst is tried again.
            Output::complaint(CommandText::problem(error));
            watch_.settleWithin(settle_);
        } catch (const Failure& failure) {
            failedRun(failure.message);
        } catch (const std::exception& error) {
            failedRun(CommandText::problem(error));
        }
    }

    void failedRun(const QString& message)
    {
        Output::complaint(message);
        if (const auto why = RunNotification::undelivered(RunNotification::afterFailure(folder_, message)))
            Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1").arg(*why));
    }

    // The moves of `names`, each checked again as an apply checks it.
    void tidy(const OrganizationPreview& plan, const std::set<std::string>& names, const SameNameChoices& choices)
    {
        SameNameResult resolved;
        try {
            if (choices.empty())
                resolved.controlled = applyWithControl(engine_, plan, names, keepList(), settle_, lockWait(), control_);
            else
                resolved = applyResolvingNames(engine_, plan, names, keepList(), choices, settle_, lockWait(), &control_);
        } catch (const Failure& failure) {
            failedRun(failure.message);
            return;
        } catch (const std::exception& error) {
            if (control_.stopRequested())
                return;
            failedRun(CommandText::problem(error));
            return;
        }
        const ControlledResult& controlled = resolved.controlled;
        qCInfo(watchLog, "moved %lld of %zu", static_cast<long long>(controlled.result.moved), names.size());
        report(out_, controlled, Wording::Outcome::moved, {}, false);
        sameNameOutcome(out_, resolved);
        if (unsettledLeft(controlled.result))
            watch_.settleWithin(settle_);
        tell(plan.root, controlled.result);
    }

    // The notification of one batch, on a thread of its own: one the
    // freedesktop service shows is answered for as long as it waits, while
    // the watch goes on.
    void tell(const std::filesystem::path& root, const OrganizationResult& result)
    {
        QThread* thread = QThread::create([engine = engine_, root, result] {
            const RunNotification::Told told = RunNotification::afterApply(engine, root, result);
            if (const auto why = RunNotification::undelivered(told.delivery))
                Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1").arg(*why));
            if (told.undone)
                Output::write(stdout, Wording::outcomeText(*told.undone, Wording::Outcome::restored) + QLatin1Char('\n'));
        });
        telling_.push_back(thread);
        connect(thread, &QThread::finished, this, [this, thread] {
            telling_.remove(thread);
            thread->deleteLater();
        });
        thread->start();
    }

    const Output& out_;
    Organizer engine_;
    std::filesystem::path folder_;
    FolderRule rule_;
    bool includeFolders_;
    std::chrono::seconds settle_;
    bool propose_;
    // --keep-both and --duplicates, as sameNameChoices reads them.
    Options sameName_;
    WorkControl control_;
    FolderWatch watch_;
    StopOnSignals signals_;
    std::list<QThread*> telling_;
    WatchProposal proposal_;
    int status_ = done;
};

} // namespace

int watch(const Options& options, const Output& out)
{
    const std::filesystem::path folder = namedFolder(options);
    if (const auto why = unwatchable(folder))
        throw Failure{*why};
    Watch watch(options, out, folder);
    return watch.exec();
}

} // namespace verandel::CommandLine

#include "WatchCommand.moc"
