/*
 * Turns the core's rules, previews, results and batches into translated strings and counts, and
 * folder arguments into URLs and paths; no state is kept between calls. The core's raw rule names
 * double as translation sources, so titles and lookup by name both depend on them. A folder passes
 * through folderUrl, then folderRefusal, and then folderPath, which yields an empty path for a URL
 * that is not local.
 */
#include "Wording.hpp"

#include "Formatting.hpp"

#include <verandel/platform/Desktop.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <string_view>
#include <unordered_set>

namespace verandel::Wording {

std::filesystem::path journalFolder()
{
    return QFile::encodeName(platform::applicationSupportFolder() + QStringLiteral("/Verandel/History")).toStdString();
}

QStringList ruleTitles()
{
    QStringList titles;
    for (const FolderRule rule : FolderRule::allCases())
        titles << ruleTitle(rule);
    return titles;
}

QString ruleKey(FolderRule rule)
{
    // Everything but month answers "kind", so a further rule would need its own key here for
    // ruleNamed to tell it apart.
    return rule == FolderRule::month ? QStringLiteral("month") : QStringLiteral("kind");
}

namespace {

QString rawTitle(FolderRule rule)
{
    const std::string_view title = rule.rawValue();
    // The size is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

} // namespace

std::optional<FolderRule> ruleNamed(const QString& name)
{
    // Matching is exact, including case, and the first rule that fits wins. The title compared is
    // the one in the current translation, while the key and raw name work in any language.
    for (const FolderRule rule : FolderRule::allCases()) {
        if (name == ruleKey(rule) || name == ruleTitle(rule) || name == rawTitle(rule))
            return rule;
    }
    return std::nullopt;
}

QString ruleTitle(FolderRule rule)
{
    // The core's names of the rules, which its stored values keep.
    static_cast<void>(QT_TRANSLATE_NOOP("Wording", "按文件类型"));
    static_cast<void>(QT_TRANSLATE_NOOP("Wording", "按修改月份"));
    // The source text is known only at run time, where the translation tools cannot collect it;
    // the two marked literals above do that and must equal the raw names. Without a translation
    // the raw name itself is returned.
    return QCoreApplication::translate("Wording", rawTitle(rule).toUtf8().constData());
}

QString conflictText()
{
    return QCoreApplication::translate("Wording", "目标已有同名项目，将保留当前文件");
}

PreviewFigures figures(const OrganizationPreview& preview)
{
    PreviewFigures result;
    std::unordered_set<std::string_view> groups;
    const std::string* lastGroup = nullptr;
    for (const OrganizationItem& item : preview.items) {
        // Groups running A, A, B, A cause three insertions and still count as 2, since the set
        // drops the repeat.
        if (!item.conflict)
            ++result.movable;
        // Items of one group tend to come in runs; skip the hash for those.
        if (lastGroup == nullptr || *lastGroup != item.group)
            groups.insert(item.group);
        lastGroup = &item.group;
    }
    result.groups = static_cast<int64_t>(groups.size());
    // With 1 skipped by the scan and 6 items of which 4 are movable, the result is 1 + 6 - 4 = 3.
    result.skipped = preview.skipped + static_cast<int64_t>(preview.items.size()) - result.movable;
    return result;
}

QString sizeText(const OrganizationItem& item)
{
    return item.isDirectory ? QStringLiteral("—") : Formatting::byteCount(item.bytes);
}

QString modifiedText(const OrganizationItem& item)
{
    return Formatting::date(Formatting::dateTimeFromSeconds(item.modified));
}

QString outcomeText(const OrganizationResult& result, Outcome outcome)
{
    const int moved = static_cast<int>(result.moved);
    const QString done = outcome == Outcome::moved ? QCoreApplication::translate("Wording", "已移动 %n 项", nullptr, moved)
                                                   : QCoreApplication::translate("Wording", "已恢复 %n 项", nullptr, moved);
    if (result.issues.empty())
        return QCoreApplication::translate("Wording", "%1。").arg(done);
    // The count fills %n and selects the plural form; arg() then puts the finished first part in
    // for %1. With 3 moved and 2 issues this reads "已移动 3 项，有 2 项需要处理。"
    const int issues = static_cast<int>(result.issues.size());
    //: %1 is "已移动 3 项" or "已恢复 3 项"; %n counts the entries that did not move.
    return QCoreApplication::translate("Wording", "%1，有 %n 项需要处理。", nullptr, issues).arg(done);
}

QString batchTimeText(const MoveBatch& batch)
{
    return Formatting::dateTime(Formatting::dateTimeFromSeconds(batch.createdAt));
}

QString batchFolderText(const MoveBatch& batch)
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(batch.root.c_str()));
}

QString batchStatusText(const MoveBatch& batch)
{
    // The order matters: a restored batch shows as undone even if it has a count, and one without
    // a count gets a neutral text.
    if (batch.isRestored)
        return QCoreApplication::translate("Wording", "已撤销");
    if (!batch.moved)
        return QCoreApplication::translate("Wording", "可恢复批次");
    const int moved = static_cast<int>(*batch.moved);
    return QCoreApplication::translate("Wording", "已移动 %n 项", nullptr, moved);
}

QUrl folderUrl(const QString& argument, const QString& workingDirectory)
{
    // What a file manager passes is a path or a URL; "~" is the shell's, but a
    // service or a script may hand it over unexpanded.
    QString text = argument;
    // Dropping only the tilde keeps the slash, so "~/Docs" becomes the home path plus "/Docs". A
    // form such as "~name" is left alone and treated as a relative path.
    if (text == QLatin1String("~") || text.startsWith(QLatin1String("~/")))
        text = QDir::homePath() + text.mid(1);
    if (text.startsWith(QLatin1String("file:")) || text.contains(QLatin1String("://")))
        return QUrl(text);
    // An absolute path ignores the working directory; "../a" given in /home/x becomes /home/a.
    return QUrl::fromLocalFile(QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(text)));
}

std::optional<QString> folderRefusal(const QUrl& url)
{
    // Looks only at the kind of URL, not at whether the folder exists; an empty result means
    // accepted.
    if (!url.isLocalFile())
        return QCoreApplication::translate("Wording", "所选位置不是本地文件夹：%1").arg(url.toDisplayString());
    return std::nullopt;
}

std::filesystem::path folderPath(const QUrl& url)
{
    return QFile::encodeName(url.toLocalFile()).toStdString();
}

} // namespace verandel::Wording
