#include "AccessibleNotice.hpp"

#include <QAccessible>

void AccessibleNotice::setItem(QQuickItem* item)
{
    if (item_ == item)
        return;
    item_ = item;
    emit itemChanged();
}

void AccessibleNotice::setText(const QString& text)
{
    if (text_ == text)
        return;
    text_ = text;
    if (text_.isEmpty() && item_)
        item_->setVisible(false);
    else if (onChange_)
        shownAnew();
    emit textChanged();
}

void AccessibleNotice::setOnChange(bool onChange)
{
    if (onChange_ == onChange)
        return;
    onChange_ = onChange;
    emit onChangeChanged();
}

void AccessibleNotice::shownAnew()
{
    if (pending_)
        return;
    pending_ = true;
    // Twice through the event loop: after what the turn queued as well (the
    // window settles the keyboard with Qt.callLater).
    QMetaObject::invokeMethod(
        this, [this] { QMetaObject::invokeMethod(this, &AccessibleNotice::announce, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

void AccessibleNotice::announce()
{
    pending_ = false;
    if (!item_)
        return;
    // Hidden and shown again: Qt Quick tells of the showing itself.
    item_->setVisible(false);
    if (!text_.isEmpty())
        item_->setVisible(true);
}
