#pragma once

#include <QAbstractTableModel>
#include <QtQml/qqmlregistration.h>

namespace verandel {

class VerandelView;

// The preview table: one row per item of the view's preview, read in place. A new
// preview resets the model once; ticking a row changes that row's checked role.
class PreviewTableModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns the preview table.")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        GroupRole,
        SizeTextRole,
        ModifiedTextRole,
        IsDirectoryRole,
        ConflictRole,
        CheckedRole,
    };
    Q_ENUM(Role)

    enum Column { CheckColumn, NameColumn, GroupColumn, SizeColumn, ModifiedColumn, ColumnCount };
    Q_ENUM(Column)

    PreviewTableModel(VerandelView& view, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brackets the view's replacement of its preview.
    void beginReplace() { beginResetModel(); }
    void endReplace() { endResetModel(); }

private:
    void allChecksChanged();

    VerandelView& view_;
};

} // namespace verandel
