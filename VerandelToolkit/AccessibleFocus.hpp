#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Tells assistive technologies where the keyboard is when that is not an item
// with Qt Quick's active focus: the current row of a table, whose keys the
// table itself takes. A screen reader follows focus events, so without one it
// hears only that the table has focus, never which row is current.
class AccessibleFocus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Reports `item` as the focused object. The item says so itself as well,
    // with `Accessible.focused`, so that a reader asking for its state agrees.
    Q_INVOKABLE void report(QQuickItem* item) const;
};
