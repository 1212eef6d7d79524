#pragma once

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>

#include <QAbstractTableModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace verandel {

// The history table: one row per journaled batch, newest first.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns the history table.")
    // Every status the rows show, each once, and the column's title: what the
    // status column must be wide enough for, in the language on view.
    Q_PROPERTY(QStringList statusColumnTexts READ statusColumnTexts NOTIFY statusColumnTextsChanged)

public:
    enum Role {
        TimeTextRole = Qt::UserRole + 1,
        RootTextRole,
        StatusTextRole,
        IdRole,
        IsRestoredRole,
    };
    Q_ENUM(Role)

    enum Column { TimeColumn, RootColumn, StatusColumn, ColumnCount };
    Q_ENUM(Column)

    explicit HistoryTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces every row at once.
    void setBatches(std::vector<BatchSummary> batches);
    const std::vector<BatchSummary>& batches() const { return batches_; }
    // Replaces the row `row`, as its batch's entries were found.
    void setBatch(int row, BatchSummary batch);
    QStringList statusColumnTexts() const;

signals:
    void statusColumnTextsChanged();

private:
    std::vector<BatchSummary> batches_;
};

} // namespace verandel
