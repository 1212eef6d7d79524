#pragma once

// The one window of the program and what reaches it on the session bus. The
// host serves the program's application id (org.freedesktop.Application):
// the desktop's launcher, a second launch of the program and a notification's
// buttons all come here. "Activate" and "Open" show the window (on a folder),
// "view" shows a batch on its history page, "undo" undoes a batch and puts
// the outcome in the place of the notification that asked.
//
// Started by the bus (--gapplication-service) the host makes no window until
// one is asked for. Either way it ends once it has no window open and nothing
// left to do: an undo asked for just before the window closed still finishes
// and says how it went.

#include "ApplicationService.hpp"

#include <verandel/Organizer.hpp>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <memory>
#include <optional>

class QQuickWindow;

namespace verandel {

class VerandelView;

class WindowHost : public QObject {
    Q_OBJECT

public:
    explicit WindowHost(bool startedByTheBus);
    ~WindowHost() override;

    // Takes the application id on the session bus. When another instance has
    // it, hands it the request (a folder, a batch, or just to come to the
    // front) and returns true: this process has nothing more to do.
    bool handedOver(const std::optional<QUrl>& folder, const std::optional<QString>& batch);

    // Shows the window, making it the first time, on `folder` or on `batch`.
    // False when the window could not be made.
    bool show(const std::optional<QUrl>& folder, const std::optional<QString>& batch, const QVariantMap& platformData = {});

private:
    // Undoes the batch and tells how it went; a request for a batch already
    // being undone joins that one, so that one notification answers them all.
    void undo(const QString& batch);
    // Shows the folder or batch last asked for, now or once the window's work is done.
    void takeUpRequest();
    // No window open and no work left.
    bool idle() const;
    // Ends the process once it is idle: at once when its window was closed,
    // after a while when the bus started it for a notification.
    void endIfIdle();
    void end();
    VerandelView* view() const;

    bool startedByTheBus_ = false;
    bool windowClosed_ = false;
    int working_ = 0;
    QSet<QString> undoing_;
    std::optional<QUrl> pendingFolder_;
    std::optional<QString> pendingBatch_;
    QMetaObject::Connection idleWait_;
    Organizer organizer_;
    Desktop::ApplicationService service_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QPointer<QQuickWindow> window_;
};

} // namespace verandel
