/*
 * An event filter on the application sees presses before their receivers do and reduces them to
 * one flag, signalled on change.
 */
#include "KeyboardUse.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>

KeyboardUse::KeyboardUse() : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardUse* KeyboardUse::instance()
{
    // The application must exist by the first call: it becomes the parent and deletes the watcher.
    static KeyboardUse* const watcher = new KeyboardUse;
    return watcher;
}

KeyboardUse* KeyboardUse::create(QQmlEngine*, QJSEngine*)
{
    KeyboardUse* watcher = instance();
    // The application owns it, not the engine that asks.
    QJSEngine::setObjectOwnership(watcher, QJSEngine::CppOwnership);
    return watcher;
}

bool KeyboardUse::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    // A key taken by a shortcut may never arrive as a KeyPress.
    case QEvent::ShortcutOverride:
        setLast(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setLast(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardUse::setLast(bool last)
{
    // One press can pass the filter several times, once per receiver.
    if (last_ == last)
        return;
    last_ = last;
    emit lastChanged();
}
