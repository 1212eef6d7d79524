#pragma once

// Runs core calls on Qt's thread pool and carries their failures back as text.

#include <QException>
#include <QFuture>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace verandel {

// The failure of one core call, with the message the user reads. Being a
// QException, it crosses from the worker thread to the main thread intact.
class WorkFailure : public QException {
public:
    explicit WorkFailure(QString message) : message_(std::move(message)) {}

    void raise() const override { throw *this; }
    WorkFailure* clone() const override { return new WorkFailure(*this); }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Test seam: when set, called on the worker thread just before each core call,
// with the operation's name ("preview", "apply", "history", "restore").
inline std::function<void(std::string_view operation)> beforeCoreCall;

// Starts `call` on the global thread pool. `call` must hold only copies: it never
// sees window state. Any std::exception (OrganizerError, PlatformError, …) becomes
// a WorkFailure with its what() text.
template <typename Call>
QFuture<std::invoke_result_t<Call>> inBackground(std::string_view operation, Call call)
{
    return QtConcurrent::run([operation, call = std::move(call)]() -> std::invoke_result_t<Call> {
        if (beforeCoreCall)
            beforeCoreCall(operation);
        try {
            return call();
        } catch (const std::exception& error) {
            throw WorkFailure(QString::fromUtf8(error.what()));
        }
    });
}

} // namespace verandel
