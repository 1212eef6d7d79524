/*
 * Turns previews, results, history and batches into printed lines. The lists share one path: cells
 * are gathered into rows, TerminalText::columns aligns them, and the lines go to the Output with a
 * tone. Nothing is kept between calls; plan() ends with figures() and skipped(), and
 * batchEntries() opens with batch(). unreadable() takes no Output and writes to standard error
 * itself.
 */
#include "TerminalReport.hpp"

#include "CommandText.hpp"
#include "PlanTable.hpp"
#include "Formatting.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace verandel::CommandLine::TerminalReport {

namespace {

QString shownPath(const std::filesystem::path& path)
{
    return TerminalText::escaped(Formatting::abbreviatingWithTilde(QFile::decodeName(path.c_str())));
}

// A name in a list of names with reasons: at most half the line, so that the
// reason beside it keeps room.
int listedNameWidth()
{
    // A line of 80 columns gives 38. At 20 columns the half would give 8, so the floor of 12
    // applies.
    return std::max(12, TerminalText::lineWidth() / 2 - 2);
}

} // namespace

void plan(const Output& out, const OrganizationPreview& preview, FolderRule rule,
          std::optional<std::chrono::seconds> settledFor, const std::set<std::string>* ticked,
          const std::map<std::string, bool, std::less<>>* sameContent)
{
    out.line(QCoreApplication::translate("CommandLine", "文件夹：") + shownPath(preview.root));
    out.line(QCoreApplication::translate("CommandLine", "分类方式：") + Wording::ruleTitle(rule));
    if (settledFor)
        //: %1 is a span of time, as "2 天".
        out.line(QCoreApplication::translate("CommandLine", "只整理至少 %1没有改动的项目").arg(Formatting::timeSpan(*settledFor)));
    out.line({});
    // An empty plan has no table, but its figures and skipped entries are still printed.
    if (!preview.items.empty()) {
        // The buffer lives only in this block, so it is gone before figures() writes to the same
        // Output.
        BufferedLines lines(out);
        planTable(preview.items, ticked, TerminalText::lineWidth(),
                  [&](std::string_view line, Output::Tone tone) { lines.line(line, tone); }, sameContent);
        // The blank line takes the same buffer as the table, which keeps it behind the last row.
        lines.line(std::string_view());
    }
    figures(out, preview);
    skipped(out, preview, settledFor);
}

void figures(const Output& out, const OrganizationPreview& preview)
{
    const auto counted = Wording::figures(preview);
    out.line(QCoreApplication::translate("CommandLine", "待整理 %1    分类 %2    跳过 %3")
                 .arg(counted.movable)
                 .arg(counted.groups)
                 .arg(counted.skipped));
}

void skipped(const Output& out, const OrganizationPreview& preview, std::optional<std::chrono::seconds> settledFor)
{
    const auto lines = CommandText::skippedLines(preview, settledFor);
    if (lines.empty())
        return;
    out.line({});
    out.line(QCoreApplication::translate("CommandLine", "跳过的项目："), Output::Tone::heading);
    const int nameWidth = listedNameWidth();
    std::vector<QStringList> rows;
    for (const auto& line : lines) {
        // A second escaping would double the backslashes of the first, so a name marked as escaped
        // is taken as it is.
        const QString name = line.nameIsEscaped ? line.name : TerminalText::escaped(line.name);
        // Shortening comes after escaping, because the cut has to measure the text as it will be
        // printed. The indent is added last and is not part of nameWidth: on an 80-column line
        // this cell takes at most 2 + 38 = 40 columns.
        rows.push_back({QStringLiteral("  ") + TerminalText::shortenedInMiddle(name, nameWidth), line.reason});
    }
    out.lines(TerminalText::columns(rows));
}

void outcome(const Output& out, const OrganizationResult& result, const QString& message)
{
    out.line(message, result.issues.empty() ? Output::Tone::plain : Output::Tone::warning);
    const int nameWidth = listedNameWidth();
    std::vector<QStringList> rows;
    for (const auto& issue : result.issues)
        rows.push_back({QStringLiteral("  ") + TerminalText::shortenedInMiddle(TerminalText::escaped(issue.name), nameWidth),
                        TerminalText::escaped(CommandText::problem(issue.problem, issue.reason))});
    // Without issues there are no rows, and columns() returns an empty list.
    out.lines(TerminalText::columns(rows), Output::Tone::trouble);
}

void history(const Output& out, const HistorySummary& summary)
{
    const std::vector<BatchSummary>& batches = summary.batches;
    if (batches.empty()) {
        out.line(QCoreApplication::translate("CommandLine", "还没有整理记录。"));
        return;
    }
    using Wording::HistoryColumn;
    // The titles are the first row, so they are measured and aligned together with the cells below
    // them.
    std::vector<QStringList> rows{{Wording::historyColumnTitle(HistoryColumn::id),
                                   Wording::historyColumnTitle(HistoryColumn::time),
                                   Wording::historyColumnTitle(HistoryColumn::folder),
                                   Wording::historyColumnTitle(HistoryColumn::status)}};
    int unfinished = 0;
    for (const BatchSummary& batch : batches) {
        rows.push_back({QString::fromStdString(batch.id.text()), Wording::batchTimeText(batch),
                        TerminalText::escaped(Wording::batchFolderText(batch)), Wording::batchStatusText(batch)});
        // A restored batch is left out whatever its progress says, since nothing of it remains to
        // be undone.
        if (!batch.isRestored && batch.progress.cannotFinish())
            ++unfinished;
    }
    const QStringList lines = TerminalText::columns(rows);
    // The titles are in rows even when nothing else is, so there is a first line to take. It is
    // split off only now because it needs a tone of its own.
    out.line(lines.first(), Output::Tone::heading);
    out.lines(lines.mid(1));
    // One hint with the count stands for all such batches, instead of one under each row.
    if (unfinished > 0) {
        out.line({});
        out.line(CommandText::unfinishedBatchesHint(unfinished));
    }
}

void unreadable(const std::vector<UnreadableJournalFile>& files, const std::filesystem::path& journal)
{
    if (files.empty())
        return;
    // The summary and its file lines are built into one text and handed over in a single write, so
    // they go out together.
    QString text = Output::complaintPrefix() + Wording::unreadableJournalSummary(static_cast<int>(files.size()), journal)
        + QLatin1Char('\n');
    for (const auto& file : files)
        text += QStringLiteral("  ") + TerminalText::escaped(Wording::unreadableJournalFileText(file)) + QLatin1Char('\n');
    Output::write(stderr, text);
}

void batchEntries(const Output& out, const MoveBatch& batch, const BatchProgress& progress,
                  const std::vector<ItemWhereabouts>& entries,
                  const std::map<std::string, std::string, std::less<>>* renamed)
{
    // Where an entry went in: its category folder, and the name it took there when not its own.
    const auto wentTo = [renamed](const OrganizationItem& item) {
        // The map is keyed by the name the entry had before the move. With a.png mapped to b.png,
        // the folder text Images becomes Images/b.png. Escaping waits until both parts are joined,
        // so it covers the new name too.
        QString folder = Wording::categoryFolderText(item);
        if (renamed != nullptr) {
            if (const auto found = renamed->find(item.name); found != renamed->end())
                folder += QLatin1Char('/') + QString::fromStdString(found->second);
        }
        return TerminalText::escaped(folder);
    };
    // Qualified because the parameter batch hides the function of the same name.
    TerminalReport::batch(out, batch, &progress);
    const bool unplugged = diskNotConnected(batch, progress);
    std::vector<QStringList> rows{{Wording::previewColumnTitle(Wording::PreviewColumn::name),
                                   QCoreApplication::translate("CommandLine", "分类文件夹"),
                                   QCoreApplication::translate("CommandLine", "现在")}};
    // An unplugged disk tells nothing of where each entry is: the state says why.
    const QString unknownPlace = QStringLiteral("—");
    for (const ItemWhereabouts& entry : entries)
        rows.push_back({TerminalText::escaped(entry.item.name), wentTo(entry.item),
                        unplugged ? unknownPlace : Wording::itemPlaceText(entry.place)});
    // Column 0, the name, gives way when the table is wider than the terminal; the folder and the
    // place are not shortened.
    const QStringList lines = TerminalText::columns(std::move(rows), TerminalText::lineWidth(), 0);
    BufferedLines buffered(out);
    buffered.line(lines.first(), Output::Tone::heading);
    for (qsizetype i = 1; i < lines.size(); ++i)
        buffered.line(lines[i], entries[std::size_t(i - 1)].place == ItemPlace::missing && !unplugged
                                    ? Output::Tone::warning
                                    : Output::Tone::plain);
    // The hint below goes straight to out, so the buffered rows have to be written first to stay
    // above it.
    buffered.flush();
    if (!batch.isRestored && progress.cannotFinish()) {
        out.line({});
        out.line(CommandText::unfinishedBatchHint(batch.id));
    }
}

void batch(const Output& out, const MoveBatch& batch, const BatchProgress* progress)
{
    // A null progress selects the wording that works from the batch alone. The blank line at the
    // end belongs to this block, so callers go on with their own content directly.
    const std::vector<QStringList> rows{
        {QCoreApplication::translate("CommandLine", "批次："), QString::fromStdString(batch.id.text())},
        {QCoreApplication::translate("CommandLine", "时间："), Wording::batchTimeText(batch)},
        {QCoreApplication::translate("CommandLine", "原文件夹："), TerminalText::escaped(Wording::batchFolderText(batch))},
        {QCoreApplication::translate("CommandLine", "状态："),
         progress ? Wording::batchStatusText(batch, *progress) : Wording::batchStatusText(batch)},
    };
    out.lines(TerminalText::columns(rows));
    out.line({});
}

} // namespace verandel::CommandLine::TerminalReport
