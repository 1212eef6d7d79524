/*
 * Hands QML its texts from two sources. Wording the command line shares is forwarded to Wording
 * and figures to Formatting, while the window's own labels are translated here, in static methods
 * that C++ can call without an instance. No text is stored: each call builds it anew.
 */
#include "WindowTexts.hpp"

#include "Formatting.hpp"
#include "Wording.hpp"

#include <QCoreApplication>
#include <QDateTime>

namespace verandel {

QString WindowTexts::applicationName() const
{
    return Wording::applicationName();
}

QStringList WindowTexts::kindCategories() const
{
    return Wording::kindCategoryTexts();
}

// Without a translation under this context and source text, translate() returns the Chinese
// source, so changing either loses the existing translations.
QString WindowTexts::chooseFolder()
{
    return QCoreApplication::translate("WindowTexts", "选择文件夹");
}

QString WindowTexts::choose()
{
    return QCoreApplication::translate("WindowTexts", "选择");
}

QString WindowTexts::reveal()
{
    return QCoreApplication::translate("WindowTexts", "定位文件");
}

QString WindowTexts::alwaysKeep()
{
    return QCoreApplication::translate("WindowTexts", "始终保留");
}

QString WindowTexts::alwaysKeepDescription()
{
    // The shortcut is part of the text: a new key binding means a new string here.
    return QCoreApplication::translate("WindowTexts", "把这个项目加入保留列表，以后不再移动（Ctrl+K）");
}

QString WindowTexts::keepList()
{
    return QCoreApplication::translate("WindowTexts", "保留列表");
}

QString WindowTexts::myCategories()
{
    return QCoreApplication::translate("WindowTexts", "我的分类");
}

QStringList WindowTexts::widestBatchTimes() const
{
    QStringList texts;
    // 22:58:58 reads as 10:58:58 on a 12-hour clock, so both hours keep two digits on either
    // clock.
    for (const QTime& time : {QTime(10, 58, 58), QTime(22, 58, 58)}) {
        MoveBatch batch;
        batch.createdAt = static_cast<double>(QDateTime(QDate(2027, 12, 28), time).toSecsSinceEpoch());
        texts << Wording::batchTimeText(batch);
    }
    return texts;
}

QString WindowTexts::autoTidy()
{
    return QCoreApplication::translate("WindowTexts", "自动整理");
}

QString WindowTexts::conflict() const
{
    return Wording::conflictText();
}

QString WindowTexts::count(qint64 count) const
{
    return Formatting::count(count);
}

// Takes the plain number, not the grouped text that count() returns.
QString WindowTexts::moveQuestion(int count) const
{
    return Wording::moveQuestion(count);
}

QString WindowTexts::moveDetailIn(const QString& folder) const
{
    return Wording::moveDetailIn(folder);
}

QString WindowTexts::moveDetail() const
{
    return Wording::moveDetail();
}

QString WindowTexts::undoQuestion() const
{
    return Wording::undoQuestion();
}

QString WindowTexts::undoDetail(int count) const
{
    return Wording::undoDetail(count);
}

} // namespace verandel
