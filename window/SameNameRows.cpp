/*
 * Looks up how a plan's conflicting entries compare and which names they would take, then keeps
 * the person's choice for each and puts the result into words. The lookups are made once, in
 * examine(); after that only choose() changes anything, while destination() and description() read
 * the maps, which are keyed by item name.
 */
#include "SameNameRows.hpp"

#include "SameNameText.hpp"
#include "Wording.hpp"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace verandel {

Q_LOGGING_CATEGORY(sameNameLog, "verandel.window.samename")

SameNameRows SameNameRows::examine(const OrganizationPreview& plan)
{
    try {
        return SameNameRows(compareConflicts(plan), sameNameTargets(plan));
    } catch (const std::exception& error) {
        // The plan stands without it: its conflicts say only that the name is taken.
        qCWarning(sameNameLog) << "could not compare the plan's conflicts:" << error.what();
        // With empty maps each conflict counts as not compared, so it can still be set aside, and
        // destination() gives the category alone.
        return {};
    }
}

std::optional<bool> SameNameRows::sameContent(const std::string& name) const
{
    const auto found = compared_.find(name);
    return found == compared_.end() ? std::nullopt : std::optional<bool>(found->second);
}

std::optional<SameNameChoice> SameNameRows::choice(const std::string& name) const
{
    const auto found = choices_.find(name);
    return found == choices_.end() ? std::nullopt : std::optional<SameNameChoice>(found->second);
}

bool SameNameRows::choose(const OrganizationItem& item, std::optional<SameNameChoice> choice)
{
    // Clearing a choice that was never made compares equal too, and reports no change.
    if (!item.conflict || this->choice(item.name) == choice)
        return false;
    // Only plain setAside is refused for differing content; setAsideOrKeepBoth passes, since
    // destination() then keeps both.
    if (choice == SameNameChoice::setAside && !canSetAside(item))
        return false;
    if (choice)
        choices_[item.name] = *choice;
    else
        choices_.erase(item.name);
    return true;
}

QString SameNameRows::destination(const OrganizationItem& item) const
{
    const std::optional<SameNameChoice> chosen = choice(item.name);
    if (!chosen)
        return {};
    const auto target = targets_.find(item.name);
    // With setAsideOrKeepBoth, an item of group 文档 goes to duplicatesGroup if its content is known
    // to be the same, and stays bound for 文档 if it differs or was not compared.
    const bool aside = *chosen == SameNameChoice::setAside
        || (*chosen == SameNameChoice::setAsideOrKeepBoth && sameContent(item.name) == true);
    const std::string group = aside ? std::string(duplicatesGroup) : item.group;
    std::string name = target == targets_.end() ? std::string() : aside ? target->second.asideAs : target->second.keptAs;
    if (name.empty())
        return QString::fromStdString(group);
    return QString::fromStdString(group) + QLatin1Char('/') + QString::fromStdString(name);
}

QString SameNameRows::description(const OrganizationItem& item) const
{
    const std::optional<bool> same = sameContent(item.name);
    const QString note = SameNameText::conflictNote(same);
    const std::optional<SameNameChoice> chosen = choice(item.name);
    if (!chosen && !same)
        return note;
    if (!chosen)
        //: why the entry stays, then how it compared with the entry of its name
        return QCoreApplication::translate("SameNameRows", "%1；%2").arg(Wording::conflictText(), note);
    // A file name in this text may itself contain "%1", so it is joined to the note by one arg()
    // call with both values, which does not search inserted text for markers.
    QString what;
    switch (*chosen) {
    case SameNameChoice::keepBoth:
        what = QCoreApplication::translate("SameNameRows", "保留两者：移到 %1").arg(destination(item));
        break;
    case SameNameChoice::setAside:
        what = QCoreApplication::translate("SameNameRows", "放进重复：移到 %1，移动前再比较内容").arg(destination(item));
        break;
    case SameNameChoice::setAsideOrKeepBoth:
        what = QCoreApplication::translate("SameNameRows", "内容相同时放进重复，否则保留两者：移到 %1").arg(destination(item));
        break;
    }
    //: how the row compared, then what its choice does
    return QCoreApplication::translate("SameNameRows", "%1。%2").arg(note, what);
}

} // namespace verandel
