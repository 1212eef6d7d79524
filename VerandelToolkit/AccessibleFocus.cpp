/*
 * Builds a focus event for the given item and sends it while accessibility is active.
 */
#include "AccessibleFocus.hpp"

#include <QAccessible>

void AccessibleFocus::report(QQuickItem* item) const
{
    if (item == nullptr || !QAccessible::isActive())
        return;
    QAccessibleEvent event(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
