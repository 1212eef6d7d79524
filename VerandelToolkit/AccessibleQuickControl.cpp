#include "AccessibleQuickControl.hpp"

namespace verandel::AccessibleStates {
namespace {

// The roles of the controls that the window enables and disables.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::RadioButton:
    case QAccessible::Cell:
        return true;
    default:
        return false;
    }
}

const QString cellToggleAction = QStringLiteral("toggle");

} // namespace

QAccessible::State QuickControl::state() const
{
    QAccessible::State state = QAccessibleQuickItem::state();
    if (!item()->isEnabled() && isControlRole(role())) {
        state.disabled = true;
        state.focusable = false;
    }
    // A cell whose tick cannot change reads disabled, yet keeps the row's focus.
    if (role() == QAccessible::Cell) {
        if (const QVariant available = item()->property("available"); available.isValid() && !available.toBool())
            state.disabled = true;
    }
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> QuickControl::relations(QAccessible::Relation match) const
{
    auto relations = QAccessibleQuickItem::relations(match);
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
    if (textType == QAccessible::Value && role() == QAccessible::ComboBox)
        return item()->property("displayText").toString();
    return QAccessibleQuickItem::text(textType);
}

QStringList QuickControl::actionNames() const
{
    QStringList names = QAccessibleQuickItem::actionNames();
    if (role() == QAccessible::Cell) {
        for (QString& name : names) {
            if (name == QAccessibleActionInterface::toggleAction())
                name = cellToggleAction;
        }
    }
    return names;
}

QString QuickControl::qtActionName(const QString& actionName) const
{
    return role() == QAccessible::Cell && actionName == cellToggleAction ? QAccessibleActionInterface::toggleAction()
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
    if (type == QAccessible::TableInterface && ItemTable::isTable(item()))
        return static_cast<QAccessibleTableInterface*>(&table_);
    if (type == QAccessible::TableCellInterface && ItemTableCell::isCell(item()))
        return static_cast<QAccessibleTableCellInterface*>(&cell_);
    return QAccessibleQuickItem::interface_cast(type);
}

QQuickItem* QuickControl::labelItem() const
{
    if (role() != QAccessible::ComboBox)
        return nullptr;
    return item()->property("label").value<QQuickItem*>();
}

} // namespace verandel::AccessibleStates
