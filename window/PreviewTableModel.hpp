#pragma once

#include "SameNameRows.hpp"
#include "Wording.hpp"

#include <verandel/CustomCategories.hpp>
#include <verandel/Organizer.hpp>

#include <QAbstractTableModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace verandel {

// The preview table: one row per item of a preview, the tick of each row, and
// the figures above the table. The preview is shared and never changed, so
// installing one copies nothing and resets the model once; a tick changes one
// flag and that row's ticked role.
class PreviewTableModel : public QAbstractTableModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window's VerandelView owns the preview table.")

    Q_PROPERTY(int itemCount READ itemCount NOTIFY figuresChanged)
    Q_PROPERTY(int movableCount READ movableCount NOTIFY figuresChanged)
    Q_PROPERTY(int groupCount READ groupCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 skippedCount READ skippedCount NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList skippedEntries READ skippedEntries NOTIFY figuresChanged)
    // Whether the scan left out folders because folders were not included.
    Q_PROPERTY(bool foldersLeftOut READ foldersLeftOut NOTIFY figuresChanged)
    Q_PROPERTY(bool tickable READ tickable NOTIFY figuresChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY figuresChanged)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY ticksChanged)
    Q_PROPERTY(bool allTicked READ allTicked NOTIFY ticksChanged)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        GroupRole,
        SizeTextRole,
        ModifiedTextRole,
        IsDirectoryRole,
        ConflictRole,
        TickedRole,
        TickableRole,
        // "你的分类「NAME」：PATTERN" for a row that one of the person's
        // categories placed; empty for any other.
        PlacedByRole,
        // What a screen reader says of the row after the row itself: why the
        // entry stays, or which of the person's categories placed it.
        AccessibleDescriptionRole,
        // A conflict's content against the entry of its name: true, false, or
        // undefined where not compared.
        SameContentRole,
        // The person's choice for a conflict (a SameNameChoice), or -1.
        SameNameChoiceRole,
        // The category as a screen reader says it: its meaning first.
        SpokenGroupRole,
    };
    Q_ENUM(Role)

    enum Column { TickColumn, NameColumn, GroupColumn, SizeColumn, ModifiedColumn, ColumnCount };
    Q_ENUM(Column)

    explicit PreviewTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // How the rows of a preview being installed are ticked.
    enum class Ticks {
        none,
        // Every row that can be ticked.
        movable,
        // As the person left them: a row whose entry was in the replaced
        // preview as the same object (its name and identity), movable in both
        // and bound for the same category, keeps its tick; any other row is
        // ticked as with `movable`.
        asLeft,
    };

    // Installs a preview (or none), ticked as `ticks` says, with the person's
    // categories its scan placed entries by, and hands back the one it replaces.
    std::shared_ptr<const OrganizationPreview> replace(std::shared_ptr<const OrganizationPreview> preview, Ticks ticks,
                                                       CustomCategories categories = {});
    const std::shared_ptr<const OrganizationPreview>& preview() const { return preview_; }
    // Empty without a preview.
    const std::vector<OrganizationItem>& items() const;
    // The row of the item named `name`, or -1.
    int rowOf(const std::string& name) const;

    // The figures above the table: entries, movable entries, categories, and
    // entries skipped (by the scan or by a conflict).
    int itemCount() const { return static_cast<int>(items().size()); }
    int movableCount() const { return static_cast<int>(figures_.movable); }
    int groupCount() const { return static_cast<int>(figures_.groups); }
    qint64 skippedCount() const { return figures_.skipped; }
    // The entries `skippedCount` counts, each a map of "name" and "reason";
    // put together when first read, since only their sheet reads them.
    QVariantList skippedEntries() const;
    bool foldersLeftOut() const;

    // False when nothing in the folder can move (its file system cannot rename
    // without the risk of replacing): then no row is ever ticked.
    bool tickable() const;
    // Why nothing in the plan can move, in words; empty when its entries can.
    QString refusal() const;

    // While locked (work runs), no tick changes, whoever asks.
    void setLocked(bool locked) { locked_ = locked; }
    bool isTicked(int row) const;
    // Ticks or clears one row; a conflicting row, or any row while the plan is
    // not tickable, is never ticked. Returns whether anything changed.
    bool setTicked(int row, bool ticked);
    // Ticks every movable row, or clears every row.
    void tickAll(bool ticked);
    int tickedCount() const { return tickedCount_; }
    // Only movable rows and conflicts with a choice are ever ticked, so equal
    // counts mean every one is.
    bool allTicked() const { return tickedCount_ == movableCount() + static_cast<int>(sameName_.choices().size()); }
    // One flag per row, copied: an apply reads them on the worker thread.
    std::vector<char> ticks() const { return ticks_; }
    std::set<std::string> tickedNames() const;

    // How the plan's conflicts compared and the names they would take, from
    // the scan of the plan on view.
    void setSameNameFindings(SameNameRows findings);
    // The choice for the conflict of row `row`, which ticks it, or none, which
    // clears its tick. Returns whether anything changed.
    bool chooseForRow(int row, std::optional<SameNameChoice> choice);
    // The same choice for every conflict it fits (set aside: every one not
    // known to differ).
    void chooseForConflicts(SameNameChoice choice);
    const SameNameRows& sameName() const { return sameName_; }
    // The choices of the ticked conflicts, as an apply takes them.
    SameNameRows::Choices tickedChoices() const;
    int conflictCount() const;

signals:
    void figuresChanged();
    void ticksChanged();

private:
    // Whether row `row` can carry a tick.
    bool canTick(std::size_t row) const;
    // The person's category and pattern that placed `item`, if one did.
    std::optional<CustomMatch> placedBy(const OrganizationItem& item) const;
    // The same in words; empty when none did.
    QString placedByText(const OrganizationItem& item) const;

    std::shared_ptr<const OrganizationPreview> preview_;
    // The person's categories as the scan of `preview_` had them.
    CustomCategories categories_;
    // One flag per row: a tick of a 100,000-row table stays cheap.
    std::vector<char> ticks_;
    int tickedCount_ = 0;
    Wording::PreviewFigures figures_;
    mutable std::optional<QVariantList> skippedEntries_;
    SameNameRows sameName_;
    bool locked_ = false;
};

} // namespace verandel
