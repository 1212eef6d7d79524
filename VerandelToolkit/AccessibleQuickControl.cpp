/*
 * Corrects and extends what Qt Quick tells assistive technologies about an item, asking Qt Quick
 * first in most methods. Much of it turns on role(): state(), the text methods and the label
 * lookup branch on its answer, a combo box being the main special case. interface_cast decides
 * which further interfaces an item offers: table and cell questions go to the table_ and cell_
 * members, a combo box's text and attributes to this object itself. The item's properties are read
 * anew for each question, so answers follow the window without any notification here.
 */
#include "AccessibleQuickControl.hpp"


namespace verandel::AccessibleStates {
namespace {

// The roles of the controls that the window enables and disables.
bool isControlRole(QAccessible::Role role)
{
    // Roles outside this list, such as static text, keep the state Qt Quick reports even while
    // their item is disabled.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::RadioButton:
    case QAccessible::Cell:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
        return true;
    default:
        return false;
    }
}

// Qt's own name for this action is "Toggle". actionNames() hands out this spelling, and
// qtActionName() turns it back before Qt Quick sees it.
const QString cellToggleAction = QStringLiteral("toggle");

} // namespace

QAccessible::Role QuickControl::role() const
{
    // A pop-up is only the frame of its content (a sheet's dialog, an
    // alert, a picker's list): as an unnamed dialog around it, screen
    // readers would say "dialog" once more, and read a sheet's texts twice.
    const QAccessible::Role role = QAccessibleQuickItem::role();
    // A pop-up that carries a name keeps the dialog role; only an unnamed one becomes a plain
    // pane.
    if (role == QAccessible::Dialog && item()->inherits("QQuickPopupItem")
        && QAccessibleQuickItem::text(QAccessible::Name).isEmpty())
        return QAccessible::Pane;
    return role;
}

QAccessible::State QuickControl::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    // isEnabled() is also false when a parent item is disabled, so a button inside a disabled
    // group is reported as disabled too.
    if (!item()->isEnabled() && isControlRole(role())) {
        state.disabled = true;
        state.focusable = false;
        // A field that is disabled cannot be typed into either.
        state.editable = false;
    }
    // A cell or tick that cannot change reads disabled, yet keeps the row's focus.
    if (role() == QAccessible::Cell || role() == QAccessible::CheckBox) {
        // Items without an `available` property give an invalid variant and are left alone. Only
        // `disabled` is set here, since clearing `focusable` as above would take the focus off the
        // row.
        if (const QVariant available = item()->property("available"); available.isValid() && !available.toBool())
            state.disabled = true;
    }
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> QuickControl::relations(QAccessible::Relation match) const
{
    auto relations = QAccessibleQuickItem::relations(match);
    // `match` is a mask of relations, so a request for several at once gets the label as well.
    if (match & QAccessible::Label) {
        if (auto* label = labelItem(); label != nullptr) {
            if (QAccessibleInterface* labelInterface = QAccessible::queryAccessibleInterface(label))
                relations.append({labelInterface, QAccessible::Label});
        }
    }
    return relations;
}

QString QuickControl::text(QAccessible::Text textType) const
{
    // Only the value is replaced; the name and the description still come from Qt Quick.
    if (textType == QAccessible::Value && role() == QAccessible::ComboBox)
        return item()->property("displayText").toString();
    return QAccessibleQuickItem::text(textType);
}

// A combo box's text: the choice on view, one line. Other items keep Qt
// Quick's own.
QString QuickControl::text(int startOffset, int endOffset) const
{
    if (role() != QAccessible::ComboBox)
        return QAccessibleQuickItem::text(startOffset, endOffset);
    // The end offset is exclusive: for the choice "Month", offsets 1 and 3 become mid(1, 2) and
    // give "on".
    return text(QAccessible::Value).mid(startOffset, endOffset - startOffset);
}

QString QuickControl::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                   int* endOffset) const
{
    if (role() != QAccessible::ComboBox)
        return QAccessibleQuickItem::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // The choice counts as one indivisible unit, so the offset and the boundary type do not
    // matter: a word asked for at offset 2 of "Month" gives all of it, from 0 to 5.
    const QString choice = text(QAccessible::Value);
    *startOffset = 0;
    *endOffset = static_cast<int>(choice.size());
    return choice;
}

QString QuickControl::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                       int* endOffset) const
{
    if (role() != QAccessible::ComboBox)
        return QAccessibleQuickItem::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    // Nothing comes before a single unit; offsets of -1 with an empty string say so.
    return {};
}

QString QuickControl::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    if (role() != QAccessible::ComboBox)
        return QAccessibleQuickItem::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    // Nothing comes after it either, so a reader stepping forward stops here.
    return {};
}

int QuickControl::characterCount() const
{
    if (role() != QAccessible::ComboBox)
        return QAccessibleQuickItem::characterCount();
    return static_cast<int>(text(QAccessible::Value).size());
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
QList<QAccessible::Attribute> QuickControl::attributeKeys() const
{
    return {QAccessible::Attribute::Custom};
}

QVariant QuickControl::attributeValue(QAccessible::Attribute key) const
{
    if (key != QAccessible::Attribute::Custom)
        return {};
    // Qt defines the custom attribute as a hash of strings to strings, so the variant must hold
    // exactly that type.
    return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), text(QAccessible::Value)}});
}
#endif

QStringList QuickControl::actionNames() const
{
    QStringList names = QAccessibleQuickItem::actionNames();
    if (ItemTableCell::isCell(item())) {
        // Only the toggle is renamed; other actions of the cell keep Qt's names.
        for (QString& name : names) {
            if (name == QAccessibleActionInterface::toggleAction())
                name = cellToggleAction;
        }
    }
    return names;
}

QString QuickControl::qtActionName(const QString& actionName) const
{
    // Names other than "toggle" pass unchanged, so a caller that uses Qt's own spelling on a cell
    // still reaches the action.
    return ItemTableCell::isCell(item()) && actionName == cellToggleAction ? QAccessibleActionInterface::toggleAction()
                                                                         : actionName;
}

void QuickControl::doAction(const QString& actionName)
{
    QAccessibleQuickItem::doAction(qtActionName(actionName));
}

QStringList QuickControl::keyBindingsForAction(const QString& actionName) const
{
    return QAccessibleQuickItem::keyBindingsForAction(qtActionName(actionName));
}

QString QuickControl::localizedActionName(const QString& actionName) const
{
    return QAccessibleQuickItem::localizedActionName(qtActionName(actionName));
}

QString QuickControl::localizedActionDescription(const QString& actionName) const
{
    return QAccessibleQuickItem::localizedActionDescription(qtActionName(actionName));
}

void* QuickControl::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as void*, so each branch must first cast to the exact interface asked
    // for. With several base classes their addresses differ, and a bare `this` could point the
    // caller at the wrong one.
    if (type == QAccessible::TableInterface && ItemTable::isTable(item()))
        return static_cast<QAccessibleTableInterface*>(&table_);
    if (type == QAccessible::TableCellInterface && ItemTableCell::isCell(item()))
        return static_cast<QAccessibleTableCellInterface*>(&cell_);
    // A screen reader reads a combo box's choice as its text (Orca 43) or
    // its "valuetext" attribute (Orca 48).
    if (type == QAccessible::TextInterface && role() == QAccessible::ComboBox)
        return static_cast<QAccessibleTextInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (type == QAccessible::AttributesInterface && role() == QAccessible::ComboBox)
        return static_cast<QAccessibleAttributesInterface*>(this);
#endif
    return QAccessibleQuickItem::interface_cast(type);
}

QQuickItem* QuickControl::labelItem() const
{
    if (role() != QAccessible::ComboBox)
        return nullptr;
    // A combo box without a `label` item gives null here, and relations() then adds nothing.
    return item()->property("label").value<QQuickItem*>();
}

} // namespace verandel::AccessibleStates
