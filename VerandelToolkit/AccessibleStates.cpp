#include "AccessibleStates.hpp"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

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

// Qt Quick's own interface for an item, plus the disabled state it leaves out
// for controls. Later Qt versions that report it themselves are not harmed:
// the state is set the same way.
class QuickControl : public QAccessibleQuickItem {
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled() && isControlRole(role())) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }
};

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    if (object == nullptr || !object->isQuickItemType())
        return nullptr;
    // Items with interfaces of their own (pages, text fields) stay with Qt's factories.
    if (object->inherits("QQuickPage") || object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit"))
        return nullptr;
    auto* item = static_cast<QQuickItem*>(object);
    // The same test as Qt Quick's factory: only items that declare Accessible.
    if (!QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new QuickControl(item);
}

} // namespace

void install()
{
    // Factories installed later are asked first.
    QAccessible::installFactory(&controlFactory);
}

} // namespace verandel::AccessibleStates
