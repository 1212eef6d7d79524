/*
 * Composes the title, body and buttons of the notices about tidying a folder, and carries out an
 * undo to report on it. Folder names, entry names and messages pass through shown before they
 * reach a notice. Where buttons are not wanted, tidied and proposed put a command to type into the
 * body instead. undo finds the batch in the history, restores it and turns the result, or a
 * standard exception, into its answer.
 */
#include "BatchNotice.hpp"

#include "ApplicationId.hpp"
#include "Formatting.hpp"
#include "ProblemText.hpp"
#include "VisibleText.hpp"
#include "Wording.hpp"

#include <verandel/BatchProgress.hpp>

#include <QCoreApplication>
#include <QFile>

namespace verandel::Desktop::BatchNotice {
namespace {

// A name or a message as one line, shown as the terminal shows it: a newline
// in a folder's name must not split the title.
QString shown(const QString& text)
{
    return VisibleText::escaped(text);
}

QString folderText(const std::filesystem::path& folder)
{
    // Escaping comes last, so the shortening still compares the real path.
    return shown(Formatting::abbreviatingWithTilde(QFile::decodeName(folder.c_str())));
}

QString undoneTitle(const std::filesystem::path& folder)
{
    return QCoreApplication::translate("CommandLine", "已撤销整理 %1").arg(folderText(folder));
}

// The outcome, then the first entries left with why, then how many more.
QString undoBody(const OrganizationResult& result)
{
    QStringList lines{Wording::outcomeText(result, Wording::Outcome::restored)};
    const int issues = static_cast<int>(result.issues.size());
    // If namedIssues were 3, five issues would give three named lines and a last line counting 2
    // more.
    for (int i = 0; i < std::min(issues, namedIssues); ++i) {
        const OrganizationIssue& issue = result.issues[static_cast<size_t>(i)];
        // Both texts go in with a single arg call, so an entry whose name contains "%2" does not
        // have the reason filled into it.
        lines << QCoreApplication::translate("CommandLine", "%1：%2")
                     .arg(shown(QString::fromStdString(issue.name)), shown(ProblemText::shown(issue.problem, issue.reason)));
    }
    if (issues > namedIssues)
        lines << QCoreApplication::translate("CommandLine", "还有 %n 项，点“查看”看全部。", nullptr, issues - namedIssues);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

Notice tidied(const std::filesystem::path& folder, const OrganizationResult& result, bool buttons)
{
    Notice notice{QCoreApplication::translate("CommandLine", "已整理 %1").arg(folderText(folder)),
                  Wording::outcomeText(result, Wording::Outcome::moved), QString(), {}};
    // Without a batch there is nothing to undo or view, so the notice gets neither buttons nor a
    // command, and its batch stays empty.
    if (!result.batch)
        return notice;
    notice.batch = QString::fromStdString(result.batch->text());
    // A batch that moved nothing has nothing to put back: only "查看" is offered.
    const bool undoable = result.moved > 0;
    if (buttons)
        notice.actions = undoable ? QStringList{undoAction, viewAction} : QStringList{viewAction};
    else if (undoable)
        notice.body += QLatin1Char('\n') + QCoreApplication::translate("CommandLine", "撤销：verandel undo %1").arg(notice.batch);
    return notice;
}

Notice proposed(const std::filesystem::path& folder, const QStringList& names, bool buttons)
{
    const int count = static_cast<int>(names.size());
    Notice notice{QCoreApplication::translate("CommandLine", "%1 有 %n 项可以整理", nullptr, count).arg(folderText(folder)),
                  QString(), QString(), {}};
    QStringList lines;
    for (int i = 0; i < std::min(count, namedProposed); ++i)
        lines << shown(names[i]);
    if (count > namedProposed)
        lines << QCoreApplication::translate("CommandLine", "还有 %n 项。", nullptr, count - namedProposed);
    if (buttons) {
        // Nothing has moved yet, so the notice names no batch. The sender has to answer these
        // buttons itself: ApplicationEndpoint refuses tidyAction and wants a batch id with
        // viewAction.
        notice.actions = {tidyAction, viewAction};
    } else {
        // The command carries the full path, not the shortened form used in the title.
        lines << QCoreApplication::translate("CommandLine", "整理：verandel apply %1")
                     .arg(shown(QFile::decodeName(folder.c_str())));
    }
    notice.body = lines.join(QLatin1Char('\n'));
    return notice;
}

Notice failed(const std::filesystem::path& folder, const QString& message)
{
    return {QCoreApplication::translate("CommandLine", "无法整理 %1").arg(folderText(folder)), shown(message), QString(), {}};
}

UndoAnswer undo(const Organizer& organizer, const QString& batch)
{
    UndoAnswer answer;
    answer.notice.batch = batch;
    try {
        // Text that is no id leaves this empty; the loop then skips every batch, and the answer is
        // that the history has no such batch.
        const std::optional<Uuid> id = Uuid::parse(batch.toStdString());
        // The batch from the history's summaries, no entry read or looked up:
        // the undo reads its file. As findBatch: of two files with one id,
        // the one that can still be undone.
        const HistorySummary history = quickHistorySummary(organizer).summary;
        const BatchSummary* found = nullptr;
        for (const BatchSummary& listed : history.batches) {
            if (!id || listed.id != *id)
                continue;
            if (!listed.isRestored) {
                found = &listed;
                break;
            }
            // A restored match is only a fallback while the search goes on for one not yet
            // restored. If none turns up, the first restored match leads to the "already undone"
            // answer below and not to "no such batch".
            if (found == nullptr)
                found = &listed;
        }
        if (!found) {
            answer.notice.title = QCoreApplication::translate("CommandLine", "无法撤销整理");
            answer.notice.body = QCoreApplication::translate("CommandLine", "整理记录里没有这一批（%1）。").arg(shown(batch));
            return answer;
        }
        // Set before the restore, so the answers below share it; the handler replaces it if the
        // restore throws.
        answer.notice.title = undoneTitle(found->root);
        if (found->isRestored) {
            answer.notice.body = QCoreApplication::translate("CommandLine", "这次整理已经撤销过了，没有移动任何项目。");
            return answer;
        }
        // `result` is filled only here, so it stays empty when the batch was not found, was
        // already undone or the restore threw.
        answer.result = organizer.restore(*id, EmptiedFolders::remove);
        answer.notice.body = undoBody(*answer.result);
        // Viewing is offered only when entries were left behind; a complete undo needs no button.
        if (!answer.result->issues.empty())
            answer.notice.actions = {viewAction};
    } catch (const std::exception& error) {
        // The exception may come before or after the title was set, so title and body are both
        // written anew. The batch id set at the start stays.
        answer.notice.title = QCoreApplication::translate("CommandLine", "无法撤销整理");
        answer.notice.body = shown(ProblemText::shown(error));
    }
    return answer;
}

} // namespace verandel::Desktop::BatchNotice
