#pragma once

#include <QObject>
#include <QCoreApplication>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace verandel {

// The two pages of the window. QML reaches enum keys only when they start with
// a capital letter, hence Preview and History.
namespace VerandelPage {
Q_NAMESPACE
QML_ELEMENT

enum Value { Preview, History };
Q_ENUM_NS(Value)

constexpr std::array<Value, 2> allCases() { return {Preview, History}; }

// The page's title: the label of its segment in the page switcher.
inline QString title(Value page)
{
    return page == History ? QCoreApplication::translate("VerandelPage", "整理历史")
                           : QCoreApplication::translate("VerandelPage", "整理预览");
}

} // namespace VerandelPage
} // namespace verandel
