/*
 * Holds what the preview page works with: the rule and the folders toggle, the focused entry and
 * the move awaiting confirmation, while the rows, ticks and same-name choices stay in the table
 * model it forwards to. Changing the rule or the toggle with a plan on view emits planOutdated,
 * which starts a scan whose answer returns through install(). Both install() and clear() go
 * through replace(), which also drops the pending move and the focus, since both belong to the old
 * plan. The runner's busy signal locks this state and the model together.
 */
#include "PreviewState.hpp"

#include "Formatting.hpp"
#include "SameNameText.hpp"
#include "Wording.hpp"
#include "WorkRunner.hpp"

#include <QFile>

#include <QThreadPool>

#include <algorithm>
#include <utility>

namespace verandel {

PreviewState::PreviewState(WorkRunner* runner, FolderOnView* folder, QObject* parent)
    : QObject(parent)
    , runner_(runner)
    , folder_(folder)
    , model_(new PreviewTableModel(this))
{
    connect(runner_, &WorkRunner::busyChanged, this, [this] { setLocked(runner_->busy()); });
    // Both setters announce an outdated plan only after storing their new value, because the scan
    // started here reads it through scanSettings().
    connect(this, &PreviewState::planOutdated, this, &PreviewState::scan);
}

void PreviewState::install(OrganizationPreview plan, Ticks ticks, CustomCategories categories, SameNameRows sameName)
{
    // This order matters: the model's replace() empties its same-name findings, so findings set
    // before it would be lost.
    replace(std::make_shared<const OrganizationPreview>(std::move(plan)), ticks, std::move(categories));
    model_->setSameNameFindings(std::move(sameName));
}

void PreviewState::clear()
{
    replace(nullptr, Ticks::none, {});
}

void PreviewState::replace(std::shared_ptr<const OrganizationPreview> plan, Ticks ticks, CustomCategories categories)
{
    std::shared_ptr<const OrganizationPreview> old = model_->replace(std::move(plan), ticks, std::move(categories));
    // A confirmation confirms the plan it was opened for: another plan, from
    // a request of another program say, closes it without a move.
    dismissMove();
    emit planChanged();
    // Freeing a large old plan is left to the thread pool, so the window does
    // not stutter when a scan replaces one.
    if (old && old.use_count() == 1 && old->items.size() > 1000)
        QThreadPool::globalInstance()->start([old = std::move(old)] {});
    // The focus is a name and a row of the old plan. scanThen() focuses its entry only after
    // install() for this reason; done earlier, it would be cleared here.
    setFocused({});
}

void PreviewState::setRule(Rule rule)
{
    // A refused change emits nothing, so the property keeps its old value while work runs. Without
    // a plan the new rule is merely stored for the next scan.
    if (rule_ == rule || locked_)
        return;
    rule_ = rule;
    emit ruleChanged();
    if (hasPlan())
        emit planOutdated();
}

QStringList PreviewState::ruleTitles() const
{
    return Wording::ruleTitles();
}

PreviewState::ScanSettings PreviewState::scanSettings() const
{
    // The cast holds because Rule's enumerators are defined from FolderRule's own values; a case
    // added to one needs its counterpart in the other.
    return {FolderRule(static_cast<FolderRule::Value>(rule_)), includeFolders_};
}

void PreviewState::setIncludeFolders(bool includeFolders)
{
    if (includeFolders_ == includeFolders || locked_)
        return;
    includeFolders_ = includeFolders;
    emit includeFoldersChanged();
    if (hasPlan())
        emit planOutdated();
}

void PreviewState::toggleAll()
{
    model_->tickAll(!model_->allTicked());
}

void PreviewState::setFocused(const QString& focused)
{
    if (focused_ == focused)
        return;
    focused_ = focused;
    // The row is cleared before the lookup. A name that is not in the plan stays as the focus with
    // row -1, which the methods for the focused entry treat as none.
    focusedRow_ = -1;
    if (!focused_.isEmpty())
        focusedRow_ = model_->rowOf(focused_.toStdString());
    emit focusedChanged();
}

QString PreviewState::focusedExtension() const
{
    if (focusedRow_ < 0)
        return {};
    const OrganizationItem& item = model_->items()[static_cast<std::size_t>(focusedRow_)];
    const QString name = QString::fromStdString(item.name);
    // The last dot decides: "Photo.JPG" has it at 5 of 9 characters and gives "jpg", "a.tar.gz"
    // gives "gz". No dot (-1) and a leading one (0, ".bashrc") both fall under dot <= 0, and
    // "notes." ends in its dot, so these give nothing.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (item.isDirectory || dot <= 0 || dot == name.size() - 1)
        return {};
    const QString extension = name.mid(dot + 1).toLower();
    static const QString special = QStringLiteral("*?[]\\/");
    for (const QChar character : extension) {
        if (special.contains(character) || character.isSpace())
            return {};
    }
    return extension;
}

void PreviewState::focusRow(int row)
{
    const auto& items = model_->items();
    if (items.empty())
        return;
    // Row 12 of 10 becomes 9, and -1 becomes 0. The empty check has to come first, as std::clamp
    // is undefined when its upper bound, here -1, lies below the lower one.
    row = std::clamp(row, 0, static_cast<int>(items.size()) - 1);
    if (row == focusedRow_)
        return;
    focused_ = QString::fromStdString(items[static_cast<size_t>(row)].name);
    focusedRow_ = row;
    emit focusedChanged();
}

void PreviewState::toggleFocusedTick()
{
    if (focusedRow_ >= 0)
        setTicked(focusedRow_, !model_->isTicked(focusedRow_));
}

void PreviewState::requestMove()
{
    // There is nothing to confirm without a tick, and no second move while one runs.
    if (pendingMove_ || locked_ || model_->tickedCount() == 0)
        return;
    pendingMove_ = true;
    emit pendingMoveChanged();
}

void PreviewState::dismissMove()
{
    // Harmless to call with nothing pending, which replace() relies on: it calls this for each new
    // plan, and the signal goes out only on a real change.
    if (!pendingMove_)
        return;
    pendingMove_ = false;
    emit pendingMoveChanged();
}

QString PreviewState::planFolder() const
{
    if (!hasPlan())
        return {};
    return Formatting::abbreviatingWithTilde(QFile::decodeName(QByteArray::fromStdString(plan()->root.native())));
}

bool PreviewState::focusedConflict() const
{
    return focusedRow_ >= 0 && model_->items()[static_cast<std::size_t>(focusedRow_)].conflict;
}

bool PreviewState::focusedCanSetAside() const
{
    return focusedRow_ >= 0 && model_->sameName().canSetAside(model_->items()[static_cast<std::size_t>(focusedRow_)]);
}

void PreviewState::keepBothFocused()
{
    // Without a focused entry the row is -1, which chooseForRow() turns down itself.
    if (!locked_)
        model_->chooseForRow(focusedRow_, SameNameChoice::keepBoth);
}

void PreviewState::setAsideFocused()
{
    if (!locked_)
        model_->chooseForRow(focusedRow_, SameNameChoice::setAside);
}

void PreviewState::chooseForConflicts(SameName choice)
{
    if (!locked_)
        model_->chooseForConflicts(SameNameChoice(int(choice)));
}

QString PreviewState::sameNameConfirmation() const
{
    int keptBoth = 0;
    int setAside = 0;
    int eitherWay = 0;
    const SameNameRows& rows = model_->sameName();
    for (const auto& [name, choice] : model_->tickedChoices()) {
        // Either way, what was compared already is told as what it will be.
        const std::optional<bool> same = rows.sameContent(name);
        // An optional without a value equals neither true nor false, so a conflict not yet
        // compared falls through to eitherWay. One keepBoth, one setAsideOrKeepBoth with equal
        // content and one not compared count as 1, 1 and 1.
        if (choice == SameNameChoice::keepBoth || (choice == SameNameChoice::setAsideOrKeepBoth && same == false))
            ++keptBoth;
        else if (choice == SameNameChoice::setAside || same == true)
            ++setAside;
        else
            ++eitherWay;
    }
    return SameNameText::confirmationDetail(keptBoth, setAside, eitherWay);
}

void PreviewState::setLocked(bool locked)
{
    locked_ = locked;
    // The model needs its own copy of the lock because a view can change ticks through setData()
    // without passing through this class.
    model_->setLocked(locked);
}

} // namespace verandel
