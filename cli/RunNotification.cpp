#include "RunNotification.hpp"

#include "CommandText.hpp"
#include "Formatting.hpp"
#include "Launch.hpp"
#include "Wording.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <optional>
#include <vector>

namespace verandel::CommandLine::RunNotification {
namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString desktopEntry = QStringLiteral("io.github.verandel.Verandel");

QString folderText(const std::filesystem::path& folder)
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(folder.c_str()));
}

// The notification service on the session bus, when there is one.
class Notifier {
public:
    Notifier() : bus_(QDBusConnection::sessionBus()), server_(service, path, interface, bus_) {}

    // Why nothing can be sent, or nothing when the service is there.
    std::optional<Delivery> unreachable() const
    {
        if (!bus_.isConnected())
            return Delivery::noSessionBus;
        if (!server_.isValid())
            return Delivery::noService;
        return std::nullopt;
    }

    bool offersActions()
    {
        const QDBusReply<QStringList> capabilities = server_.call(QStringLiteral("GetCapabilities"));
        return capabilities.isValid() && capabilities.value().contains(QStringLiteral("actions"));
    }

    // The notification's id, or nothing when the service refused it.
    std::optional<uint> notify(uint replaces, const QString& summary, const QString& body, const QStringList& actions)
    {
        const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry}};
        const QDBusReply<uint> id = server_.call(QStringLiteral("Notify"), Wording::applicationName(), replaces, desktopEntry,
                                                 summary, body, actions, hints, int(-1));
        if (!id.isValid())
            return std::nullopt;
        return id.value();
    }

    QDBusConnection& bus() { return bus_; }

private:
    QDBusConnection bus_;
    QDBusInterface server_;
};

// The person's answer to one notification. Listening starts before the
// notification is sent, so that an answer given at once is not missed.
class Answer : public QObject {
    Q_OBJECT

public:
    explicit Answer(QDBusConnection& bus)
    {
        bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(invoked(uint, QString)));
        bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this, SLOT(closed(uint, uint)));
    }

    // The action chosen on notification `id`, or nothing when it was closed
    // or the wait ran out.
    std::optional<QString> wait(uint id, std::chrono::milliseconds limit)
    {
        id_ = id;
        if (!settled()) {
            QTimer::singleShot(limit, &loop_, &QEventLoop::quit);
            loop_.exec();
        }
        return answer();
    }

private slots:
    void invoked(uint id, const QString& action)
    {
        heard_.push_back({id, action});
        if (settled())
            loop_.quit();
    }

    void closed(uint id, uint)
    {
        heard_.push_back({id, std::nullopt});
        if (settled())
            loop_.quit();
    }

private:
    struct Heard {
        uint id;
        std::optional<QString> action; // none: closed
    };

    bool settled() const
    {
        return id_ && std::any_of(heard_.begin(), heard_.end(), [&](const Heard& h) { return h.id == *id_; });
    }

    std::optional<QString> answer() const
    {
        for (const Heard& heard : heard_) {
            if (id_ && heard.id == *id_)
                return heard.action;
        }
        return std::nullopt;
    }

    std::optional<uint> id_;
    std::vector<Heard> heard_;
    QEventLoop loop_;
};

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

Delivery afterApply(const Organizer& organizer, const std::filesystem::path& folder, const OrganizationResult& result)
{
    if (result.moved == 0 && result.issues.empty())
        return Delivery::notNeeded;
    Notifier notifier;
    if (const auto why = notifier.unreachable())
        return *why;
    const bool actions = notifier.offersActions() && result.batch;
    const QString summary = QCoreApplication::translate("CommandLine", "已整理 %1").arg(folderText(folder));
    QString body = Wording::outcomeText(result, Wording::Outcome::moved);
    if (!actions && result.batch)
        body += QLatin1Char('\n') + QCoreApplication::translate("CommandLine", "撤销：verandel undo %1")
                                        .arg(QString::fromStdString(result.batch->text()));
    const QStringList offered = actions ? QStringList{QStringLiteral("undo"), QCoreApplication::translate("CommandLine", "撤销"),
                                                      QStringLiteral("view"), QCoreApplication::translate("CommandLine", "查看")}
                                        : QStringList{};
    Answer answer(notifier.bus());
    const std::optional<uint> id = notifier.notify(0, summary, body, offered);
    if (!id)
        return Delivery::refused;
    if (!actions)
        return Delivery::sent;
    const std::optional<QString> chosen = answer.wait(*id, answerWait);
    const QString batch = QString::fromStdString(result.batch->text());
    if (chosen == QStringLiteral("undo")) {
        QString outcome;
        try {
            outcome = Wording::outcomeText(organizer.restore(*result.batch, EmptiedFolders::remove), Wording::Outcome::restored);
        } catch (const std::exception& error) {
            outcome = CommandText::problem(error);
        }
        notifier.notify(*id, QCoreApplication::translate("CommandLine", "已撤销整理 %1").arg(folderText(folder)), outcome, {});
    } else if (chosen == QStringLiteral("view")) {
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                {QString::fromLatin1(showBatchOption.data(), qsizetype(showBatchOption.size())), batch});
    }
    return Delivery::sent;
}

Delivery afterFailure(const std::filesystem::path& folder, const QString& message)
{
    Notifier notifier;
    if (const auto why = notifier.unreachable())
        return *why;
    const auto id = notifier.notify(0, QCoreApplication::translate("CommandLine", "无法整理 %1").arg(folderText(folder)), message, {});
    return id ? Delivery::sent : Delivery::refused;
}

} // namespace verandel::CommandLine::RunNotification

#include "RunNotification.moc"
