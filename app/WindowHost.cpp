#include "WindowHost.hpp"

#include "ApplicationClient.hpp"
#include "ApplicationId.hpp"
#include "BatchNotice.hpp"
#include "Folders.hpp"
#include "FreedesktopNotifications.hpp"
#include "GtkNotifications.hpp"
#include "VerandelApp.hpp"
#include "VerandelView.hpp"

#include <QDBusConnection>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <utility>

namespace verandel {
namespace {

// How long a process the bus started waits for its first request, and then,
// with nothing to do, for another (the person may choose a second button)
// before it ends.
constexpr int firstRequestWait = 30000;
constexpr int lingerWhenIdle = 10000;

// The outcome of an undo from a notification, in the place of the one that
// asked: through GNOME Shell where it runs, else as a new freedesktop one.
void tell(const Desktop::Notice& notice)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    Desktop::GtkNotifications shell(bus);
    if (shell.available() && shell.show(Desktop::noticeIdOf(notice.batch), notice))
        return;
    Desktop::FreedesktopNotifications notifications;
    if (notifications.reach() == Desktop::FreedesktopNotifications::Reach::reachable)
        notifications.show(0, {notice.title, notice.body, notice.batch, {}});
}

} // namespace

WindowHost::WindowHost(bool startedByTheBus)
    : startedByTheBus_(startedByTheBus), organizer_(Folders::journal())
{
    connect(&service_, &Desktop::ApplicationService::activated, this,
            [this](const QVariantMap& platformData) { show(std::nullopt, std::nullopt, platformData); });
    connect(&service_, &Desktop::ApplicationService::openRequested, this,
            [this](const QList<QUrl>& folders, const QVariantMap& platformData) {
                // One window: the last folder asked for is the one on view.
                show(folders.isEmpty() ? std::nullopt : std::optional<QUrl>(folders.back()), std::nullopt, platformData);
            });
    connect(&service_, &Desktop::ApplicationService::actionRequested, this,
            [this](const QString& action, const QString& batch, const QVariantMap& platformData) {
                if (action == Desktop::undoAction)
                    undo(batch);
                else
                    show(std::nullopt, batch, platformData);
            });
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qGuiApp, &QGuiApplication::lastWindowClosed, this, [this] {
        windowClosed_ = true;
        endIfIdle();
    });
    if (startedByTheBus_)
        QTimer::singleShot(firstRequestWait, this, [this] {
            if (idle())
                end();
        });
}

WindowHost::~WindowHost() = default;

bool WindowHost::handedOver(const std::optional<QUrl>& folder, const std::optional<QString>& batch)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (service_.claim(bus) != Desktop::ApplicationService::Claim::heldByAnother)
        return false;
    if (batch)
        return Desktop::ApplicationClient::activateAction(bus, Desktop::viewAction, *batch);
    if (folder)
        return Desktop::ApplicationClient::open(bus, *folder);
    return Desktop::ApplicationClient::activate(bus);
}

bool WindowHost::show(const std::optional<QUrl>& folder, const std::optional<QString>& batch, const QVariantMap& platformData)
{
    // Wayland lets a window come to the front only with the token of the
    // launch that asked for it; Qt takes it from the environment.
    if (const QString token = platformData.value(QStringLiteral("activation-token")).toString(); !token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    if (!engine_) {
        engine_ = std::make_unique<QQmlApplicationEngine>();
        if (!VerandelApp::loadWindow(*engine_, folder, batch))
            return false;
        window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
        return true;
    }
    if (view()) {
        if (folder && Folders::refusal(*folder)) {
            std::fprintf(stderr, "%s\n", qPrintable(*Folders::refusal(*folder)));
        } else if (folder || batch) {
            // Asked for while the window works: taken up once it is done, the
            // last request in place of those before it, rather than dropped.
            pendingFolder_ = folder;
            pendingBatch_ = batch;
            takeUpRequest();
        }
    }
    if (window_) {
        windowClosed_ = false;
        window_->show();
        window_->raise();
        window_->requestActivate();
    }
    return true;
}

void WindowHost::undo(const QString& batch)
{
    if (undoing_.contains(batch))
        return;
    undoing_.insert(batch);
    ++working_;
    auto* watcher = new QFutureWatcher<Desktop::BatchNotice::UndoAnswer>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, batch] {
        undoing_.remove(batch);
        const Desktop::BatchNotice::UndoAnswer answer = watcher->result();
        watcher->deleteLater();
        tell(answer.notice);
        // The run's own words, for the journal of a process the bus started.
        std::fprintf(stderr, "%s\n%s\n", qPrintable(answer.notice.title), qPrintable(answer.notice.body));
        if (VerandelView* shown = view(); shown && answer.result)
            shown->history()->load();
        --working_;
        endIfIdle();
    });
    watcher->setFuture(QtConcurrent::run([organizer = organizer_, batch] { return Desktop::BatchNotice::undo(organizer, batch); }));
}

void WindowHost::takeUpRequest()
{
    VerandelView* shown = view();
    if (!shown || (!pendingFolder_ && !pendingBatch_))
        return;
    if (shown->busy()) {
        if (!idleWait_)
            idleWait_ = connect(shown, &VerandelView::busyChanged, this, [this] {
                disconnect(std::exchange(idleWait_, {}));
                takeUpRequest();
            });
        return;
    }
    const std::optional<QUrl> folder = std::exchange(pendingFolder_, std::nullopt);
    const std::optional<QString> batch = std::exchange(pendingBatch_, std::nullopt);
    if (folder)
        shown->chooseFolder(*folder);
    // A batch asked for after a folder waits for that folder's scan.
    if (batch && shown->busy()) {
        pendingBatch_ = batch;
        takeUpRequest();
    } else if (batch) {
        shown->showBatch(*batch);
    }
}

bool WindowHost::idle() const
{
    return working_ == 0 && (engine_ ? windowClosed_ : startedByTheBus_);
}

void WindowHost::endIfIdle()
{
    if (!idle())
        return;
    if (engine_) {
        end();
        return;
    }
    QTimer::singleShot(lingerWhenIdle, this, [this] {
        if (idle())
            end();
    });
}

void WindowHost::end()
{
    // The name goes first, so that a request sent from now on starts a new
    // instance instead of reaching one on its way out.
    service_.release(QDBusConnection::sessionBus());
    QCoreApplication::quit();
}

VerandelView* WindowHost::view() const
{
    if (!engine_ || engine_->rootObjects().isEmpty())
        return nullptr;
    return engine_->rootObjects().constFirst()->property("view").value<VerandelView*>();
}

} // namespace verandel
