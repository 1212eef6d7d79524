#pragma once

// The texts and figures that the window and the command line both show, composed
// in one place so that the two always say the same thing. Qt Core only: the
// command line uses it without a GUI application.

#include <verandel/BatchProgress.hpp>
#include <verandel/FindEntries.hpp>
#include <verandel/Organizer.hpp>

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace verandel::Wording {

// "桌面整理器", the program's name in the user's language.
QString applicationName();

// The folder in the scanned folder that receives the categories: "桌面分类",
// the same in every language (folders and the journal rely on it).
QString outputName();

// The rules' titles in the order of FolderRule's cases, in the user's language.
QStringList ruleTitles();
QString ruleTitle(FolderRule rule);
// The rule's name on the command line and in its JSON: "kind" or "month".
QString ruleKey(FolderRule rule);
// A rule by its key, by its title or by the core's own name for it.
std::optional<FolderRule> ruleNamed(const QString& name);

// The note on an entry that stays because its category folder holds its name.
QString conflictText();
// A pattern asked to come off the keep list is not on it.
QString notOnKeepList(const QString& pattern);
// Why nothing in a scanned folder can move: its file system has no rename that
// refuses to replace.
QString unsafeFileSystemText();

// Why a scan skipped an entry: a stable code for scripts ("symbolic-link", …)
// and the reason in the user's language.
QString skipReasonCode(SkipReason reason);
QString skipReasonText(SkipReason reason);
// Why a scan of what has settled left an entry out, naming the time it asked
// for: "最近 2 天内有改动".
QString changedRecentlyText(std::chrono::seconds settledFor);

// Where an entry of a batch is now: a stable code for scripts, and the text.
QString itemPlaceCode(ItemPlace place);
QString itemPlaceText(ItemPlace place);
// A category as shown: its folder's name, which is Chinese on disk in every
// language, followed outside Chinese by what it means, as "文档 (Documents)".
// A month ("2026-03") and any other name are shown as they are.
QString categoryText(const std::string& group);
// The same category as a screen reader says it: its meaning in the language
// on view first, then the Chinese name of its folder ("Archives, folder 压缩包").
QString spokenCategoryText(const std::string& group);
// Every kind of file's category, as categoryText shows it.
QStringList kindCategoryTexts();
// The category folder an entry of a batch went to, as "桌面分类/文档", with the
// category's meaning outside Chinese.
QString categoryFolderText(const OrganizationItem& item);
// The same folder as a screen reader says it: what it is before its Chinese
// name ("Archives, folder 桌面分类/压缩包", "folder 桌面分类/Invoices").
QString spokenCategoryFolderText(const OrganizationItem& item);
// An entry's name as listed: UTF-8 as it is. A name that is no UTF-8 is written
// escaped, safe for a terminal: every byte that is not printable ASCII as \xNN
// and the backslash doubled.
QString entryName(const std::string& bytes);

// The entries the "跳过" figure counts, each as {"name", "reason"}: the ones the
// scan skipped, then the ones that stay because of a conflict. `settledFor`,
// the time a scan of what has settled asked for, is named in the reason of an
// entry changed within it.
struct SkippedLine {
    QString name;
    QString code;
    QString reason;
    bool nameIsEscaped = false; // written by entryName, not as listed
};
std::vector<SkippedLine> skippedLines(const OrganizationPreview& preview,
                                      std::optional<std::chrono::seconds> settledFor = std::nullopt);
// The same one line at a time, in the same order, none of them kept: a long
// list is written as it is read.
void forEachSkippedLine(const OrganizationPreview& preview, std::optional<std::chrono::seconds> settledFor,
                        const std::function<void(const SkippedLine&)>& each);

// The three figures above the preview: movable entries, categories, and
// entries skipped (by the scan or by a conflict).
struct PreviewFigures {
    int64_t movable = 0;
    int64_t groups = 0;
    int64_t skipped = 0;
};
PreviewFigures figures(const OrganizationPreview& preview);

QString sizeText(const OrganizationItem& item);
QString modifiedText(const OrganizationItem& item);

// The banner after a move ("已移动 3 项。") or an undo ("已恢复 3 项。").
enum class Outcome { moved, restored };
QString outcomeText(const OrganizationResult& result, Outcome outcome);
// The same for a move or an undo stopped part way, by the person.
QString stoppedText(const OrganizationResult& result, Outcome outcome);
// How far a move or an undo has got: "已移动 1234 / 100000 项".
QString progressText(Outcome outcome, qint64 done, qint64 total);

// A batch whose folder's disk is not plugged in, instead of "not found" for
// each of its entries.
QString diskNotConnectedText();

// A batch as the history page shows it.
QString batchTimeText(const MoveBatch& batch);
QString batchFolderText(const MoveBatch& batch);
QString batchStatusText(const MoveBatch& batch);
// The same, saying what became of a batch an undo cannot finish ("已撤销 11 项，
// 1 项找不到"), of one the person closed ("已撤销 11 项，1 项不再恢复") and of
// one partly undone ("已撤销 1 项，还有 2 项在分类文件夹中").
QString batchStatusText(const MoveBatch& batch, const BatchProgress& progress);
// The same of a batch as the history lists it, with the progress it carries.
QString batchTimeText(const BatchSummary& batch);
QString batchFolderText(const BatchSummary& batch);
QString batchStatusText(const BatchSummary& batch);
// The batch of an entry a find matched, as the history shows it.
QString batchTimeText(const FoundEntry& entry);
QString batchFolderText(const FoundEntry& entry);

// The columns of the plan and of the history, as both surfaces title them.
enum class PreviewColumn { tick, name, group, size, modified };
QString previewColumnTitle(PreviewColumn column);
enum class HistoryColumn { id, time, folder, status };
QString historyColumnTitle(HistoryColumn column);

// Journal files that cannot be read: how many, that nothing is lost, and what
// to do; then each file with why, paths in the home folder from "~".
QString unreadableJournalSummary(int count, const std::filesystem::path& journal);
QString unreadableJournalFileText(const UnreadableJournalFile& file);

// The two confirmations: the question and the detail under it.
QString moveQuestion(int count);
QString moveDetail();
// The same, with the folder whose entries move on a line of its own.
QString moveDetailIn(const QString& folder);
QString undoQuestion();
QString undoDetail(int count);

} // namespace verandel::Wording
