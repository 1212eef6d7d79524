#include "SameNameText.hpp"

#include "Wording.hpp"

#include <QCoreApplication>

namespace verandel::SameNameText {

QString conflictNote(std::optional<bool> sameContent)
{
    if (!sameContent)
        return Wording::conflictText();
    return *sameContent ? QCoreApplication::translate("SameNameText", "与分类文件夹中的同名文件内容相同")
                        : QCoreApplication::translate("SameNameText", "同名但内容不同");
}

QString conflictNote(const std::map<std::string, bool, std::less<>>& compared, const std::string& name)
{
    const auto found = compared.find(name);
    return conflictNote(found == compared.end() ? std::nullopt : std::optional<bool>(found->second));
}

QString confirmationDetail(int keptBoth, int setAside, int eitherWay)
{
    QStringList lines;
    if (keptBoth > 0)
        lines << QCoreApplication::translate("SameNameText", "%n 项与分类文件夹中的项目同名，将以新名称保留，如“名称 (2).pdf”。",
                                             nullptr, keptBoth);
    if (setAside > 0)
        lines << QCoreApplication::translate("SameNameText", "%n 项与分类文件夹中的同名项目内容相同，将放进「%1」。", nullptr,
                                             setAside)
                     .arg(Wording::outputName() + QLatin1Char('/') + QString::fromUtf8(duplicatesGroup));
    if (eitherWay > 0)
        lines << QCoreApplication::translate("SameNameText",
                                             "%n 项与分类文件夹中的项目同名：移动前比较内容，相同的放进「%1」，其余以新名称保留。",
                                             nullptr, eitherWay)
                     .arg(Wording::outputName() + QLatin1Char('/') + QString::fromUtf8(duplicatesGroup));
    return lines.join(QLatin1Char('\n'));
}

QString outcomeDetail(int64_t renamed, int64_t setAside)
{
    const int renamedCount = static_cast<int>(renamed);
    const int asideCount = static_cast<int>(setAside);
    const QString aside = Wording::outputName() + QLatin1Char('/') + QString::fromUtf8(duplicatesGroup);
    if (renamed > 0 && setAside > 0)
        //: %1 says how many were kept under a new name ("2 项以新名称保留")
        return QCoreApplication::translate("SameNameText", "%1，%n 项放进了「%2」。", nullptr, asideCount)
            .arg(QCoreApplication::translate("SameNameText", "%n 项以新名称保留", nullptr, renamedCount), aside);
    if (renamed > 0)
        return QCoreApplication::translate("SameNameText", "%n 项以新名称保留。", nullptr, renamedCount);
    if (setAside > 0)
        return QCoreApplication::translate("SameNameText", "%n 项放进了「%1」。", nullptr, asideCount).arg(aside);
    return {};
}

QString scheduleText(bool keepBoth, bool duplicates)
{
    if (keepBoth && duplicates)
        return QCoreApplication::translate("SameNameText", "同名时内容相同的放进重复，其余保留两者");
    return duplicates ? QCoreApplication::translate("SameNameText", "同名且内容相同的放进重复")
                      : QCoreApplication::translate("SameNameText", "同名时保留两者");
}

QString moveLine(const SameNameMove& move)
{
    const QString target = Wording::outputName() + QLatin1Char('/') + QString::fromStdString(move.group) + QLatin1Char('/')
        + QString::fromStdString(move.movedAs);
    return QStringLiteral("%1 → %2").arg(QString::fromStdString(move.name), target);
}

} // namespace verandel::SameNameText
