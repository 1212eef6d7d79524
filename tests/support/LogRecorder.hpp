#pragma once

// What the program logs while one recorder lives, from any thread, with its
// category: a test sees a dropped error's warning in the process itself, not
// in whatever Qt would log to (a terminal, the systemd journal).

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <vector>

namespace verandel::test {

class LogRecorder {
public:
    LogRecorder()
    {
        recorder() = this;
        previous_ = qInstallMessageHandler(&LogRecorder::record);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(previous_);
        recorder() = nullptr;
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // The warnings of `category`, in the order they came.
    QStringList warnings(const char* category) const
    {
        const QMutexLocker lock(&mutex_);
        QStringList found;
        for (const Line& line : lines_) {
            if (line.type == QtWarningMsg && line.category == QLatin1String(category))
                found << line.message;
        }
        return found;
    }

private:
    struct Line {
        QtMsgType type;
        QString category;
        QString message;
    };

    static LogRecorder*& recorder()
    {
        static LogRecorder* current = nullptr;
        return current;
    }

    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogRecorder* self = recorder();
        {
            const QMutexLocker lock(&self->mutex_);
            self->lines_.push_back({type, QString::fromLatin1(context.category ? context.category : ""), message});
        }
        // Still shown as before, for whoever reads the test's output.
        if (self->previous_)
            self->previous_(type, context, message);
    }

    mutable QMutex mutex_;
    std::vector<Line> lines_;
    QtMessageHandler previous_ = nullptr;
};

} // namespace verandel::test
