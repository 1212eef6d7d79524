#pragma once

#include "Wording.hpp"

#include <verandel/LongWork.hpp>

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>

namespace verandel {

// How far a running move or undo has got, shown once it has run for a moment
// (never for a blink), and its stop. The worker thread only writes atomics;
// the count is read from them on the main thread, a few times a second.
class ProgressState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns its progress.")

    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY textChanged)
    Q_PROPERTY(bool stopping READ stopping NOTIFY stoppingChanged)
    Q_PROPERTY(QString stopLabel READ stopLabel CONSTANT)

public:
    explicit ProgressState(QObject* parent = nullptr, std::chrono::milliseconds showAfter = std::chrono::milliseconds(500));

    bool shown() const { return shown_; }
    QString text() const { return text_; }
    double fraction() const;
    bool stopping() const { return stopping_; }
    QString stopLabel() const;

    // Work starts: the control to hand it, told from the worker thread.
    std::shared_ptr<WorkControl> begin(Wording::Outcome outcome);
    // The work is over, however it ended.
    void finish();

    // Asks the running work to stop after the entry it is on.
    Q_INVOKABLE void stop();

signals:
    void shownChanged();
    void textChanged();
    void stoppingChanged();

private:
    struct Running;
    void update();
    void setShown(bool shown);
    void setStopping(bool stopping);

    QTimer showTimer_;
    QTimer updateTimer_;
    std::shared_ptr<Running> running_;
    Wording::Outcome outcome_ = Wording::Outcome::moved;
    bool shown_ = false;
    bool stopping_ = false;
    QString text_;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
};

} // namespace verandel
