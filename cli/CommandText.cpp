/*
 * Swaps in its own sentence for a busy journal and for a skipped folder, and leaves other problems
 * and skip reasons to ProblemText and Wording. The single skip reason and the walk over skipped
 * lines take the folder sentence from one helper, so the two stay in step. The hints and the move
 * detail are composed here. Nothing is printed or kept: callers get text back or are called with
 * it.
 */
#include "CommandText.hpp"

#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "TerminalText.hpp"

#include <QCoreApplication>
#include <QFile>

namespace verandel::CommandLine::CommandText {

namespace {

QString journalBusy()
{
    return QCoreApplication::translate("CommandLine", "另一个 Verandel（窗口或命令）正在写入整理记录，请稍后重试。");
}

QString folderSkipped()
{
    return QCoreApplication::translate("CommandLine", "文件夹：没有给出 --include-folders");
}

} // namespace

QString problem(const Problem& problem, std::string_view message)
{
    // For a busy journal `message` is dropped; any other code passes it on.
    return problem.code == ProblemCode::journalBusy ? journalBusy() : ProblemText::shown(problem, message);
}

QString problem(const std::exception& error)
{
    return ProblemText::problemOf(error).code == ProblemCode::journalBusy ? journalBusy() : ProblemText::shown(error);
}

QString skipReason(SkipReason reason, std::optional<std::chrono::seconds> settledFor)
{
    if (reason == SkipReason::folder)
        return folderSkipped();
    // Without a settled time there is no duration to name, so changedRecently falls through to the
    // general wording.
    if (reason == SkipReason::changedRecently && settledFor)
        return Wording::changedRecentlyText(*settledFor);
    return Wording::skipReasonText(reason);
}

void forEachSkippedLine(const OrganizationPreview& preview, std::optional<std::chrono::seconds> settledFor,
                        const std::function<void(const Wording::SkippedLine&)>& each)
{
    // Lines carry their reason as a code string, so the enum value is turned into the same form
    // once, before the walk.
    const QString folder = Wording::skipReasonCode(SkipReason::folder);
    Wording::forEachSkippedLine(preview, settledFor, [&](const Wording::SkippedLine& line) {
        if (line.code != folder) {
            each(line);
            return;
        }
        // The line arrives const, so a copy takes the new reason and its other fields stay. The
        // copy ends with this call: a callback that keeps a line must copy it, as skippedLines
        // does.
        Wording::SkippedLine told = line;
        told.reason = folderSkipped();
        each(told);
    });
}

std::vector<Wording::SkippedLine> skippedLines(const OrganizationPreview& preview,
                                               std::optional<std::chrono::seconds> settledFor)
{
    std::vector<Wording::SkippedLine> lines;
    forEachSkippedLine(preview, settledFor, [&](const Wording::SkippedLine& line) { lines.push_back(line); });
    return lines;
}

QString unfinishedBatchHint(const Uuid& id)
{
    // One arg() fills both %1 places with the id.
    return QCoreApplication::translate("CommandLine",
                                       "剩下的项目找不到了，可能已被删除或移到别处。运行 verandel history show %1 查看"
                                       "每个项目现在在哪里，自己找回；或者运行 verandel history close %1，不再恢复剩下的项目。")
        .arg(QString::fromStdString(id.text()));
}

QString unfinishedBatchesHint(int count)
{
    // The count goes in as translate's last argument, which replaces %n and lets a translation
    // choose its plural form.
    return QCoreApplication::translate("CommandLine",
                                       "有 %n 批整理剩下的项目找不到了，无法全部撤销。运行 verandel history show 编号 查看"
                                       "每个项目现在在哪里；或者运行 verandel history close 编号，不再恢复剩下的项目。",
                                       nullptr, count);
}

QString moveDetail(const std::filesystem::path& folder)
{
    const QString shown = TerminalText::escaped(Formatting::abbreviatingWithTilde(QFile::decodeName(folder.c_str())));
    // Both values go into one arg() call, so a folder named "a%2b" keeps its name; chained calls
    // would put the output name inside it.
    return QCoreApplication::translate("CommandLine", "项目将移到 %1 中的「%2」。可以在整理历史中撤销。").arg(shown, Wording::outputName());
}

} // namespace verandel::CommandLine::CommandText
