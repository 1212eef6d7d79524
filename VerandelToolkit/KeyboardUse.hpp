#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Whether the keyboard, rather than a pointer, was used last anywhere in the
// program. A focus ring shows where the keyboard was last used: focus that the
// window itself moves (back to the opener as a dialog closes, say) takes the
// reason that shows the ring only then, as a click leaves none. One watcher
// serves the whole program; it must be made (instance()) before the first
// window, to have seen the first key.
class KeyboardUse : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(bool last READ last NOTIFY lastChanged)
    Q_PROPERTY(Qt::FocusReason focusReason READ focusReason NOTIFY lastChanged)

public:
    // The program's watcher, made at the first call.
    static KeyboardUse* instance();
    // QML's singleton: the program's watcher.
    static KeyboardUse* create(QQmlEngine*, QJSEngine*);

    // True until a pointer is pressed: a window opens with the keyboard.
    bool last() const { return last_; }
    // Tab while the keyboard was used last, so that the ring shows; else Other.
    Qt::FocusReason focusReason() const { return last_ ? Qt::TabFocusReason : Qt::OtherFocusReason; }

signals:
    void lastChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardUse();
    void setLast(bool last);

    bool last_ = true;
};
