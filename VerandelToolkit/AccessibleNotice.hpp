#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Orca speaks a notification when it shows, not when its text changes, and
// the keyboard moving on in the same turn (to a banner's undo, to the fresh
// plan) cuts short what it was saying. This shows `item`, a notification, once
// the turn in which `text` changed to something to say is over, after any
// focus change of that turn, and hides it while there is nothing to say;
// `shownAnew` shows it again with its text unchanged. The item is shown and
// hidden only from here: declare it hidden.
class AccessibleNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Whether a new text is shown by itself; else only `shownAnew` shows it.
    Q_PROPERTY(bool onChange READ onChange WRITE setOnChange NOTIFY onChangeChanged)

public:
    using QObject::QObject;

    QQuickItem* item() const { return item_; }
    void setItem(QQuickItem* item);
    QString text() const { return text_; }
    void setText(const QString& text);
    bool onChange() const { return onChange_; }
    void setOnChange(bool onChange);

    Q_INVOKABLE void shownAnew();

signals:
    void itemChanged();
    void textChanged();
    void onChangeChanged();

private:
    void announce();

    QPointer<QQuickItem> item_;
    QString text_;
    bool pending_ = false;
    bool onChange_ = true;
};
