#pragma once

// Runs core calls on Qt's thread pool and carries their failures back: the
// problem as data, with its words for the banner.

#include "ProblemText.hpp"

#include <verandel/platform/Problem.hpp>

#include <QException>
#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

namespace verandel {

// A unit of work that is over at once. Qt 6.6 renamed the call; Debian 12 has 6.4.
inline QFuture<void> finishedWork()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    return QtFuture::makeReadyVoidFuture();
#else
    return QtFuture::makeReadyFuture();
#endif
}

// The failure of one core call: its problem, and the message the user reads.
// Being a QException, it crosses from the worker thread to the main thread
// intact.
class WorkFailure : public QException {
public:
    WorkFailure(Problem problem, QString message) : problem_(std::move(problem)), message_(std::move(message)) {}

    // A failure caught from the core or the platform: the problem it carries,
    // of unknown kind for any other failure, whose message is then its what()
    // text. The one place the window asks a failure for its problem.
    static WorkFailure of(const std::exception& error)
    {
        Problem problem = ProblemText::problemOf(error);
        QString message = ProblemText::shown(problem, error.what());
        return WorkFailure(std::move(problem), std::move(message));
    }

    void raise() const override { throw *this; }
    WorkFailure* clone() const override { return new WorkFailure(*this); }
    const Problem& problem() const { return problem_; }
    const QString& message() const { return message_; }

private:
    Problem problem_;
    QString message_;
};

// Where the window's core calls run: Qt's global thread pool. A hook, when
// given, runs on the worker thread just before each core call with the
// operation's name ("preview", "apply", "history", "lookup", "restore", "close", "whereabouts"),
// so that a test can watch the calls or hold one.
class Background {
public:
    using Hook = std::function<void(std::string_view operation)>;

    Background() = default;
    explicit Background(Hook hook) : hook_(std::make_shared<const Hook>(std::move(hook))) {}

    // Starts `call`, which must hold only copies: it never sees window state.
    // Any std::exception (OrganizerError, PlatformError, …) becomes a
    // WorkFailure: its problem, and that problem in the user's language.
    template <typename Call>
    QFuture<std::invoke_result_t<Call>> run(std::string_view operation, Call call) const
    {
        return QtConcurrent::run([hook = hook_, operation, call = std::move(call)]() -> std::invoke_result_t<Call> {
            if (hook)
                (*hook)(operation);
            try {
                return call();
            } catch (const std::exception& error) {
                throw WorkFailure::of(error);
            }
        });
    }

private:
    // Each call takes its own reference: the worker threads never read a
    // hook that the main thread replaces.
    std::shared_ptr<const Hook> hook_;
};

} // namespace verandel
