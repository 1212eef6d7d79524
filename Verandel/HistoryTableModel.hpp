/*
 * Presents the history held by a VerandelView as a read-only table without rows of its own, so the
 * view must call beginReplace before it swaps its history and endReplace after, which makes
 * attached views drop their old indexes and read again.
 */
#pragma once

#include <QAbstractTableModel>
#include <QtQml/qqmlregistration.h>

namespace verandel {

class VerandelView;

// The history table: one row per journaled batch of the view, newest first.
class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns the history table.")

public:
    enum Role {
        // Starting above Qt::UserRole keeps these clear of Qt's built-in roles.
        TimeTextRole = Qt::UserRole + 1,
        RootTextRole,
        StatusTextRole,
        IdRole,
        IsRestoredRole,
    };
    Q_ENUM(Role)

    enum Column { TimeColumn, RootColumn, StatusColumn, ColumnCount };
    Q_ENUM(Column)

    HistoryTableModel(VerandelView& view, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brackets the view's replacement of its history.
    void beginReplace() { beginResetModel(); }
    void endReplace() { endResetModel(); }

private:
    // Not owned; it must outlive the model's last read.
    VerandelView& view_;
};

} // namespace verandel
