#include "Wording.hpp"

#include "Schedule.hpp"

#include "ProblemText.hpp"
#include "Formatting.hpp"

#include <verandel/platform/Text.hpp>

#include <QCoreApplication>
#include <QLocale>
#include <QFile>

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace verandel::Wording {

QString applicationName()
{
    return QCoreApplication::translate("Wording", "桌面整理器");
}

QString outputName()
{
    // The size is passed along because a string view need not end in a null byte. The name is not
    // translated, since it is a real folder on disk.
    return QString::fromUtf8(Organizer::outputName.data(), static_cast<qsizetype>(Organizer::outputName.size()));
}

QStringList ruleTitles()
{
    QStringList titles;
    // Follows the order of allCases, so a position in this list is also a position there.
    for (const FolderRule rule : FolderRule::allCases())
        titles << ruleTitle(rule);
    return titles;
}

QString ruleKey(FolderRule rule)
{
    // The key is plain ASCII and the same in every language, unlike the title.
    const std::string_view key = verandel::ruleArgument(rule);
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

namespace {

QString rawTitle(FolderRule rule)
{
    const std::string_view title = rule.rawValue();
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

} // namespace

// Compares exactly, case included, and returns the first rule that matches. Titles are those of
// the current language; the key and the core's own name work under any language.
std::optional<FolderRule> ruleNamed(const QString& name)
{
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
    // These two marks only put the literals before the translation tools. The lookup below uses
    // the core's name at run time, so a rule whose name is not marked here would show
    // untranslated.
    static_cast<void>(QT_TRANSLATE_NOOP("Wording", "按修改月份"));
    return QCoreApplication::translate("Wording", rawTitle(rule).toUtf8().constData());
}

QString unsafeFileSystemText()
{
    return QCoreApplication::translate("Wording", "此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此这里的项目都不能整理。");
}

QString notOnKeepList(const QString& pattern)
{
    // The pattern is inserted in a single pass, so a "%1" inside it stays as typed.
    return QCoreApplication::translate("Wording", "保留列表中没有 %1。").arg(pattern);
}

QString conflictText()
{
    return QCoreApplication::translate("Wording", "目标已有同名项目，将保留当前文件");
}

QString skipReasonCode(SkipReason reason)
{
    switch (reason) {
    case SkipReason::notUtf8: return QStringLiteral("not-utf8");
    case SkipReason::vanished: return QStringLiteral("vanished");
    case SkipReason::otherFileSystem: return QStringLiteral("other-file-system");
    case SkipReason::symbolicLink: return QStringLiteral("symbolic-link");
    case SkipReason::specialFile: return QStringLiteral("special-file");
    case SkipReason::folder: return QStringLiteral("folder");
    case SkipReason::downloadInProgress: return QStringLiteral("download-in-progress");
    case SkipReason::desktopLauncher: return QStringLiteral("desktop-launcher");
    case SkipReason::kept: return QStringLiteral("kept");
    case SkipReason::beingWritten: return QStringLiteral("being-written");
    case SkipReason::beingEdited: return QStringLiteral("being-edited");
    case SkipReason::editorLock: return QStringLiteral("editor-lock");
    case SkipReason::folderInUse: return QStringLiteral("folder-in-use");
    case SkipReason::folderNotChecked: return QStringLiteral("folder-not-checked");
    case SkipReason::changedRecently: return QStringLiteral("changed-recently");
    case SkipReason::useNotChecked: return QStringLiteral("use-not-checked");
    }
    return {};
}

QString skipReasonText(SkipReason reason)
{
    switch (reason) {
    case SkipReason::notUtf8:
        return QCoreApplication::translate("Wording", "名称不是有效的 UTF-8 文本，无法写入整理记录");
    case SkipReason::vanished: return QCoreApplication::translate("Wording", "扫描时已不存在");
    case SkipReason::otherFileSystem: return QCoreApplication::translate("Wording", "位于另一个磁盘上");
    case SkipReason::symbolicLink: return QCoreApplication::translate("Wording", "符号链接不会被整理");
    case SkipReason::specialFile: return QCoreApplication::translate("Wording", "不是普通文件或文件夹");
    case SkipReason::folder: return QCoreApplication::translate("Wording", "文件夹：未勾选「包含文件夹」");
    case SkipReason::downloadInProgress: return QCoreApplication::translate("Wording", "正在下载");
    case SkipReason::desktopLauncher: return QCoreApplication::translate("Wording", "桌面启动器不会被整理");
    // Said in the same words as the refusal of the same kind at apply.
    case SkipReason::kept: return ProblemText::shown(Problem{ProblemCode::entryKept}, {});
    case SkipReason::beingWritten: return ProblemText::shown(Problem{ProblemCode::entryBeingWritten}, {});
    case SkipReason::beingEdited: return ProblemText::shown(Problem{ProblemCode::entryBeingEdited}, {});
    case SkipReason::editorLock: return QCoreApplication::translate("Wording", "编辑器的锁文件");
    case SkipReason::folderInUse: return ProblemText::shown(Problem{ProblemCode::folderInUse}, {});
    case SkipReason::folderNotChecked: return ProblemText::shown(Problem{ProblemCode::folderNotChecked}, {});
    case SkipReason::changedRecently: return QCoreApplication::translate("Wording", "最近有改动");
    case SkipReason::useNotChecked: return ProblemText::shown(Problem{ProblemCode::entryUseNotChecked}, {});
    }
    return {};
}

QString changedRecentlyText(std::chrono::seconds settledFor)
{
    //: %1 is a span of time, as "2 天".
    return QCoreApplication::translate("Wording", "最近 %1内有改动").arg(Formatting::timeSpan(settledFor));
}

QString itemPlaceCode(ItemPlace place)
{
    // These codes are meant for scripts and stay the same in every language; itemPlaceText holds
    // the wording that may change.
    switch (place) {
    case ItemPlace::inCategoryFolder: return QStringLiteral("category-folder");
    case ItemPlace::backInPlace: return QStringLiteral("original-place");
    case ItemPlace::missing: return QStringLiteral("missing");
    }
    return {};
}

QString diskNotConnectedText()
{
    return QCoreApplication::translate("Wording", "这个文件夹所在的磁盘没有接上");
}

QString itemPlaceText(ItemPlace place)
{
    switch (place) {
    case ItemPlace::inCategoryFolder: return QCoreApplication::translate("Wording", "在分类文件夹中");
    case ItemPlace::backInPlace: return QCoreApplication::translate("Wording", "已回到原位置");
    case ItemPlace::missing: return QCoreApplication::translate("Wording", "找不到");
    }
    return {};
}

namespace {

// The kinds' folder names, marked for translation in their own context.
constexpr const char* kindCategories[] = {
    QT_TRANSLATE_NOOP("Category", "文档"),   QT_TRANSLATE_NOOP("Category", "图片"),
    QT_TRANSLATE_NOOP("Category", "截图"),   QT_TRANSLATE_NOOP("Category", "视频"),
    QT_TRANSLATE_NOOP("Category", "音频"),   QT_TRANSLATE_NOOP("Category", "压缩包"),
    QT_TRANSLATE_NOOP("Category", "安装包"), QT_TRANSLATE_NOOP("Category", "文件夹"),
    QT_TRANSLATE_NOOP("Category", "其他"),
};

// The same names as the core's, in the same order: only marked here again
// because the translation tools read literals.
constexpr bool sameAsTheCore()
{
    // If the core's list is the longer one, the index runs past this array, which a constant
    // expression may not do, so the build stops there. If it is shorter, the size comparison below
    // catches it.
    for (std::size_t i = 0; i < kindGroup::all.size(); ++i) {
        if (std::string_view(kindCategories[i]) != kindGroup::all[i])
            return false;
    }
    return std::size(kindCategories) == kindGroup::all.size();
}
// A category added, renamed or moved in the core breaks the build until the array above is brought
// into line, rather than quietly losing its translation.
static_assert(sameAsTheCore());

} // namespace

QStringList kindCategoryTexts()
{
    QStringList texts;
    // Goes through categoryText so that a list of categories reads the same as the category of a
    // single entry.
    for (const char* kind : kindCategories)
        texts.append(categoryText(kind));
    return texts;
}

QString categoryText(const std::string& group)
{
    // Kept apart from the translation because the folder on disk has this name in every language.
    const QString name = QString::fromStdString(group);
    for (const char* kind : kindCategories) {
        if (group != kind)
            continue;
        const QString meaning = QCoreApplication::translate("Category", kind);
        // Without a translation the lookup returns the source text, and the name stands alone
        // instead of being repeated in brackets. Both parts go in with one arg call, so neither is
        // searched for place markers.
        return meaning == name ? name : QStringLiteral("%1 (%2)").arg(name, meaning);
    }
    // A month such as "2026-03" matches no kind and comes out unchanged.
    return name;
}

QString spokenCategoryText(const std::string& group)
{
    const QString name = QString::fromStdString(group);
    for (const char* kind : kindCategories) {
        if (group != kind)
            continue;
        const QString meaning = QCoreApplication::translate("Category", kind);
        return meaning == name ? name : QCoreApplication::translate("Wording", "%1，文件夹 %2").arg(meaning, name);
    }
    return name;
}

QString categoryFolderText(const OrganizationItem& item)
{
    // The slash is for reading; because of the meaning in brackets the result is not a usable path
    // outside Chinese.
    return outputName() + QLatin1Char('/') + categoryText(item.group);
}

QString spokenCategoryFolderText(const OrganizationItem& item)
{
    const QString path = outputName() + QLatin1Char('/') + QString::fromStdString(item.group);
    for (const char* kind : kindCategories) {
        if (item.group != kind)
            continue;
        const QString meaning = QCoreApplication::translate("Category", kind);
        if (meaning != QString::fromStdString(item.group))
            return QCoreApplication::translate("Wording", "%1，文件夹 %2").arg(meaning, path);
    }
    return QCoreApplication::translate("Wording", "文件夹 %1").arg(path);
}

QString entryName(const std::string& bytes)
{
    // A valid name is returned untouched, backslashes included; doubling them happens only in the
    // escaped form, where a single one would be mistaken for the start of an escape.
    if (platform::isValidUtf8(bytes))
        return QString::fromStdString(bytes);
    QString shown;
    for (const char byte : bytes) {
        // A plain char may be signed, and a byte such as 0xff would then be negative; as unsigned
        // it passes the range test correctly and is written as \xff. The width of 2 pads a newline
        // to \x0a.
        const auto value = static_cast<unsigned char>(byte);
        if (byte == '\\')
            shown += QStringLiteral("\\\\");
        else if (value >= 0x20 && value < 0x7f)
            shown += QLatin1Char(byte);
        else
            shown += QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
    }
    return shown;
}

void forEachSkippedLine(const OrganizationPreview& preview, std::optional<std::chrono::seconds> settledFor,
                        const std::function<void(const SkippedLine&)>& each)
{
    for (const SkippedEntry& entry : preview.skippedEntries) {
        // The span is named only when the caller gave one; otherwise the general wording for a
        // recent change is used.
        const QString reason = entry.reason == SkipReason::changedRecently && settledFor
                                   ? changedRecentlyText(*settledFor)
                                   : skipReasonText(entry.reason);
        // The last field repeats the test entryName makes, so it tells exactly when the shown name
        // is in escaped form and differs from the bytes on disk.
        each({entryName(entry.name), skipReasonCode(entry.reason), reason, !platform::isValidUtf8(entry.name)});
    }
    for (const OrganizationItem& item : preview.items) {
        // Conflicts are planned items, not skipped entries, so they have no SkipReason and bring
        // their own code, "conflict". The escape flag keeps its default of false.
        if (item.conflict)
            each({QString::fromStdString(item.name), QStringLiteral("conflict"), conflictText()});
    }
}

std::vector<SkippedLine> skippedLines(const OrganizationPreview& preview, std::optional<std::chrono::seconds> settledFor)
{
    std::vector<SkippedLine> lines;
    // Built on the streaming version so both give the same lines in the same order; this one holds
    // them all in memory.
    forEachSkippedLine(preview, settledFor, [&](const SkippedLine& line) { lines.push_back(line); });
    return lines;
}

PreviewFigures figures(const OrganizationPreview& preview)
{
    PreviewFigures result;
    // The views point into the strings of preview.items, which outlive this set. Nothing may
    // change those items while it is in use.
    std::unordered_set<std::string_view> groups;
    const std::string* lastGroup = nullptr;
    for (const OrganizationItem& item : preview.items) {
        if (!item.conflict)
            ++result.movable;
        // Items of one group tend to come in runs; skip the hash for those.
        if (lastGroup == nullptr || *lastGroup != item.group)
            groups.insert(item.group);
        // Remembers the previous item even when its group was already known; the set still removes
        // duplicates when a group returns after another one.
        lastGroup = &item.group;
    }
    result.groups = static_cast<int64_t>(groups.size());
    // Items that are not movable are the conflicts, and they count as skipped. With 10 items, 2 of
    // them conflicts, and 3 entries skipped by the scan, movable is 8 and skipped is 3 + 10 - 8 =
    // 5. This must come before movable is set to zero below, or every movable item would be added
    // to the skipped figure.
    result.skipped = preview.skipped + static_cast<int64_t>(preview.items.size()) - result.movable;
    // Where the file system cannot move safely, nothing is to be tidied.
    if (preview.unsafeFileSystem)
        result.movable = 0;
    return result;
}

QString sizeText(const OrganizationItem& item)
{
    // A folder gets a dash whatever its byte figure says.
    return item.isDirectory ? QStringLiteral("—") : Formatting::byteCount(item.bytes);
}

QString modifiedText(const OrganizationItem& item)
{
    return Formatting::date(Formatting::dateTimeFromSeconds(item.modified));
}

QString outcomeText(const OrganizationResult& result, Outcome outcome)
{
    // Qt takes the count for %n as an int, hence the narrowing.
    const int moved = static_cast<int>(result.moved);
    // Nothing to put back and nothing in the way: every entry was back already.
    if (outcome == Outcome::restored && moved == 0 && result.issues.empty())
        return QCoreApplication::translate("Wording", "这次整理已经撤销。");
    // Only the verb differs between the two outcomes. A move of nothing without issues still reads
    // "已移动 0 项。", as the special case above is for undo alone.
    const QString done = outcome == Outcome::moved ? QCoreApplication::translate("Wording", "已移动 %n 项", nullptr, moved)
                                                   : QCoreApplication::translate("Wording", "已恢复 %n 项", nullptr, moved);
    if (result.issues.empty())
        return QCoreApplication::translate("Wording", "%1。").arg(done);
    // With 3 moved and 1 issue, the finished phrase "已移动 3 项" takes the place of %1 and the
    // sentence becomes "已移动 3 项，有 1 项需要处理。". Each count is translated in its own call because one
    // call handles a single %n.
    const int issues = static_cast<int>(result.issues.size());
    //: %1 is "已移动 3 项" or "已恢复 3 项"; %n counts the entries that did not move.
    return QCoreApplication::translate("Wording", "%1，有 %n 项需要处理。", nullptr, issues).arg(done);
}

QString stoppedText(const OrganizationResult& result, Outcome outcome)
{
    const int moved = static_cast<int>(result.moved);
    return outcome == Outcome::moved
        ? QCoreApplication::translate("Wording", "已停止：已移动 %n 项，其余的留在原处。", nullptr, moved)
        : QCoreApplication::translate("Wording", "已停止：已恢复 %n 项，其余的还在分类文件夹里，可以再次撤销。", nullptr, moved);
}

QString progressText(Outcome outcome, qint64 done, qint64 total)
{
    //: %1 entries done of %2
    return (outcome == Outcome::moved ? QCoreApplication::translate("Wording", "已移动 %1 / %2 项")
                                      : QCoreApplication::translate("Wording", "已恢复 %1 / %2 项"))
        .arg(QLocale().toString(done), QLocale().toString(total));
}

namespace {

// What the status texts ask of a batch, whether read whole or summed up.
struct StatusFacts {
    int64_t count;
    std::optional<int64_t> moved;
    bool isRestored;
};

StatusFacts factsOf(const MoveBatch& batch)
{
    return {batch.count(), batch.moved, batch.isRestored};
}

StatusFacts factsOf(const BatchSummary& batch)
{
    return {batch.count, batch.moved, batch.isRestored};
}

QString statusText(const StatusFacts& batch)
{
    if (batch.isRestored)
        return QCoreApplication::translate("Wording", "已撤销");
    if (!batch.moved)
        return QCoreApplication::translate("Wording", "可恢复批次");
    const int moved = static_cast<int>(*batch.moved);
    return QCoreApplication::translate("Wording", "已移动 %n 项", nullptr, moved);
}

// The entries an undo put back: those back in their folder, less those the run
// never moved (refused at the time, they stayed where they were).
int undoneCount(const StatusFacts& batch, const BatchProgress& progress)
{
    const int64_t neverMoved = batch.moved ? batch.count - *batch.moved : 0;
    return static_cast<int>(std::max<int64_t>(0, progress.back - neverMoved));
}

// `unplugged`: diskNotConnected() of the batch and its progress.
QString statusText(const StatusFacts& batch, const BatchProgress& progress, bool unplugged)
{
    if (unplugged)
        return diskNotConnectedText();
    // Every entry back, whichever run put it back: undone.
    if (!batch.isRestored && batch.moved != 0 && batch.count > 0 && progress.back == batch.count)
        return QCoreApplication::translate("Wording", "已撤销");
    const int undone = undoneCount(batch, progress);
    // Some entries put back, others still to be: the rest can be undone too.
    if (!batch.isRestored && !progress.closed && undone > 0 && progress.inCategoryFolder > 0) {
        const int left = static_cast<int>(progress.inCategoryFolder);
        //: %1 counts the entries put back, %n those still in their category folders.
        return QCoreApplication::translate("Wording", "已撤销 %1 项，还有 %n 项在分类文件夹中", nullptr, left).arg(undone);
    }
    if (batch.isRestored || (!progress.closed && !progress.cannotFinish()))
        return statusText(batch);
    if (progress.closed) {
        const int left = static_cast<int>(batch.count - progress.back);
        if (undone == 0)
            return QCoreApplication::translate("Wording", "已关闭，%n 项不再恢复", nullptr, left);
        //: %1 counts the entries put back, %n those the person gave up.
        return QCoreApplication::translate("Wording", "已撤销 %1 项，%n 项不再恢复", nullptr, left).arg(undone);
    }
    const int missing = static_cast<int>(progress.missing);
    if (undone == 0)
        return QCoreApplication::translate("Wording", "%n 项找不到", nullptr, missing);
    //: %1 counts the entries put back, %n those that cannot be found.
    return QCoreApplication::translate("Wording", "已撤销 %1 项，%n 项找不到", nullptr, missing).arg(undone);
}

QString timeText(double createdAt)
{
    return Formatting::dateTimeToTheSecond(Formatting::dateTimeFromSeconds(createdAt));
}

QString folderText(const std::filesystem::path& root)
{
    return Formatting::abbreviatingWithTilde(QFile::decodeName(root.c_str()));
}

} // namespace

QString batchTimeText(const MoveBatch& batch)
{
    return timeText(batch.createdAt);
}

QString batchFolderText(const MoveBatch& batch)
{
    return folderText(batch.root);
}

QString batchStatusText(const MoveBatch& batch)
{
    return statusText(factsOf(batch));
}

QString batchStatusText(const MoveBatch& batch, const BatchProgress& progress)
{
    return statusText(factsOf(batch), progress, diskNotConnected(batch, progress));
}

QString batchTimeText(const BatchSummary& batch)
{
    return timeText(batch.createdAt);
}

QString batchFolderText(const BatchSummary& batch)
{
    return folderText(batch.root);
}

QString batchStatusText(const BatchSummary& batch)
{
    return statusText(factsOf(batch), batch.progress, diskNotConnected(batch));
}

QString batchTimeText(const FoundEntry& entry)
{
    return timeText(entry.createdAt);
}

QString batchFolderText(const FoundEntry& entry)
{
    return folderText(entry.root);
}

QString previewColumnTitle(PreviewColumn column)
{
    switch (column) {
    case PreviewColumn::tick: return QCoreApplication::translate("Wording", "选中");
    case PreviewColumn::name: return QCoreApplication::translate("Wording", "名称");
    case PreviewColumn::group: return QCoreApplication::translate("Wording", "目标分类");
    case PreviewColumn::size: return QCoreApplication::translate("Wording", "大小");
    case PreviewColumn::modified: return QCoreApplication::translate("Wording", "修改时间");
    }
    return {};
}

QString historyColumnTitle(HistoryColumn column)
{
    switch (column) {
    case HistoryColumn::id: return QCoreApplication::translate("Wording", "编号");
    case HistoryColumn::time: return QCoreApplication::translate("Wording", "时间");
    case HistoryColumn::folder: return QCoreApplication::translate("Wording", "原文件夹");
    case HistoryColumn::status: return QCoreApplication::translate("Wording", "状态");
    }
    return {};
}

QString unreadableJournalSummary(int count, const std::filesystem::path& journal)
{
    // The folder is inserted after translate has filled in %n, so a path that happens to contain
    // "%n" is shown as it is.
    const QString folder = Formatting::abbreviatingWithTilde(QFile::decodeName(journal.c_str()));
    return QCoreApplication::translate("Wording",
                                       "有 %n 个整理记录文件无法读取，其中记录的整理没有列出。"
                                       "把无法读取的文件移出 %1 即可；你的文件都没有丢失。",
                                       nullptr, count)
        .arg(folder);
}

QString unreadableJournalFileText(const UnreadableJournalFile& file)
{
    return ProblemText::shown(file.problem, file.reason);
}

QString moveQuestion(int count)
{
    return QCoreApplication::translate("Wording", "移动选中的 %n 项？", nullptr, count);
}

QString moveDetail()
{
    // The folder's name comes from outputName rather than being part of the sentence, so a
    // translation cannot alter it.
    return QCoreApplication::translate("Wording", "项目将移到当前目录中的「%1」。可以在整理历史中撤销。").arg(outputName());
}

QString moveDetailIn(const QString& folder)
{
    //: %1 is the folder whose entries move, as "~/Desktop".
    return moveDetail() + QLatin1Char('\n') + QCoreApplication::translate("Wording", "文件夹：%1").arg(folder);
}

QString undoQuestion()
{
    return QCoreApplication::translate("Wording", "撤销这次整理？");
}

QString undoDetail(int count)
{
    return QCoreApplication::translate("Wording", "将检查 %n 个项目。若原位置已有同名文件，该项目会留在分类文件夹。", nullptr,
                                       count);
}

} // namespace verandel::Wording
