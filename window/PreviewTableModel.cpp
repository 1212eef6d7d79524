/*
 * Presents one scan's plan as a table and keeps, beside the unchanging plan, what the person
 * decides about it: a tick per row and a choice for each conflict. replace() swaps the plan and
 * rebuilds everything derived from it, and setSameNameFindings() must follow it, since replace()
 * empties the findings. canTick() is the rule that the ways of ticking share: the plan's file
 * system must allow moves, and a conflict needs a choice first. ticks_ runs parallel to the plan's
 * items, and tickedCount_ is kept equal to the number of set flags by each method that changes
 * them.
 */
#include "PreviewTableModel.hpp"

#include "Wording.hpp"

#include <QCoreApplication>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace verandel {

PreviewTableModel::PreviewTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int PreviewTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children, so both counts are zero for
    // it.
    return parent.isValid() ? 0 : static_cast<int>(items().size());
}

int PreviewTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PreviewTableModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OrganizationItem& item = items()[static_cast<size_t>(index.row())];
    // A view that asks by column with the display role is led to the role of that column, so both
    // ways of asking get their answer from the one switch below. The tick column takes the
    // default.
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case NameColumn: role = NameRole; break;
        case GroupColumn: role = GroupRole; break;
        case SizeColumn: role = SizeTextRole; break;
        case ModifiedColumn: role = ModifiedTextRole; break;
        default: role = TickedRole; break;
        }
    }
    switch (role) {
    case NameRole:
        return QString::fromStdString(item.name);
    case GroupRole:
        // A conflict moved all the same shows where it goes, under what name.
        if (item.conflict && sameName_.choice(item.name))
            return sameName_.destination(item);
        // A category of the person's own is shown by its own name, whatever it is.
        if (placedBy(item))
            return QString::fromStdString(item.group);
        // What is left is a group that no category of the person's placed, so its text comes from
        // Wording. The test above must come first, or a category of the person's own would be
        // worded like a built-in one.
        return Wording::categoryText(item.group);
    case SpokenGroupRole:
        if (placedBy(item))
            return QString::fromStdString(item.group);
        return Wording::spokenCategoryText(item.group);
    case SizeTextRole:
        return Wording::sizeText(item);
    case ModifiedTextRole:
        return Wording::modifiedText(item);
    case IsDirectoryRole:
        return item.isDirectory;
    case ConflictRole:
        return item.conflict;
    case TickedRole:
        return isTicked(index.row());
    case TickableRole:
        return canTick(static_cast<size_t>(index.row()));
    case PlacedByRole:
        return placedByText(item);
    case AccessibleDescriptionRole:
        // Said after the row, which names its category already: only what
        // keeps the entry where it is, or which of the person's categories placed it.
        if (item.conflict)
            return sameName_.description(item);
        return placedByText(item);
    case SameContentRole:
        // Three answers are possible: true, false, or an invalid value for content that was not
        // compared or a row that is no conflict. Not compared must not be read as different.
        if (const std::optional<bool> same = sameName_.sameContent(item.name); item.conflict && same)
            return *same;
        return {};
    case SameNameChoiceRole:
        if (const auto chosen = sameName_.choice(item.name))
            return static_cast<int>(*chosen);
        // -1 stands for no choice, so it must stay outside the values of SameNameChoice.
        return -1;
    default:
        return {};
    }
}

bool PreviewTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != TickedRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // setTicked() emits dataChanged itself, so nothing is emitted here. Writing the value a row
    // already has returns false.
    return setTicked(index.row(), value.toBool());
}

Qt::ItemFlags PreviewTableModel::flags(const QModelIndex& index) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editable means that the row can be ticked at all. The lock is not reflected here;
    // setTicked() turns the edit down while it holds.
    if (canTick(static_cast<size_t>(index.row())))
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant PreviewTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TickColumn: return Wording::previewColumnTitle(Wording::PreviewColumn::tick);
    case NameColumn: return Wording::previewColumnTitle(Wording::PreviewColumn::name);
    case GroupColumn: return Wording::previewColumnTitle(Wording::PreviewColumn::group);
    case SizeColumn: return Wording::previewColumnTitle(Wording::PreviewColumn::size);
    case ModifiedColumn: return Wording::previewColumnTitle(Wording::PreviewColumn::modified);
    default: return {};
    }
}

QHash<int, QByteArray> PreviewTableModel::roleNames() const
{
    // QML reaches the roles by these strings, so a renamed one breaks the bindings that use it
    // without a compile error.
    return {
        {Qt::DisplayRole, "display"},
        {NameRole, "name"},
        {GroupRole, "group"},
        {SizeTextRole, "sizeText"},
        {ModifiedTextRole, "modifiedText"},
        {IsDirectoryRole, "isDirectory"},
        {ConflictRole, "conflict"},
        {TickedRole, "ticked"},
        {TickableRole, "tickable"},
        {PlacedByRole, "placedBy"},
        {AccessibleDescriptionRole, "accessibleDescription"},
        {SameContentRole, "sameContent"},
        {SameNameChoiceRole, "sameNameChoice"},
        {SpokenGroupRole, "spokenGroup"},
    };
}

// Swaps in another plan, or none with a null pointer, and hands the old one back so that the
// caller decides where it is freed. With Ticks::none nothing is ticked; otherwise each row that
// canTick() allows starts ticked, and asLeft then carries over the person's earlier ticks.
std::shared_ptr<const OrganizationPreview> PreviewTableModel::replace(std::shared_ptr<const OrganizationPreview> preview,
                                                                      Ticks ticks, CustomCategories categories)
{
    // The reset has to open before the first member changes and close after the last, so that no
    // view reads rows of one plan with ticks of the other.
    beginResetModel();
    std::shared_ptr<const OrganizationPreview> old = std::exchange(preview_, std::move(preview));
    categories_ = preview_ ? std::move(categories) : CustomCategories{};
    // Emptied before the ticks are worked out: with no choices left, canTick() refuses each
    // conflict, so conflicts start unticked in a new plan.
    sameName_ = {};
    const std::vector<char> oldTicks = std::exchange(ticks_, {});
    // The rows of the replaced preview by name, where their ticks are the
    // person's own choice; a plan that could not be ticked holds none.
    std::unordered_map<std::string_view, std::size_t> oldRows;
    if (ticks == Ticks::asLeft && old && !old->unsafeFileSystem) {
        // The keys are views into the names held by the old plan, so `old` has to outlive this
        // map. Should a name occur twice, emplace keeps the first row.
        oldRows.reserve(old->items.size());
        for (std::size_t row = 0; row < old->items.size(); ++row)
            oldRows.emplace(old->items[row].name, row);
    }
    const auto& rows = items();
    ticks_.assign(rows.size(), 0);
    tickedCount_ = 0;
    for (std::size_t row = 0; ticks != Ticks::none && row < rows.size(); ++row) {
        if (!canTick(row))
            continue;
        char tick = 1;
        if (const auto found = oldRows.find(rows[row].name); found != oldRows.end()) {
            const OrganizationItem& before = old->items[found->second];
            // A tick is carried over only for an entry that is still the same one and goes to the
            // same group. An unticked "a.txt" stays unticked after a rescan, but is ticked again
            // if its group changed or if it was a conflict before, when being unticked was no
            // decision of the person's.
            if (!before.conflict && before.identity == rows[row].identity && before.group == rows[row].group)
                tick = oldTicks[found->second];
        }
        ticks_[row] = tick;
        tickedCount_ += tick;
    }
    figures_ = preview_ ? Wording::figures(*preview_) : Wording::PreviewFigures{};
    // The list of skipped entries is only dropped here; skippedEntries() builds it again when it
    // is next asked for.
    skippedEntries_.reset();
    endResetModel();
    // Announced after the reset has closed, so that whoever listens already reads the new rows,
    // figures and count.
    emit figuresChanged();
    emit ticksChanged();
    return old;
}

bool PreviewTableModel::foldersLeftOut() const
{
    if (!preview_)
        return false;
    const auto& skipped = preview_->skippedEntries;
    return std::any_of(skipped.begin(), skipped.end(),
                       [](const SkippedEntry& entry) { return entry.reason == SkipReason::folder; });
}

QVariantList PreviewTableModel::skippedEntries() const
{
    // Built on the first request and kept until the next replace(). An empty list counts as built
    // too, so a plan without skipped entries is not gone through again.
    if (!skippedEntries_) {
        skippedEntries_.emplace();
        if (preview_) {
            for (const auto& line : Wording::skippedLines(*preview_))
                skippedEntries_->append(QVariantMap{{QStringLiteral("name"), line.name}, {QStringLiteral("reason"), line.reason}});
        }
    }
    return *skippedEntries_;
}

const std::vector<OrganizationItem>& PreviewTableModel::items() const
{
    // Gives callers a real, empty vector when there is no plan, so the loops over rows need no
    // null check and the returned reference stays valid.
    static const std::vector<OrganizationItem> none;
    return preview_ ? preview_->items : none;
}

int PreviewTableModel::rowOf(const std::string& name) const
{
    const auto& rows = items();
    // A walk through the rows that stops at the first match, so its cost grows with the plan; a
    // caller that already has the row should use it, as focusRow() does.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const OrganizationItem& item) { return item.name == name; });
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

bool PreviewTableModel::tickable() const
{
    // True without a plan as well: only a plan whose file system was found unfit for moving
    // refuses ticks.
    return !(preview_ && preview_->unsafeFileSystem);
}

QString PreviewTableModel::refusal() const
{
    return tickable() ? QString() : Wording::unsafeFileSystemText();
}

// The row is not checked here, so callers must pass one inside items(). A choice made for a
// conflict is what opens it to ticking, by hand or through tickAll().
bool PreviewTableModel::canTick(std::size_t row) const
{
    const OrganizationItem& item = items()[row];
    return tickable() && (!item.conflict || sameName_.choice(item.name).has_value());
}

std::optional<CustomMatch> PreviewTableModel::placedBy(const OrganizationItem& item) const
{
    // The first matching category placed the entry only when it is the one
    // the entry goes to: under the month rule the categories placed nothing.
    auto match = categories_.match(item.name, item.isDirectory);
    // If the person's "Work" matches a file but the plan sends it to another group, the match is
    // dropped, and the row neither shows nor names "Work".
    if (match && match->category != item.group)
        match.reset();
    return match;
}

QString PreviewTableModel::placedByText(const OrganizationItem& item) const
{
    const auto match = placedBy(item);
    if (!match)
        return {};
    // Both texts go into one arg() call because it fills the places in a single pass. With chained
    // calls, a category named "%2" would be taken for the second place.
    return QCoreApplication::translate("PreviewTableModel", "你的分类「%1」：%2")
        .arg(QString::fromStdString(match->category), QString::fromStdString(match->pattern));
}

bool PreviewTableModel::isTicked(int row) const
{
    // Any row outside the table counts as unticked, including the -1 that stands for no row.
    return row >= 0 && row < static_cast<int>(ticks_.size()) && ticks_[static_cast<size_t>(row)] != 0;
}

bool PreviewTableModel::setTicked(int row, bool ticked)
{
    if (locked_ || row < 0 || row >= static_cast<int>(ticks_.size()))
        return false;
    if (!canTick(static_cast<size_t>(row)))
        return false;
    char& flag = ticks_[static_cast<size_t>(row)];
    // An unchanged flag ends here, which keeps tickedCount_ right: the step below adds or takes
    // one and must run only on a real change.
    if ((flag != 0) == ticked)
        return false;
    // Clearing a conflict's tick leaves its choice in place, so it can be ticked again without
    // choosing anew; tickedChoices() leaves it out meanwhile.
    flag = ticked ? 1 : 0;
    tickedCount_ += ticked ? 1 : -1;
    emit ticksChanged();
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1), {TickedRole});
    return true;
}

void PreviewTableModel::tickAll(bool ticked)
{
    if (locked_)
        return;
    const auto& rows = items();
    tickedCount_ = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Conflicts that already have a choice are ticked along with the rest; those without one
        // stay clear. The count is summed afresh from zero instead of being adjusted.
        ticks_[row] = ticked && canTick(row) ? 1 : 0;
        tickedCount_ += ticks_[row];
    }
    // An empty table has no last row: rowCount() - 1 would be -1 and give an invalid index.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {TickedRole});
    emit ticksChanged();
}

void PreviewTableModel::setSameNameFindings(SameNameRows findings)
{
    sameName_ = std::move(findings);
    for (std::size_t row = 0; row < items().size(); ++row) {
        // Findings bear on what conflict rows show, such as their description, so only these are
        // announced, and for all roles.
        if (items()[row].conflict)
            emit dataChanged(index(int(row), 0), index(int(row), ColumnCount - 1));
    }
}

// Sets or, with nullopt, takes back the choice for one conflict, and makes its tick follow: a
// choice ticks the row, none clears it. Returns false when the row is refused or nothing changed.
bool PreviewTableModel::chooseForRow(int row, std::optional<SameNameChoice> choice)
{
    if (locked_ || !tickable() || row < 0 || row >= static_cast<int>(ticks_.size()))
        return false;
    const OrganizationItem& item = items()[static_cast<std::size_t>(row)];
    if (!item.conflict || (choice == SameNameChoice::setAside && !sameName_.canSetAside(item)))
        return false;
    const bool wasTicked = isTicked(row);
    // Both the choice and the tick must already fit for this to end. If "keep both" was chosen and
    // the row then unticked by hand, choosing it again leaves the choice as it was but still has
    // to set the tick.
    if (!sameName_.choose(item, choice) && choice.has_value() == wasTicked)
        return false;
    char& flag = ticks_[static_cast<std::size_t>(row)];
    flag = choice ? 1 : 0;
    // The difference between the new and the former tick: 1 - 0 adds one, 0 - 1 takes one away,
    // and a changed choice on a ticked row adds 1 - 1 = 0.
    tickedCount_ += int(flag) - (wasTicked ? 1 : 0);
    emit ticksChanged();
    // No roles are named, which means all of them: the choice also changes the destination, the
    // description and whether the row can be ticked.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    return true;
}

void PreviewTableModel::chooseForConflicts(SameNameChoice choice)
{
    if (locked_ || !tickable())
        return;
    for (std::size_t row = 0; row < items().size(); ++row) {
        const OrganizationItem& item = items()[row];
        // For setAside, conflicts that cannot be set aside are passed over and keep whatever
        // choice and tick they had. The other choices go to every conflict.
        if (item.conflict && (choice != SameNameChoice::setAside || sameName_.canSetAside(item)))
            chooseForRow(static_cast<int>(row), choice);
    }
}

SameNameRows::Choices PreviewTableModel::tickedChoices() const
{
    SameNameRows::Choices ticked;
    // Without any choice no conflict can be ticked, so the walk through the rows is spared.
    if (sameName_.choices().empty())
        return ticked;
    const auto& rows = items();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Choices of unticked conflicts are left out, so neither the confirmation nor the move
        // takes account of them.
        if (!ticks_[row] || !rows[row].conflict)
            continue;
        if (const auto choice = sameName_.choice(rows[row].name))
            ticked.emplace(rows[row].name, *choice);
    }
    return ticked;
}

int PreviewTableModel::conflictCount() const
{
    const auto& rows = items();
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const OrganizationItem& item) { return item.conflict; }));
}

std::set<std::string> PreviewTableModel::tickedNames() const
{
    std::set<std::string> names;
    const auto& rows = items();
    for (std::size_t row = 0; row < ticks_.size(); ++row) {
        if (ticks_[row])
            names.insert(names.end(), rows[row].name);
    }
    return names;
}

} // namespace verandel
