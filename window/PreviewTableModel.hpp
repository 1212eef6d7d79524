#pragma once

#include <verandel/Organizer.hpp>

#include <QAbstractTableModel>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace verandel {

// The preview table: one row per item of a preview, and the tick of each row.
// The preview is shared and never changed, so installing one copies nothing and
// resets the model once; a tick changes one flag and that row's checked role.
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

    explicit PreviewTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Installs a preview (or none) with every movable row ticked, or none, and
    // hands back the one it replaces. Only the reset tells of it: the owner has
    // figures of its own to update before it announces the new ticks.
    std::shared_ptr<const OrganizationPreview> replace(std::shared_ptr<const OrganizationPreview> preview,
                                                       bool tickMovable);
    const std::shared_ptr<const OrganizationPreview>& preview() const { return preview_; }
    // Empty without a preview.
    const std::vector<OrganizationItem>& items() const;
    // The row of the item named `name`, or -1.
    int rowOf(const std::string& name) const;

    // While locked (work runs), no tick changes, whoever asks.
    void setLocked(bool locked) { locked_ = locked; }
    bool isTicked(int row) const;
    // Ticks or clears one row; a conflicting row is never ticked. Returns whether
    // anything changed.
    bool setTicked(int row, bool ticked);
    // Ticks every movable row, or clears every row.
    void tickAll(bool ticked);
    int tickedCount() const { return tickedCount_; }
    // One flag per row, copied: an apply reads them on the worker thread.
    std::vector<char> ticks() const { return ticks_; }
    std::set<std::string> tickedNames() const;

signals:
    // A tick changed without a new preview.
    void ticksChanged();

private:
    std::shared_ptr<const OrganizationPreview> preview_;
    // One flag per row: a tick of a 100,000-row table stays cheap.
    std::vector<char> ticks_;
    int tickedCount_ = 0;
    bool locked_ = false;
};

} // namespace verandel
