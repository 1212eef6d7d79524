#include "AccessibleStates.hpp"

#include "AccessibleQuickControl.hpp"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qquickitem_p.h>

namespace verandel::AccessibleStates {
namespace {

QAccessibleInterface* controlFactory(const QString&, QObject* object)
{
    if (object == nullptr || !object->isQuickItemType())
        return nullptr;
    auto* item = static_cast<QQuickItem*>(object);
    // A pop-up's frame, a page to Qt Quick, which makes it accessible by itself.
    if (object->inherits("QQuickPopupItem"))
        return new QuickControl(item);
    // Items with interfaces of their own (pages, text fields) stay with Qt's factories.
    if (object->inherits("QQuickPage") || object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit"))
        return nullptr;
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
