#pragma once

// What the tests of the window's parts share: folders of numbered files, the
// plan's names as the table shows them, a record of every core call, and the
// steps that bring a view to a scanned plan or a read history.

#include "HomeFiles.hpp"
#include "ViewWaits.hpp"

#include "Background.hpp"
#include "VerandelView.hpp"

#include <QFile>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::test {

// A folder of plain text files named "<prefix><n>.txt", inside the temporary home.
inline QString makeFolder(const QString& name, int files, const QString& prefix = QStringLiteral("note"))
{
    QStringList names;
    for (int i = 1; i <= files; ++i)
        names << QStringLiteral("%1%2.txt").arg(prefix).arg(i);
    return makeFolder(name, names);
}

inline QStringList names(const std::set<std::string>& set)
{
    QStringList result;
    for (const auto& name : set)
        result << QString::fromStdString(name);
    return result;
}

// The names of the preview's rows without a conflict, as its table shows them.
inline QStringList movableNames(const PreviewState& preview)
{
    QStringList result;
    const PreviewTableModel& model = *preview.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        if (!index.data(PreviewTableModel::ConflictRole).toBool())
            result << index.data(PreviewTableModel::NameRole).toString();
    }
    result.sort();
    return result;
}

inline QStringList movableNames(const VerandelView& view)
{
    return movableNames(*view.preview());
}

inline bool isTicked(const VerandelView& view, const QString& name)
{
    return view.preview()->tickedNames().count(name.toStdString()) != 0;
}

// Records every core call of one view or runner, and on which thread.
struct CoreCalls {
    struct Call {
        std::string operation;
        bool onMainThread;
    };

    template <typename Target>
    explicit CoreCalls(Target& target)
    {
        target.setBackground(Background([this](std::string_view operation) {
            const QMutexLocker lock(&mutex);
            calls.push_back({std::string(operation), QThread::currentThread() == qApp->thread()});
            if (then)
                then(operation);
        }));
    }

    int count(std::string_view operation) const
    {
        const QMutexLocker lock(&mutex);
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.operation == operation; }));
    }

    mutable QMutex mutex;
    std::vector<Call> calls;
    // Runs on the worker thread just before the core call, after it was recorded.
    std::function<void(std::string_view)> then;
};

// A view that has scanned `folder`.
inline void scanFolder(VerandelView& view, const QString& folder)
{
    view.chooseFolder(QUrl::fromLocalFile(folder));
    QVERIFY(waitIdle(view));
    QVERIFY2(view.preview()->hasPlan(), qPrintable(view.outcome()->notice()));
}

inline void loadHistory(VerandelView& view)
{
    view.history()->load();
    QVERIFY(waitIdle(view));
    QVERIFY2(view.outcome()->notice().isEmpty(), qPrintable(view.outcome()->notice()));
}

inline const BatchSummary* batchOf(const HistoryState& history, const QString& root)
{
    for (const auto& batch : history.batches()) {
        if (QFile::decodeName(batch.root.c_str()) == root)
            return &batch;
    }
    return nullptr;
}

inline const BatchSummary* batchOf(const VerandelView& view, const QString& root)
{
    return batchOf(*view.history(), root);
}

} // namespace verandel::test
