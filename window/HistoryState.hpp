#pragma once

#include "HistoryTableModel.hpp"

#include <verandel/Organizer.hpp>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace verandel {

// The history page's state: the journal's batches as a table, the selected
// batch, and the batch whose undo waits for confirmation.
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
    Q_PROPERTY(bool hasPendingRestore READ hasPendingRestore NOTIFY pendingRestoreChanged)
    Q_PROPERTY(int pendingRestoreCount READ pendingRestoreCount NOTIFY pendingRestoreChanged)

public:
    // `journal` is the folder the history is read from, named in the warning
    // about files that cannot be read.
    explicit HistoryState(std::filesystem::path journal, QObject* parent = nullptr);

    HistoryTableModel* model() const { return model_; }
    // Newest first.
    const std::vector<MoveBatch>& batches() const { return model_->batches(); }
    // The batches that read, and the journal files that do not.
    void setHistory(ReadableHistory history);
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
    // The selected batch when it can still be undone.
    const MoveBatch* selectedBatch() const;
    bool hasSelectedBatch() const { return selectedBatch() != nullptr; }
    // The selected batch, undone or not.
    const MoveBatch* selectedAnyBatch() const;
    bool hasSelection() const { return selectedAnyBatch() != nullptr; }

    // The entries of the batch last looked into, each with "name" and
    // "reason" (the category folder it went to and where it is now).
    QVariantList entries() const { return entries_; }
    void setEntries(const std::vector<ItemWhereabouts>& entries);

    // The undo that waits for confirmation: asked for the selected batch, until
    // its confirmation closes.
    const std::optional<MoveBatch>& pendingRestore() const { return pendingRestore_; }
    bool hasPendingRestore() const { return pendingRestore_.has_value(); }
    int pendingRestoreCount() const;
    Q_INVOKABLE void requestRestore();
    Q_INVOKABLE void dismissRestore();

signals:
    void batchesChanged();
    void selectionChanged();
    void pendingRestoreChanged();
    void entriesChanged();

private:
    void setBatches(std::vector<MoveBatch> batches);

    std::filesystem::path journal_;
    HistoryTableModel* model_;
    std::vector<UnreadableJournalFile> unreadable_;
    QString unreadableText_;
    QString selection_;
    std::optional<MoveBatch> pendingRestore_;
    QVariantList entries_;
};

} // namespace verandel
