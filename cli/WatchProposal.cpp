/*
 * Offers one batch of entries at a time in a desktop notification and acts on the button pressed.
 * propose() shows the offer and keeps it in shown_ together with the notification's id. The bus
 * signals then arrive at invoked() and closed(), which compare their id with that one. Taking the
 * offer passes it to tidy_, while viewing it opens the folder's window and leaves the offer
 * standing.
 */
#include "WatchProposal.hpp"

#include "ApplicationClient.hpp"
#include "ApplicationId.hpp"
#include "BatchNotice.hpp"
#include "FolderWatch.hpp"
#include "RunNotification.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QUrl>

namespace verandel::CommandLine {

// `out` is kept by reference, so it must outlive this object.
WatchProposal::WatchProposal(const Output& out, std::filesystem::path folder, std::function<void(const Offer&)> tidy)
    : out_(out)
    , folder_(std::move(folder))
    , tidy_(std::move(tidy))
{
}

WatchProposal::~WatchProposal()
{
    withdraw();
}

void WatchProposal::invoked(uint id, const QString& action)
{
    // The signals tell of other programs' notifications too, and of offers already replaced, so
    // only the id now shown counts.
    if (!shown_ || id != shown_->id)
        return;
    if (action == Desktop::tidyAction) {
        // The offer is moved out and shown_ emptied before anything else runs: a closing signal
        // for this id then finds nothing to clear, and tidy_ may call propose() without destroying
        // the offer it is reading.
        Shown taken = std::move(*shown_);
        shown_.reset();
        notifications().withdraw(taken.id);
        tidy_(taken.offer);
    } else if (action == Desktop::viewAction) {
        showPlan();
    }
}

void WatchProposal::closed(uint id, uint)
{
    if (shown_ && id == shown_->id)
        shown_.reset();
}

Desktop::FreedesktopNotifications& WatchProposal::notifications()
{
    if (!notifications_) {
        notifications_.emplace();
        QDBusConnection& bus = notifications_->bus();
        const QString service = QStringLiteral("org.freedesktop.Notifications");
        const QString path = QStringLiteral("/org/freedesktop/Notifications");
        // SLOT() matches by text at run time, so renaming a slot or changing its parameters still
        // compiles but the connection fails.
        bus.connect(service, path, service, QStringLiteral("ActionInvoked"), this, SLOT(invoked(uint, QString)));
        bus.connect(service, path, service, QStringLiteral("NotificationClosed"), this, SLOT(closed(uint, uint)));
    }
    return *notifications_;
}

// Nothing moves until "整理" is chosen.
void WatchProposal::propose(Offer offer)
{
    if (offer.names.empty()) {
        withdraw();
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
    QStringList names;
    for (const std::string& name : offer.names)
        names << QString::fromStdString(name);
    const bool buttons = service.offersActions();
    const Desktop::Notice notice = Desktop::BatchNotice::proposed(offer.plan.root, names, buttons);
    // With offer 7 still shown, 7 is passed so that the new notice takes its place; with none, 0.
    const std::optional<uint> id = service.show(shown_ ? shown_->id : 0, notice);
    if (!id) {
        Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1")
                              .arg(*RunNotification::undelivered(RunNotification::Delivery::refused)));
        return;
    }
    qCInfo(watchLog, "proposed %zu", offer.names.size());
    out_.line(notice.title);
    if (buttons)
        shown_ = Shown{*id, std::move(offer)};
}

void WatchProposal::withdraw()
{
    // Returning here also keeps the destructor from setting up the notification service when no
    // offer is up.
    if (!shown_)
        return;
    notifications().withdraw(shown_->id);
    shown_.reset();
}

// "查看": the window on the folder, its plan shown, through the window that
// runs or one the bus starts, else one started here.
void WatchProposal::showPlan() const
{
    const QUrl folder = QUrl::fromLocalFile(QFile::decodeName(folder_.c_str()));
    QDBusConnection bus = QDBusConnection::sessionBus();
    // If the window cannot be reached or open() fails, a detached process is started, which
    // outlives this one.
    if (Desktop::ApplicationClient::reachable(bus) && Desktop::ApplicationClient::open(bus, folder))
        return;
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {folder.toLocalFile()});
}

} // namespace verandel::CommandLine
