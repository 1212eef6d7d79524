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

// Qt Quick's own interface for an item, plus what it leaves out for
// controls: the disabled state, the label of a control that names itself by
// its value, and that value. Later Qt versions that report the state
// themselves are not harmed: it is set the same way.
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

    // A pop-up picker is named by its current choice, as the desktop's
    // accessibility bus expects of a combo box, and labelled by the text
    // beside it: its `label` item, reported as the one that labels it.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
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

    QString text(QAccessible::Text textType) const override
    {
        if (textType == QAccessible::Value && role() == QAccessible::ComboBox)
            return item()->property("displayText").toString();
        return QAccessibleQuickItem::text(textType);
    }

private:
    QQuickItem* labelItem() const
    {
        if (role() != QAccessible::ComboBox)
            return nullptr;
        return item()->property("label").value<QQuickItem*>();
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
