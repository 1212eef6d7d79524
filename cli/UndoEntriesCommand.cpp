// "verandel undo BATCH --only PATTERN…": only the matching entries of a batch
// put back, with every check of an undo; the rest stays to be undone later.
// With --dry-run, what would go back, and nothing moves.

#include "Commands.hpp"

#include "CommandLine.hpp"
#include "CommandSupport.hpp"
#include "CommandText.hpp"
#include "Interrupt.hpp"
#include "JsonReport.hpp"
#include "JsonStream.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/FindEntries.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <set>

namespace verandel::CommandLine {

namespace {

// The entries of `batch` that --only names, all of them without it; an --only
// that takes none of them is a usage error, before anything moves.
std::vector<OrganizationItem> chosenEntries(const Options& options, const MoveBatch& batch)
{
    // An empty --only means the whole batch, so the checks below never see an empty list.
    if (options.only.empty())
        return batch.items;
    // Each value is tried alone, so that one that matches cannot hide one that does not. With
    // a.txt and b.txt asked of a batch that holds only a.txt, the error names b.txt.
    for (const std::string& value : options.only) {
        const NamePatterns one{{value}};
        if (std::none_of(batch.items.begin(), batch.items.end(),
                         [&](const OrganizationItem& item) { return one.matches(item.name); }))
            throw UsageError{QCoreApplication::translate("CommandLine", "这批整理中没有名为 %1 的项目。没有做任何改动。")
                                 .arg(TerminalText::escaped(value))};
    }
    // Now all values are applied together: the entries keep the batch's order, and one that two
    // values match is taken once.
    const NamePatterns only{options.only};
    std::vector<OrganizationItem> chosen;
    std::copy_if(batch.items.begin(), batch.items.end(), std::back_inserter(chosen),
                 [&](const OrganizationItem& item) { return only.matches(item.name); });
    return chosen;
}

// Where each chosen entry is now; an undone batch's are back, as the history says.
std::vector<ItemWhereabouts> placesOf(const Organizer& engine, const MoveBatch& batch, std::vector<OrganizationItem> chosen)
{
    // The copy keeps everything else the batch records and narrows only its items, so the engine
    // is asked about the chosen entries alone.
    MoveBatch part = batch;
    part.items = std::move(chosen);
    if (!batch.isRestored)
        return engine.whereabouts(part);
    std::vector<ItemWhereabouts> places;
    // The items can be moved out because part is a local copy; the caller's batch keeps its own.
    for (OrganizationItem& item : part.items)
        places.push_back({std::move(item), ItemPlace::backInPlace});
    return places;
}

void listed(const Output& out, const std::vector<ItemWhereabouts>& entries)
{
    std::vector<QStringList> rows{{Wording::previewColumnTitle(Wording::PreviewColumn::name),
                                   QCoreApplication::translate("CommandLine", "分类文件夹"),
                                   QCoreApplication::translate("CommandLine", "现在")}};
    for (const ItemWhereabouts& entry : entries)
        rows.push_back({TerminalText::escaped(entry.item.name), TerminalText::escaped(Wording::categoryFolderText(entry.item)),
                        Wording::itemPlaceText(entry.place)});
    // The name column is the one shortened to fit the terminal. The titles are measured with it
    // and split off afterwards for their tone.
    const QStringList lines = TerminalText::columns(std::move(rows), TerminalText::lineWidth(), 0);
    out.line(lines.first(), Output::Tone::heading);
    out.lines(lines.mid(1));
    out.line({});
}

} // namespace

int undoEntries(const Options& options, const Output& out)
{
    // A dry run moves nothing and needs no consent. For a real undo this comes before the batch is
    // looked up.
    if (!options.dryRun)
        requireConsent(options);
    const Organizer engine = organizer();
    const MoveBatch batch = chosenBatch(options, engine);
    // A value of --only that takes no entry throws here, before the batch is printed or the
    // question asked.
    const std::vector<ItemWhereabouts> entries = placesOf(engine, batch, chosenEntries(options, batch));

    QJsonObject json = JsonReport::document(Command::undo);
    json.insert(QStringLiteral("batch"), QString::fromStdString(batch.id.text()));
    json.insert(QStringLiteral("folder"), QFile::decodeName(batch.root.c_str()));
    QJsonArray only;
    // These are the values as they were given, not the names they matched.
    for (const std::string& value : options.only)
        only.append(QString::fromStdString(value));
    json.insert(QStringLiteral("only"), only);
    if (!options.json && !options.quiet) {
        // The summary may be absent, and batch() then gets a null pointer. Otherwise the pointer
        // reaches into before, which outlives the call.
        const std::optional<BatchSummary> before = batchSummary(engine, batch.id);
        TerminalReport::batch(out, batch, before ? &before->progress : nullptr);
        listed(out, entries);
    }
    // This return has to stay ahead of both the question and restoreEntries(), which is what keeps
    // a dry run from moving anything.
    if (options.dryRun) {
        if (options.json) {
            json.insert(QStringLiteral("dryRun"), true);
            JsonStream::document(stdout, json, {JsonReport::whereabouts(entries)});
        } else {
            out.line(QCoreApplication::translate("CommandLine", "试运行（--dry-run）：没有移回任何项目。"));
        }
        return done;
    }

    const int count = static_cast<int>(entries.size());
    // With --yes the question is not asked at all. A refusal leaves through the exception, before
    // any entry is touched.
    if (!options.yes && !confirmed(Wording::undoQuestion(), Wording::undoDetail(count)))
        throw Failure{QCoreApplication::translate("CommandLine", "已取消，没有移回任何项目。")};
    // Each chosen entry is passed on by name, whatever place was found for it above.
    std::set<std::string> names;
    for (const ItemWhereabouts& entry : entries)
        names.insert(entry.item.name);
    WorkControl control;
    // The lambda limits the interrupt handling to the move: interrupt is destroyed when it
    // returns, before the result is reported. control is declared outside because the handler and
    // the move share it.
    const ControlledResult controlled = [&] {
        const StopOnInterrupt interrupt(control);
        return restoreEntries(engine, batch.id, names, EmptiedFolders::remove, &control);
    }();

    // What the batch reads as now: partly undone, undone, or one whose rest cannot be found.
    const std::optional<BatchSummary> now = batchSummary(engine, batch.id);
    // A batch without a summary, or one fully restored, counts as finished here and gets no hint.
    const bool cannotFinish = now && !now->isRestored && now->progress.cannotFinish();
    // The status and the hint must be in the object before report() receives it; added later, they
    // would miss the output.
    if (now)
        json.insert(QStringLiteral("status"), Wording::batchStatusText(*now));
    if (cannotFinish && options.json)
        json.insert(QStringLiteral("hint"), CommandText::unfinishedBatchHint(batch.id));
    const int status = report(out, controlled, Wording::Outcome::restored, json, options.json);
    if (!options.json && now && !options.quiet)
        out.line(QCoreApplication::translate("CommandLine", "状态：") + Wording::batchStatusText(*now));
    // Unlike the status line, the hint is not tied to quiet here, because it tells what can still
    // be done.
    if (!options.json && cannotFinish)
        out.line(CommandText::unfinishedBatchHint(batch.id));
    // The exit status is the one report() gave; a batch that cannot be finished does not alter it
    // here.
    return status;
}

} // namespace verandel::CommandLine
