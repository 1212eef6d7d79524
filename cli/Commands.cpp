#include "Commands.hpp"

#include "CommandSupport.hpp"

#include "CommandLine.hpp"
#include "CommandText.hpp"
#include "Folders.hpp"
#include "Interrupt.hpp"
#include "TerminalProgress.hpp"
#include "JsonReport.hpp"
#include "JsonStream.hpp"
#include "RunNotification.hpp"
#include "SameNameOptions.hpp"
#include "TerminalReport.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <verandel/LockWait.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/Settled.hpp>
#include <verandel/platform/Desktop.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace verandel::CommandLine {

namespace {

// The plan of the folder, placed by the person's categories (`categories`
// gets them) before the kind table. One whose file system cannot move without
// the risk of replacing is said at once, before any plan is shown.
OrganizationPreview scanned(const Organizer& engine, const Options& options, CustomCategories& categories)
{
    const auto folder = namedFolder(options);
    const KeepList keep = keepList();
    categories = customCategories();
    OrganizationPreview plan =
        options.olderThan
            ? previewSettled(engine, folder, options.rule, options.includeFolders, keep, categories, *options.olderThan)
            : engine.preview(folder, options.rule, options.includeFolders, keep, categories);
    if (plan.unsafeFileSystem)
        Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1").arg(Wording::unsafeFileSystemText()));
    return plan;
}

// The names an apply moves: every movable item, narrowed by --only and --except.
// Whether an --only or --except value takes `name`: the name itself, or a
// shell glob pattern as the keep list's that matches it.
bool takes(const std::string& value, const std::string& name)
{
    return value == name || KeepList{{value}}.matches(name);
}

bool takesAny(const std::vector<std::string>& values, const std::string& name)
{
    return std::any_of(values.begin(), values.end(), [&](const std::string& value) { return takes(value, name); });
}

bool takesAnyOf(const std::string& value, const std::vector<OrganizationItem>& items)
{
    return std::any_of(items.begin(), items.end(), [&](const OrganizationItem& item) { return takes(value, item.name); });
}

std::set<std::string> tickedNames(const Options& options, const OrganizationPreview& plan,
                                  const SameNameChoices& choices)
{
    for (const auto& name : options.only) {
        if (takesAnyOf(name, plan.items))
            continue;
        // A skipped entry is named with why it stays.
        for (const SkippedEntry& entry : plan.skippedEntries) {
            if (entry.name == name)
                throw UsageError{QCoreApplication::translate("CommandLine", "%1 不会被移动：%2。没有做任何改动。")
                                     .arg(TerminalText::escaped(name), CommandText::skipReason(entry.reason, options.olderThan))};
        }
        throw UsageError{QCoreApplication::translate("CommandLine", "没有名为 %1 的项目。没有做任何改动。").arg(TerminalText::escaped(name))};
    }
    // A mistyped --except must not pass unnoticed, yet a scheduled run goes on.
    for (const auto& name : options.except) {
        if (!takesAnyOf(name, plan.items))
            Output::complaint(QCoreApplication::translate("CommandLine", "警告：没有名为 %1 的项目，--except 对它不起作用。")
                              .arg(TerminalText::escaped(name)));
    }
    std::set<std::string> ticked;
    for (const auto& item : plan.items) {
        if ((!item.conflict || choices.contains(item.name)) && (options.only.empty() || takesAny(options.only, item.name))
            && !takesAny(options.except, item.name))
            ticked.insert(item.name);
    }
    return ticked;
}

} // namespace

std::filesystem::path namedFolder(const Options& options)
{
    const QUrl url = options.folder ? Folders::fromArgument(*options.folder, QDir::currentPath())
                                    : QUrl::fromLocalFile(platform::desktopFolder());
    if (const auto refusal = Folders::refusal(url))
        throw UsageError{TerminalText::escaped(*refusal)};
    return Folders::localPath(url);
}

int preview(const Options& options, const Output& out)
{
    CustomCategories categories;
    const OrganizationPreview plan = scanned(organizer(), options, categories);
    const SameContent compared = comparedConflicts(plan);
    if (options.json) {
        QJsonObject json = JsonReport::document(Command::preview);
        JsonReport::addFigures(json, plan, options.rule, options.includeFolders, options.olderThan);
        JsonStream::document(stdout, json,
                             JsonReport::planLists(plan, {options.rule, &categories, &compared}, options.olderThan));
    } else {
        TerminalReport::plan(out, plan, options.rule, options.olderThan, nullptr, &compared);
    }
    return done;
}

namespace {

// A notification asked for with --notify that did not reach the desktop is
// said on standard error, unless the run is to be quiet.
void tellUndelivered(const Options& options, RunNotification::Delivery delivery)
{
    if (options.quiet)
        return;
    if (const auto why = RunNotification::undelivered(delivery))
        Output::complaint(QCoreApplication::translate("CommandLine", "警告：%1").arg(*why));
}

// Whole seconds, rounded up: a wait of a moment is still one.
int wholeSeconds(std::chrono::milliseconds span)
{
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(span).count();
    return seconds > INT_MAX ? INT_MAX : int(seconds);
}

// With --wait-for-lock, a run that meets another's lock waits for it, and
// says so on standard error unless it is to be quiet.
LockWait lockWait(const Options& options)
{
    constexpr auto longest = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::milliseconds::max());
    LockWait wait{std::chrono::milliseconds(std::min(*options.lockWait, longest))};
    if (options.quiet)
        return wait;
    wait.began = [] { Output::complaint(QCoreApplication::translate("CommandLine", "等待另一个 Verandel 写完整理记录…")); };
    wait.ended = [](std::chrono::milliseconds waited) {
        Output::complaint(QCoreApplication::translate("CommandLine", "已等待 %n 秒。", nullptr, wholeSeconds(waited)));
    };
    return wait;
}

// The moves of the ticked entries, with the keep list as it is now: what went
// on it while the plan was shown stays; with --older-than, so does what was
// modified since the scan. Conflicts with a choice move as it says.
// Ctrl+C stops them between two entries.
SameNameResult moved(const Organizer& engine, const OrganizationPreview& plan, const std::set<std::string>& ticked,
                     const SameNameChoices& choices, const Options& options)
{
    const KeepList keep = keepList();
    WorkControl control;
    const StopOnInterrupt interrupt(control);
    const LockWait wait = options.lockWait ? lockWait(options) : LockWait{};
    const TerminalProgress progress(control, Wording::Outcome::moved, options.quiet);
    if (!choices.empty())
        return applyResolvingNames(engine, plan, ticked, keep, choices, options.olderThan, wait, &control);
    return {applyWithControl(engine, plan, ticked, keep, options.olderThan, wait, control), {}};
}

// The apply itself; `notifyAfter` tells its outcome on the desktop as well.
int applyPlan(const Options& options, const Output& out, bool notifyAfter)
{
    if (!options.dryRun)
        requireConsent(options);
    const Organizer engine = organizer();
    // Waited for before the scan, so that the plan is made from what the other
    // run left rather than from what it was about to move; the move waits again
    // should yet another take the lock in between.
    if (options.lockWait && !options.dryRun)
        waitForJournal(engine, lockWait(options));
    CustomCategories categories;
    const OrganizationPreview plan = scanned(engine, options, categories);
    const SameContent compared = comparedConflicts(plan);
    const SameNameChoices choices = sameNameChoices(options, plan, compared);
    // Where nothing can move, nothing is ticked and the run stops before it
    // writes anything.
    const std::set<std::string> ticked =
        plan.unsafeFileSystem ? std::set<std::string>{} : tickedNames(options, plan, choices);

    // Conflicts that move under a choice are counted as moving, not as
    // skipped, on the terminal and in the document alike; the document's
    // items still say they are conflicts.
    std::optional<OrganizationPreview> chosen;
    if (!choices.empty())
        chosen = shownWithChoices(plan, choices, ticked);
    const OrganizationPreview& shown = chosen ? *chosen : plan;

    // The document's plan is written from `plan` once the run is over.
    QJsonObject json = JsonReport::document(Command::apply);
    std::vector<JsonStream::Member> lists;
    if (options.json) {
        JsonReport::addFigures(json, shown, options.rule, options.includeFolders, options.olderThan);
        lists = JsonReport::planLists(plan, {options.rule, &categories, &compared}, options.olderThan, &ticked, &shown);
    } else if (!options.quiet) {
        TerminalReport::plan(out, shown, options.rule, options.olderThan, &ticked, &compared);
        out.line({});
    }
    if (options.dryRun) {
        if (options.json) {
            json.insert(QStringLiteral("dryRun"), true);
            JsonStream::document(stdout, json, lists);
        } else if (options.quiet) {
            // Quiet, a dry run's outcome is the plan's figures, and nothing else.
            TerminalReport::figures(out, shown);
        } else {
            out.line(QCoreApplication::translate("CommandLine", "试运行（--dry-run）：没有移动任何项目。"));
        }
        return done;
    }

    if (plan.unsafeFileSystem)
        throw Failure{QCoreApplication::translate("CommandLine", "%1没有做任何改动。").arg(Wording::unsafeFileSystemText())};
    if (ticked.empty()) {
        if (options.json)
            return report(out, OrganizationResult{}, Wording::Outcome::moved, json, true, lists);
        out.line(QCoreApplication::translate("CommandLine", "没有选中可移动的项目。"));
        return done;
    }
    if (!options.yes) {
        QString detail = CommandText::moveDetail(plan.root);
        if (const QString sameName = sameNameConfirmation(choices, ticked); !sameName.isEmpty())
            detail += QLatin1Char('\n') + sameName;
        if (!confirmed(Wording::moveQuestion(static_cast<int>(ticked.size())), detail))
            throw Failure{QCoreApplication::translate("CommandLine", "已取消，没有移动任何项目。")};
    }
    const SameNameResult resolved = moved(engine, plan, ticked, choices, options);
    const ControlledResult& controlled = resolved.controlled;
    const OrganizationResult& result = controlled.result;
    if (options.json && !choices.empty())
        addSameNameOutcome(json, resolved);
    const int status = report(out, controlled, Wording::Outcome::moved, json, options.json, lists);
    if (!options.json)
        sameNameOutcome(out, resolved);
    if (!notifyAfter)
        return status;
    const RunNotification::Told told = RunNotification::afterApply(engine, plan.root, result);
    tellUndelivered(options, told.delivery);
    // Undone from the notification while the run waited: the run's own output
    // says so too, with every entry that could not go back.
    if (told.undone && !options.json) {
        TerminalReport::outcome(out, *told.undone, Wording::outcomeText(*told.undone, Wording::Outcome::restored));
        return told.undone->issues.empty() ? done : needsAttention;
    }
    return status;
}

} // namespace

int apply(const Options& options, const Output& out)
{
    if (!options.notify || options.dryRun)
        return applyPlan(options, out, false);
    // A run with --notify tells its failure on the desktop too.
    try {
        return applyPlan(options, out, true);
    } catch (const UsageError&) {
        throw;
    } catch (const Failure& failure) {
        tellUndelivered(options, RunNotification::afterFailure(namedFolder(options), failure.message));
        throw;
    } catch (const std::exception& error) {
        tellUndelivered(options, RunNotification::afterFailure(namedFolder(options), CommandText::problem(error)));
        throw;
    }
}

} // namespace verandel::CommandLine
