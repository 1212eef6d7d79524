#pragma once

#include <verandel/FindEntries.hpp>
#include <verandel/LongWork.hpp>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace verandel {

class WorkRunner;

// "Where did my file go?": the entries of every batch whose names match what
// the person types, each with its run and where it is now, and the putting
// back of only some entries of a batch (the selected matches, or the ones
// ticked in a batch's list), through the undo's question. The find runs on
// the runner a moment after the last keystroke and gives way to the next one;
// its actions are in FindActions.cpp.
class FindState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's history owns its find.")

    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Each match with "name", "batch", "run", "folder", "category", "place"
    // (the whereabouts code), "where" (its words), "path", and the line
    // under its name ("detail") and what a screen reader says after it
    // ("description").
    Q_PROPERTY(QVariantList matches READ matches NOTIFY matchesChanged)
    Q_PROPERTY(int total READ total NOTIFY matchesChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY matchesChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(QVariantList selectedRows READ selectedRows NOTIFY selectionChanged)
    Q_PROPERTY(bool canReveal READ canReveal NOTIFY selectionChanged)
    Q_PROPERTY(bool canRestore READ canRestore NOTIFY selectionChanged)
    Q_PROPERTY(bool hasPendingRestore READ hasPendingRestore NOTIFY pendingRestoreChanged)
    Q_PROPERTY(int pendingRestoreCount READ pendingRestoreCount NOTIFY pendingRestoreChanged)

public:
    // The matches listed at most; the summary says how many more there are.
    static constexpr int shownLimit = 500;

    // What runs once entries are put back, inside the same unit of work: the
    // history reads the journal again. `batches` are the ids of the batches
    // touched, as text.
    using AfterRestore = std::function<QFuture<void>(const QStringList& batches)>;

    explicit FindState(WorkRunner* runner, QObject* parent = nullptr,
                       std::chrono::milliseconds pause = std::chrono::milliseconds(250));

    void setAfterRestore(AfterRestore afterRestore) { afterRestore_ = std::move(afterRestore); }

    QString query() const { return query_; }
    // A new text finds again once the typing pauses; an empty one clears the list.
    void setQuery(const QString& query);
    // The patterns a text finds by: a text without a wildcard is a part of a name.
    static NamePatterns patternsOf(const QString& query);

    QVariantList matches() const { return matches_; }
    const std::vector<FoundEntry>& found() const { return found_; }
    // Every match, the ones not listed included.
    int total() const { return total_; }
    QString summary() const { return summary_; }
    // A find waits for the typing to pause, for the runner, or runs.
    bool searching() const { return searching_; }

    // Finds now, without waiting for the pause: stops the find that runs, if
    // any, and runs once the runner is free.
    Q_INVOKABLE void search();

    QVariantList selectedRows() const;
    Q_INVOKABLE void selectOnly(int row);
    Q_INVOKABLE void setRowSelected(int row, bool selected);
    Q_INVOKABLE void clearSelection();
    bool canReveal() const;
    bool canRestore() const;
    // Shows the selected matches that are still somewhere in the file manager.
    Q_INVOKABLE void revealSelected();

    // Asks to put back the selected matches that are not back yet, through
    // the undo's question.
    Q_INVOKABLE void requestRestoreOfSelected();
    // Asks to put back the entries `names` of batch `batch` (a batch's list).
    Q_INVOKABLE void requestRestoreOfEntries(const QString& batch, const QStringList& names);
    bool hasPendingRestore() const { return !pending_.empty(); }
    int pendingRestoreCount() const;
    // The question's "移回原位置": puts the pending entries back.
    Q_INVOKABLE void confirmRestore();
    Q_INVOKABLE void dismissRestore();

signals:
    void queryChanged();
    void matchesChanged();
    void searchingChanged();
    void selectionChanged();
    void pendingRestoreChanged();
    // Entries were put back: the plan on view no longer says where they are.
    void restored();

private:
    // The names of each batch to put back.
    using Entries = std::vector<std::pair<Uuid, std::set<std::string>>>;

    void setFound(const QString& query, FoundEntries found);
    void clearFound();
    void setPending(Entries pending);
    void restore(const Entries& entries);
    // What waits for the runner to be free: a restore first, then a find.
    void runWaiting();
    void updateSearching();

    WorkRunner* runner_;
    QTimer pause_;
    AfterRestore afterRestore_;
    QString query_;
    // The text the matches on view were found by.
    QString foundQuery_;
    std::vector<FoundEntry> found_;
    int total_ = 0;
    QVariantList matches_;
    QString summary_;
    std::set<int> selected_;
    // The find that runs, to stop it.
    std::shared_ptr<WorkControl> control_;
    bool findWanted_ = false;
    bool searching_ = false;
    Entries pending_;
    std::optional<Entries> waitingRestore_;
};

} // namespace verandel
