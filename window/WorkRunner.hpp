#pragma once

#include "Background.hpp"

#include <verandel/Organizer.hpp>

#include <QFuture>
#include <QObject>

#include <functional>

namespace verandel {

class OutcomeState;
class ProgressState;

// The window's one queue of work, which every part's actions are given: one
// unit of work at a time (`busy`), and a new one refused while one runs. A
// unit is a chain of core calls on the thread pool whose answers the part
// stores on the main thread; its failure goes to the banner and its progress
// ends with it.
class WorkRunner : public QObject {
    Q_OBJECT

public:
    // Whether a unit of work starts with the banner cleared, as the person's
    // work does, or leaves it as it is, for work that tells its own outcome
    // where it is shown (the schedules).
    enum class Banner : bool { cleared, kept };

    WorkRunner(Organizer organizer, OutcomeState* outcome, ProgressState* progress, QObject* parent = nullptr);

    // The journal every unit of work reads and writes.
    const Organizer& organizer() const { return organizer_; }
    // Where the core calls run; Qt's thread pool unless replaced.
    const Background& background() const { return background_; }
    void setBackground(Background background) { background_ = std::move(background); }
    OutcomeState* outcome() const { return outcome_; }
    ProgressState* progress() const { return progress_; }

    bool busy() const { return busy_; }

    // Runs one unit of work under the busy guard, and false without running
    // it while another runs. `afterwards`, when given, runs once the work is
    // over and the runner idle, whether the work succeeded or not.
    bool perform(const std::function<QFuture<void>()>& work, const std::function<void()>& afterwards = {},
                 Banner banner = Banner::cleared);

signals:
    void busyChanged();

private:
    void setBusy(bool busy);

    const Organizer organizer_;
    Background background_;
    OutcomeState* outcome_;
    ProgressState* progress_;
    bool busy_ = false;
};

} // namespace verandel
