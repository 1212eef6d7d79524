#include "RunNotification.hpp"

#include "ApplicationClient.hpp"
#include "ApplicationId.hpp"
#include "BatchNotice.hpp"
#include "CommandLineLog.hpp"
#include "FreedesktopNotifications.hpp"
#include "GtkNotifications.hpp"
#include "Launch.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace verandel::CommandLine::RunNotification {
namespace {

using Desktop::FreedesktopNotifications;
using Desktop::Notice;

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// The person's answers to one freedesktop notification. Listening starts
// before the notification is sent, so that an answer given at once is not
// missed. A service that leaves the bus, or gives its name to another, takes
// its notifications along: nobody answers then.
class Answer : public QObject {
    Q_OBJECT

public:
    // Signals are queued for whatever id they name, so each answer carries its id and pending()
    // picks out those of the notification waited for.
    struct Heard {
        uint id = 0;
        std::optional<QString> action; // none: closed
    };

    explicit Answer(QDBusConnection& bus) : owner_(service, bus, QDBusServiceWatcher::WatchForOwnerChange)
    {
        bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(invoked(uint, QString)));
        bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(closed(uint, uint)));
        connect(&owner_, &QDBusServiceWatcher::serviceOwnerChanged, this, &Answer::ownerChanged);
    }

    // The next answer on notification `id`, or nothing when `deadline` came
    // first or the service left.
    std::optional<Heard> next(uint id, const QDeadlineTimer& deadline)
    {
        id_ = id;
        if (!pending() && !serviceGone_) {
            QTimer::singleShot(std::max<qint64>(deadline.remainingTime(), 0), &loop_, &QEventLoop::quit);
            loop_.exec();
        }
        const auto heard = pending();
        if (heard)
            heard_.erase(heard_.begin() + *heard);
        return heard ? std::optional<Heard>(taken_) : std::nullopt;
    }

    // Whether the service that was sent the notification is no longer there.
    bool serviceGone() const { return serviceGone_; }

private slots:
    void invoked(uint id, const QString& action) { hear({id, action}); }
    void closed(uint id, uint) { hear({id, std::nullopt}); }

    // Started by the bus for the notification, the service only arrives.
    void ownerChanged(const QString&, const QString& oldOwner, const QString&)
    {
        if (oldOwner.isEmpty())
            return;
        serviceGone_ = true;
        loop_.quit();
    }

private:
    void hear(Heard heard)
    {
        // An answer on another notification stays queued without ending the wait.
        heard_.push_back(std::move(heard));
        if (pending())
            loop_.quit();
    }

    // The index of the first answer heard on the notification waited for.
    std::optional<std::ptrdiff_t> pending()
    {
        const auto found = std::find_if(heard_.begin(), heard_.end(), [&](const Heard& h) { return id_ && h.id == *id_; });
        if (found == heard_.end())
            return std::nullopt;
        taken_ = *found;
        return found - heard_.begin();
    }

    std::optional<uint> id_;
    std::vector<Heard> heard_;
    Heard taken_;
    QDBusServiceWatcher owner_;
    bool serviceGone_ = false;
    QEventLoop loop_;
};

// Only for a reach other than reachable: whatever is not a missing session bus is told as a
// missing service.
Delivery deliveryOf(FreedesktopNotifications::Reach reach)
{
    return reach == FreedesktopNotifications::Reach::noSessionBus ? Delivery::noSessionBus : Delivery::noService;
}

// "查看": the window on that batch, the one that runs or one the bus starts,
// else one started here.
void showInWindow(const QString& batch)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (Desktop::ApplicationClient::reachable(bus) && Desktop::ApplicationClient::activateAction(bus, Desktop::viewAction, batch))
        return;
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                 {QString::fromLatin1(showBatchOption.data(), qsizetype(showBatchOption.size())), batch}))
        qCWarning(commandLineLog, "no window started to show batch %s", qPrintable(batch));
}

// Shown through GNOME Shell, whose buttons start the program when chosen: only
// where the bus can start it, so that they never outlive what answers them.
bool shownByTheShell(const std::filesystem::path& folder, const OrganizationResult& result)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    Desktop::GtkNotifications shell(bus);
    // Without a batch the buttons would have nothing to act on. A false here, or from show()
    // below, sends the caller on to the freedesktop service.
    if (!result.batch || !shell.available() || !Desktop::ApplicationClient::activatable(bus))
        return false;
    const Notice notice = Desktop::BatchNotice::tidied(folder, result, true);
    return shell.show(Desktop::noticeIdOf(notice.batch), notice);
}

} // namespace

std::optional<QString> undelivered(Delivery delivery)
{
    switch (delivery) {
    case Delivery::sent:
    case Delivery::notNeeded: return std::nullopt;
    case Delivery::noSessionBus: return QCoreApplication::translate("CommandLine", "没有发出桌面通知：找不到会话总线。");
    case Delivery::noService: return QCoreApplication::translate("CommandLine", "没有发出桌面通知：会话总线上没有通知服务。");
    case Delivery::refused: return QCoreApplication::translate("CommandLine", "没有发出桌面通知：通知服务没有接受它。");
    }
    return std::nullopt;
}

Told afterApply(const Organizer& organizer, const std::filesystem::path& folder, const OrganizationResult& result)
{
    if (result.moved == 0 && result.issues.empty())
        return {Delivery::notNeeded};
    if (shownByTheShell(folder, result))
        return {Delivery::sent};

    FreedesktopNotifications notifications;
    if (const auto reach = notifications.reach(); reach != FreedesktopNotifications::Reach::reachable)
        return {deliveryOf(reach)};
    const bool buttons = notifications.offersActions() && result.batch;
    Notice notice = Desktop::BatchNotice::tidied(folder, result, buttons);
    Answer answer(notifications.bus());
    const std::optional<uint> id = notifications.show(0, notice);
    if (!id)
        return {Delivery::refused};
    Told told{Delivery::sent};
    if (!buttons)
        return told;

    const QDeadlineTimer deadline(answerWait);
    while (!notice.actions.isEmpty()) {
        const std::optional<Answer::Heard> heard = answer.next(*id, deadline);
        if (!heard) {
            // Nobody will answer its buttons once this run ends; a service
            // that left has nothing to withdraw, and its name may be another's.
            if (!answer.serviceGone())
                notifications.withdraw(*id);
            break;
        }
        if (!heard->action || !notice.actions.contains(*heard->action))
            break; // closed by the person, or an answer it did not offer
        if (*heard->action == Desktop::undoAction) {
            Desktop::BatchNotice::UndoAnswer undone = Desktop::BatchNotice::undo(organizer, notice.batch);
            told.undone = std::move(undone.result);
            notice = std::move(undone.notice);
            notifications.show(*id, notice);
        } else {
            showInWindow(notice.batch);
            notifications.withdraw(*id);
            break;
        }
    }
    return told;
}

Delivery afterFailure(const std::filesystem::path& folder, const QString& message)
{
    FreedesktopNotifications notifications;
    if (const auto reach = notifications.reach(); reach != FreedesktopNotifications::Reach::reachable)
        return deliveryOf(reach);
    return notifications.show(0, Desktop::BatchNotice::failed(folder, message)) ? Delivery::sent : Delivery::refused;
}

} // namespace verandel::CommandLine::RunNotification

#include "RunNotification.moc"
