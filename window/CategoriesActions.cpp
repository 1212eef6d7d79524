// The actions of CategoriesState: a change of the file, then a scan of the
// plan on view so that its rows follow.

#include "CategoriesState.hpp"
#include "OutcomeState.hpp"
#include "PreviewState.hpp"
#include "WorkRunner.hpp"

#include <verandel/KeepList.hpp>

#include <QCoreApplication>

namespace verandel {

QString CategoriesState::scanAgainThen(const QString& refusal, const QString& notice)
{
    if (!refusal.isEmpty())
        return refusal;
    // The entries whose category changed are ticked anew; the others stay as they were.
    preview_->scanAgainThen(notice);
    return {};
}

QString CategoriesState::add(const QString& name, const QString& patterns)
{
    if (runner_->busy())
        return {};
    const QStringList added = patternsOf(patterns);
    return scanAgainThen(writeAddition(name, added),
                         QCoreApplication::translate("VerandelView", "已加入分类「%1」：%2。").arg(name, added.join(QLatin1Char(' '))));
}

QString CategoriesState::edit(const QString& name, const QString& patterns)
{
    if (runner_->busy())
        return {};
    return scanAgainThen(writePatterns(name, patternsOf(patterns)),
                         QCoreApplication::translate("VerandelView", "已更改分类「%1」的模式。").arg(name));
}

QString CategoriesState::remove(const QString& name)
{
    if (runner_->busy())
        return {};
    return scanAgainThen(writeRemoval(name), QCoreApplication::translate("VerandelView", "已移除分类「%1」。").arg(name));
}

QString CategoriesState::removeLine(int line)
{
    if (runner_->busy())
        return {};
    return scanAgainThen(writeLineRemoval(line),
                         QCoreApplication::translate("VerandelView", "已从分类文件移除第 %1 行。").arg(line));
}

QString CategoriesState::placeFocusedExtension(const QString& name)
{
    const QString extension = preview_->focusedExtension();
    if (runner_->busy() || extension.isEmpty())
        return {};
    // The extension as it is, glob characters and all.
    const QString pattern = QStringLiteral("*.") + QString::fromStdString(keepPatternFor(extension.toStdString()));
    return scanAgainThen(writeAddition(name, {pattern}),
                         QCoreApplication::translate("VerandelView", "以后 .%1 文件会放进「%2」。").arg(extension, name));
}

} // namespace verandel
