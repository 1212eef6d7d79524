#pragma once

// The accessible interfaces the window's items are given instead of Qt
// Quick's own (AccessibleStates installs the factory that makes them).

#include "AccessibleTable.hpp"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>

namespace verandel::AccessibleStates {

// Qt Quick's own interface for an item, plus what it leaves out for
// controls: the disabled state, the label of a control that names itself by
// its value, and that value; and for a table and its cells, their rows,
// columns and headers. Later Qt versions that report the state themselves
// are not harmed: it is set the same way.
class QuickControl : public QAccessibleQuickItem
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
                   , public QAccessibleAttributesInterface
#endif
{
public:
    explicit QuickControl(QQuickItem* item) : QAccessibleQuickItem(item), table_(item), cell_(item) {}

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    // A pop-up picker is named by its current choice, as the desktop's
    // accessibility bus expects of a combo box, and labelled by the text
    // beside it: its `label` item, reported as the one that labels it. Its
    // choice is its text too, which is what screen readers read as its value.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
    QString text(QAccessible::Text textType) const override;
    // A combo box's text is its choice, whatever its name.
    QString text(int startOffset, int endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    int characterCount() const override;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Orca 48 reads a combo box's value from its "valuetext" attribute, else
    // from its name: a combo box offers its choice there (interface_cast).
    QList<QAccessible::Attribute> attributeKeys() const override;
    QVariant attributeValue(QAccessible::Attribute key) const override;
#endif
    // A table cell that can be ticked offers its toggle by the name Orca
    // looks for ("toggle", in lower case) to hear it as a check box.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;
    QString localizedActionName(const QString& actionName) const override;
    QString localizedActionDescription(const QString& actionName) const override;

protected:
    void* interface_cast(QAccessible::InterfaceType type) override;

private:
    QQuickItem* labelItem() const;
    QString qtActionName(const QString& actionName) const;

    ItemTable table_;
    ItemTableCell cell_;
};

} // namespace verandel::AccessibleStates
