// "verandel watch FOLDER": the folder tidied as things settle in it, for as
// long as the command runs. Each time nothing has changed for the settle time
// it scans and moves as "apply --older-than SETTLE --yes --notify
// --wait-for-lock" would: one batch and one notification a burst. With
// --propose it moves nothing itself: the notification offers the entries,
// and only its "整理" moves them. SIGINT and SIGTERM end it between two
// entries.

#include "Commands.hpp"

#include "ApplicationClient.hpp"
#include "ApplicationId.hpp"
#include "BatchNotice.hpp"
#include "CommandLine.hpp"
#include "CommandSupport.hpp"
#include "CommandText.hpp"
#include "FolderWatch.hpp"
#include "Formatting.hpp"
#include "FreedesktopNotifications.hpp"
#include "RunNotification.hpp"
#include "Schedule.hpp"
#include "ScheduleText.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/Duration.hpp>
#include <verandel/LockWait.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Settled.hpp>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QThread>
#include <QUrl>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <set>

namespace verandel::CommandLine {
namespace {

// The work a signal asks to stop, and the pipe that wakes the event loop.
std::atomic<WorkControl*> stopping{nullptr};
static_assert(std::atomic<WorkControl*>::is_always_lock_free);
int stopPipe[2] = {-1, -1};

void askStop(int)
{
    // Only what is safe in a signal handler: an atomic store and a write.
    if (WorkControl* control = stopping.load())
        control->requestStop();
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the watch: a run going on stops between two
// entries, a wait for the lock gives up, and the event loop ends.
class StopOnSignals {
public:
    explicit StopOnSignals(WorkControl& control)
    {
        if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            throw Failure{QCoreApplication::translate("CommandLine", "无法开始监视：%1").arg(QString::fromLocal8Bit(std::strerror(errno)))};
        stopping.store(&control);
        struct sigaction action{};
        action.sa_handler = askStop;
        sigemptyset(&action.sa_mask);
        // A second signal, the handler gone, ends the process as usual.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        sigaction(SIGINT, &action, &previousInterrupt_);
        sigaction(SIGTERM, &action, &previousTerminate_);
        notifier_ = std::make_unique<QSocketNotifier>(stopPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    }

    ~StopOnSignals()
    {
        notifier_.reset();
        sigaction(SIGINT, &previousInterrupt_, nullptr);
        sigaction(SIGTERM, &previousTerminate_, nullptr);
        stopping.store(nullptr);
        ::close(stopPipe[0]);
        ::close(stopPipe[1]);
    }

    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    struct sigaction previousInterrupt_{};
    struct sigaction previousTerminate_{};
    std::unique_ptr<QSocketNotifier> notifier_;
};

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
        , watch_(folder_, settle_)
        , signals_(control_)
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
        withdrawProposal();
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

private slots:
    void proposalInvoked(uint id, const QString& action)
    {
        if (!proposal_ || id != proposal_->id)
            return;
        if (action == Desktop::tidyAction) {
            Proposal taken = std::move(*proposal_);
            proposal_.reset();
            notifications().withdraw(taken.id);
            tidy(taken.plan, taken.names);
        } else if (action == Desktop::viewAction) {
            showPlan();
        }
    }

    void proposalClosed(uint id, uint)
    {
        if (proposal_ && id == proposal_->id)
            proposal_.reset();
    }

private:
    struct Proposal {
        uint id = 0;
        OrganizationPreview plan;
        std::set<std::string> names;
    };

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
            std::set<std::string> names;
            for (const OrganizationItem& item : plan.items) {
                if (!item.conflict
                    && std::find(putBack.begin(), putBack.end(), PutBack{item.identity, item.modified}) == putBack.end())
                    names.insert(item.name);
            }
            if (propose_) {
                propose(plan, std::move(names));
                return;
            }
            if (!names.empty())
                tidy(plan, names);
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
    void tidy(const OrganizationPreview& plan, const std::set<std::string>& names)
    {
        ControlledResult controlled;
        try {
            controlled = applyWithControl(engine_, plan, names, keepList(), settle_, lockWait(), control_);
        } catch (const Failure& failure) {
            failedRun(failure.message);
            return;
        } catch (const std::exception& error) {
            if (control_.stopRequested())
                return;
            failedRun(CommandText::problem(error));
            return;
        }
        qCInfo(watchLog, "moved %lld of %zu", static_cast<long long>(controlled.result.moved), names.size());
        report(out_, controlled, Wording::Outcome::moved, {}, false);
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

    Desktop::FreedesktopNotifications& notifications()
    {
        if (!notifications_) {
            notifications_.emplace();
            QDBusConnection& bus = notifications_->bus();
            const QString service = QStringLiteral("org.freedesktop.Notifications");
            const QString path = QStringLiteral("/org/freedesktop/Notifications");
            bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this, SLOT(proposalInvoked(uint, QString)));
            bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this, SLOT(proposalClosed(uint, uint)));
        }
        return *notifications_;
    }

    // What can be tidied now, offered in the place of the proposal before;
    // nothing moves until "整理" is chosen.
    void propose(const OrganizationPreview& plan, std::set<std::string> names)
    {
        if (names.empty()) {
            withdrawProposal();
            return;
        }
        Desktop::FreedesktopNotifications& service = notifications();
        if (const auto reach = service.reach(); reach != Desktop::FreedesktopNotifications::Reach::reachable) {
            Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1")
                                  .arg(*RunNotification::undelivered(reach == Desktop::FreedesktopNotifications::Reach::noSessionBus
                                                                         ? RunNotification::Delivery::noSessionBus
                                                                         : RunNotification::Delivery::noService)));
            return;
        }
        QStringList shown;
        for (const std::string& name : names)
            shown << QString::fromStdString(name);
        const bool buttons = service.offersActions();
        const Desktop::Notice notice = Desktop::BatchNotice::proposed(plan.root, shown, buttons);
        const std::optional<uint> id = service.show(proposal_ ? proposal_->id : 0, notice);
        if (!id) {
            Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1")
                                  .arg(*RunNotification::undelivered(RunNotification::Delivery::refused)));
            return;
        }
        qCInfo(watchLog, "proposed %zu", names.size());
        out_.line(notice.title);
        if (buttons)
            proposal_ = Proposal{*id, plan, std::move(names)};
    }

    void withdrawProposal()
    {
        if (!proposal_)
            return;
        notifications().withdraw(proposal_->id);
        proposal_.reset();
    }

    // "查看": the window on the folder, its plan shown, through the window
    // that runs or one the bus starts, else one started here.
    void showPlan()
    {
        const QUrl folder = QUrl::fromLocalFile(QFile::decodeName(folder_.c_str()));
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (Desktop::ApplicationClient::reachable(bus) && Desktop::ApplicationClient::open(bus, folder))
            return;
        QProcess::startDetached(QCoreApplication::applicationFilePath(), {folder.toLocalFile()});
    }

    const Output& out_;
    Organizer engine_;
    std::filesystem::path folder_;
    FolderRule rule_;
    bool includeFolders_;
    std::chrono::seconds settle_;
    bool propose_;
    WorkControl control_;
    FolderWatch watch_;
    StopOnSignals signals_;
    std::list<QThread*> telling_;
    std::optional<Desktop::FreedesktopNotifications> notifications_;
    std::optional<Proposal> proposal_;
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
