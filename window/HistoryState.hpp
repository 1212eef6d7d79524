#pragma once

#include "FindState.hpp"
#include "HistoryTableModel.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace verandel {

class WorkRunner;

// The history page's state and actions: the journal's batches as a table, the
// selected batch, what can be done about it when an undo cannot finish it, and
// the batch whose undo or closing waits for confirmation; reading the journal,
// undoing and closing, each a unit of work of the runner it is given (the
// actions are in HistoryActions.cpp). Its find (FindState) finds entries of
// every batch by name and puts back only some; the history reads again after.
class HistoryState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns its history.")

    Q_PROPERTY(verandel::HistoryTableModel* model READ model CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY batchesChanged)
    Q_PROPERTY(QString unreadableText READ unreadableText NOTIFY batchesChanged)
    Q_PROPERTY(QString selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelectedBatch READ hasSelectedBatch NOTIFY selectionChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(QString entriesBatch READ entriesBatch NOTIFY entriesChanged)
    Q_PROPERTY(verandel::FindState* find READ find CONSTANT)
    Q_PROPERTY(bool hasPendingRestore READ hasPendingRestore NOTIFY pendingRestoreChanged)
    Q_PROPERTY(int pendingRestoreCount READ pendingRestoreCount NOTIFY pendingRestoreChanged)
    Q_PROPERTY(QString selectionNote READ selectionNote NOTIFY selectionChanged)
    Q_PROPERTY(bool canCloseSelection READ canCloseSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool hasPendingClose READ hasPendingClose NOTIFY pendingCloseChanged)
    Q_PROPERTY(int pendingCloseCount READ pendingCloseCount NOTIFY pendingCloseChanged)

public:
    // The history is of the runner's journal, read and changed on the runner.
    explicit HistoryState(WorkRunner* runner, QObject* parent = nullptr);

    // Reads the journal's batches again.
    Q_INVOKABLE void load();
    // Looks up where each entry of the selected batch is now, then says the
    // entries are read, for the sheet that lists them.
    Q_INVOKABLE void showSelectedEntries();
    // The undo confirmation's "移回原位置": undoes the pending restore.
    Q_INVOKABLE void confirmRestore();
    // The closing confirmation's "不再恢复": closes the pending closing, then
    // reads the history again. Moves no file.
    Q_INVOKABLE void confirmClose();
    // The banner's "撤销": asks to undo the batch the last tidy wrote, through
    // the same confirmation as the page's undo.
    Q_INVOKABLE void requestUndoOfLastTidy();

    HistoryTableModel* model() const { return model_; }
    // Newest first.
    const std::vector<BatchSummary>& batches() const { return model_->batches(); }
    // The batches that read, each with its progress, and the journal files
    // that do not.
    void setHistory(HistorySummary history);
    // Whether batches listed as their journal has them still wait for their
    // entries to be looked up; each row's figures are filled in once they are.
    bool lookingUp() const { return lookingUp_; }
    int count() const { return static_cast<int>(batches().size()); }
    const std::vector<UnreadableJournalFile>& unreadable() const { return unreadable_; }
    // What the page says of the files that cannot be read; empty when every one reads.
    QString unreadableText() const { return unreadableText_; }

    // The selected batch's id, as text.
    QString selection() const { return selection_; }
    void setSelection(const QString& id);
    // The first row of the selected batch, or -1.
    int selectedRow() const;
    // Selects the batch of row `row`, kept inside the table.
    Q_INVOKABLE void selectRow(int row);
    // The selected batch when an undo still has something to put back.
    const BatchSummary* selectedBatch() const;
    bool hasSelectedBatch() const { return selectedBatch() != nullptr; }
    // The selected batch, undone or not.
    const BatchSummary* selectedAnyBatch() const;
    bool hasSelection() const { return selectedAnyBatch() != nullptr; }
    // What the selected batch's progress says the person can do, when an undo
    // cannot finish it or it is closed; empty otherwise.
    QString selectionNote() const;
    // Whether the selected batch can be closed: an undo cannot finish it.
    bool canCloseSelection() const;

    // The entries of the batch last looked into, each with "name", "reason"
    // (the category folder it went to and where it is now) and "place" (the
    // whereabouts code).
    QVariantList entries() const { return entries_; }
    void setEntries(const std::vector<ItemWhereabouts>& entries);
    // The id of the batch whose entries those are, as text.
    QString entriesBatch() const { return entriesBatch_; }

    // The entries of every batch found by name, and the putting back of some.
    FindState* find() const { return find_; }

    // The undo that waits for confirmation: asked for the selected batch, until
    // its confirmation closes.
    const std::optional<BatchSummary>& pendingRestore() const { return pendingRestore_; }
    bool hasPendingRestore() const { return pendingRestore_.has_value(); }
    int pendingRestoreCount() const;
    Q_INVOKABLE void requestRestore();
    Q_INVOKABLE void dismissRestore();

    // The closing that waits for confirmation ("不再恢复剩下的项目"): asked
    // for the selected batch while it can be closed, until its confirmation
    // closes. The count is of the entries that stay where they are.
    const std::optional<BatchSummary>& pendingClose() const { return pendingClose_; }
    bool hasPendingClose() const { return pendingClose_.has_value(); }
    int pendingCloseCount() const { return pendingCloseCount_; }
    Q_INVOKABLE void requestClose();
    Q_INVOKABLE void dismissClose();

signals:
    void batchesChanged();
    void selectionChanged();
    void pendingRestoreChanged();
    void pendingCloseChanged();
    void entriesChanged();
    // The entries of the selected batch are read, and where each is now.
    void entriesRead();
    // An undo has put entries back: the plan on view no longer says where they are.
    void restored();

private:
    // The tests' way to an undo of any batch, an undone one included, without
    // the confirmation (tests/window/VerandelViewSeam.hpp).
    friend struct VerandelViewSeam;

    void restore(const Uuid& id);
    // The journal's batches that read, newest first, each with its progress,
    // and the files that do not; reads no window state.
    QFuture<QuickHistory> readHistory() const;
    // Shows `history` at once; the future, the rest of the unit of work,
    // looks up the entries of the batches it left for later off the main
    // thread and fills in their rows one by one, unless the history was
    // shown again meanwhile.
    QFuture<void> showHistory(QuickHistory history);
    // Looks up the batch `next` of `later` and fills in its row, then the next
    // one, newest first.
    QFuture<void> fillIn(const std::shared_ptr<const std::vector<LaterLookup>>& later, std::size_t next);
    // Where each entry of batch `id` is now; reads no window state.
    QFuture<std::vector<ItemWhereabouts>> readEntries(const Uuid& id) const;
    // After some entries went back: the history, and the entries on view when
    // their batch is one of `batches`, read again.
    QFuture<void> rereadAfterRestore(const QStringList& batches);

    WorkRunner* runner_;
    std::filesystem::path journal_;
    HistoryTableModel* model_;
    std::vector<UnreadableJournalFile> unreadable_;
    QString unreadableText_;
    QString selection_;
    std::optional<BatchSummary> pendingRestore_;
    std::optional<BatchSummary> pendingClose_;
    int pendingCloseCount_ = 0;
    QVariantList entries_;
    QString entriesBatch_;
    FindState* find_;
    // Counts the histories shown: a lookup fills in only the one it was for.
    int shown_ = 0;
    bool lookingUp_ = false;
};

} // namespace verandel
