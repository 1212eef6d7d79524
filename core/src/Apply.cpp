#include "Apply.hpp"
#include "Clock.hpp"
#include "CategoryFolders.hpp"
#include "Directory.hpp"
#include "Journal.hpp"
#include "JournalGuard.hpp"
#include "LongWorkProgress.hpp"
#include "LeaveAlone.hpp"
#include "RecentChange.hpp"
#include "SameNameMoves.hpp"

#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/platform/ExclusiveRename.hpp>
#include <verandel/platform/ReadLease.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>

namespace verandel {
namespace {

// The error an entry that must stay after all is refused with.
OrganizerError refusalFor(SkipReason reason)
{
    switch (reason) {
    case SkipReason::beingWritten:
    case SkipReason::downloadInProgress: return OrganizerError::beingWritten();
    case SkipReason::beingEdited:
    case SkipReason::editorLock: return OrganizerError::beingEdited();
    case SkipReason::folderInUse: return OrganizerError::folderInUse();
    case SkipReason::folderNotChecked: return OrganizerError::folderNotChecked();
    case SkipReason::changedRecently: return OrganizerError::changedRecently();
    case SkipReason::useNotChecked: return OrganizerError::useNotChecked();
    case SkipReason::otherFileSystem: return OrganizerError::otherFileSystem();
    default: return OrganizerError::invalidPath();
    }
}

// Refuses an entry that came into use since the scan: a download started or an
// editor opened beside it, a writer, or something in use inside a folder; with
// `settledFor`, one modified within that time as well. For a regular file
// changed recently (in a sandbox, for every regular file) a read lease is
// taken as well and held through the move, so
// that a program opening the file for writing meanwhile waits for the move to
// finish rather than write into a file on its way.
platform::ReadLease refuseIfInUse(const Directory& root, const std::string& name, const EntryStatus& status,
                                  const leaveAlone::InUse& inUse, std::optional<std::chrono::seconds> settledFor)
{
    const int64_t nowSeconds = wholeSecondsSinceEpoch();
    std::optional<SkipReason> reason = inUse.byName(name);
    if (!reason && status.type == S_IFREG)
        reason = inUse.ofFile(name, status, nowSeconds);
    if (!reason && status.type == S_IFDIR)
        reason = inUse.ofFolder(name);
    if (!reason && settledFor)
        reason = unsettled(root, name, status, nowSeconds - settledFor->count());
    if (reason)
        throw refusalFor(*reason);
    // In a sandbox the lease is the one check that sees every writer: held
    // through the move of every file, whatever its age.
    if (status.type != S_IFREG || (!leaveAlone::changedRecently(status, nowSeconds) && !inUse.sandboxed()))
        return platform::ReadLease::none();
    platform::ReadLease lease = platform::ReadLease::take(root.descriptor(), name, status.identity.inode);
    if (lease.outcome() == platform::ReadLease::Outcome::beingWritten)
        throw OrganizerError::beingWritten();
    return lease;
}

// An entry's check: the lease that guards a file changed recently until it has
// moved, or why the entry may not move.
struct Checked {
    platform::ReadLease lease = platform::ReadLease::none();
    std::optional<OrganizerError> refusal;
    // Where the entry changed since its RemountIdentity was taken, the one it has now.
    std::optional<RemountIdentity> remountIdentity{};
};

// The entry's RemountIdentity again, where its file system needs one and the
// entry changed since it was taken (or none could be taken then), so the batch
// holds what the entry was as it moved.
std::optional<RemountIdentity> changedRemountIdentity(const OrganizationItem& item,
                                                      const std::optional<RemountIdentity>& taken,
                                                      const Directory& root, const EntryStatus& status)
{
    if (root.keepsInodeNumbers())
        return std::nullopt;
    if (taken && taken->bytes == status.bytes && taken->modified == status.modified())
        return std::nullopt;
    return root.remountIdentityOf(item.name, status);
}

// Checks that the entry is still the object that was scanned and that nothing
// has come into use since; `taken` is what was taken to tell it after a re-mount.
Checked check(const OrganizationItem& item, const std::optional<RemountIdentity>& taken, const Directory& root,
              const JournalGuard& journal, const leaveAlone::InUse& inUse,
              std::optional<std::chrono::seconds> settledFor)
{
    try {
        const std::optional<EntryStatus> status = root.entryStatus(item.name);
        if (!status)
            throw OrganizerError::changedItem();
        // A preview made elsewhere may still offer the journal, or the output
        // folder (which cannot go into itself); neither ever moves.
        if (journal.protects(root, item.name, *status) || item.name == Organizer::outputName)
            throw OrganizerError::invalidPath();
        if (onOtherFileSystem(root, *status))
            throw OrganizerError::otherFileSystem();
        if (status->identity != item.identity)
            throw OrganizerError::changedItem();
        std::optional<RemountIdentity> remount = changedRemountIdentity(item, taken, root, *status);
        return {refuseIfInUse(root, item.name, *status, inUse, settledFor), std::nullopt, std::move(remount)};
    } catch (const OrganizerError& error) {
        return {platform::ReadLease::none(), error, std::nullopt};
    }
}

using CheckEntry = std::function<Checked(std::size_t)>;
// Moves the entry at an index after its check; false stops the run.
using MoveEntry = std::function<bool(std::size_t, Checked&)>;

// Checks each entry and moves it, in order. A small batch checks each entry
// right before its own move. A large one is checked a slice ahead on a second
// thread while the slice before it moves, so that the checks and their leases
// cost no time of their own; each lease is still held from the entry's check
// until it has moved, and a slice is checked only just before its turn.
void checkAndMove(const std::vector<OrganizationItem>& items, const CheckEntry& checkEntry, const MoveEntry& move)
{
    constexpr std::size_t checkedAheadFrom = 512;
    constexpr std::size_t slice = 128;
    if (items.size() < checkedAheadFrom) {
        for (std::size_t index = 0; index < items.size(); ++index) {
            Checked checked = checkEntry(index);
            if (!move(index, checked))
                return;
        }
        return;
    }
    const auto checkSlice = [&](std::size_t begin) {
        std::vector<Checked> checked;
        for (std::size_t index = begin; index < std::min(begin + slice, items.size()); ++index)
            checked.push_back(checkEntry(index));
        return checked;
    };
    std::future<std::vector<Checked>> next = std::async(std::launch::async, checkSlice, 0);
    for (std::size_t begin = 0; begin < items.size(); begin += slice) {
        std::vector<Checked> current = next.get();
        if (begin + slice < items.size())
            next = std::async(std::launch::async, checkSlice, begin + slice);
        for (std::size_t offset = 0; offset < current.size(); ++offset) {
            if (!move(begin + offset, current[offset]))
                return; // the slice checked ahead is given back when its future goes
        }
    }
}

// What apply takes to tell the folder and each entry after a re-mount, the
// entries by their index in the batch: one is replaced while the checks of
// others run on a second thread.
struct TakenRemounts {
    std::optional<RemountIdentity> folder{};
    std::vector<std::optional<RemountIdentity>> entries{};

    // As the journal keeps them, for the entries `batch` still has.
    journal::Remounts recorded(const MoveBatch& batch) const
    {
        journal::Remounts remounts{folder, {}};
        for (std::size_t index = 0; index < batch.items.size() && index < entries.size(); ++index) {
            if (entries[index])
                remounts.entries.emplace(batch.items[index].name, *entries[index]);
        }
        return remounts;
    }
};

// Where the folder's file system makes its inode numbers up at each mount, what
// will tell each entry after a re-mount, taken now, so that the batch written
// before the first move holds it (and the volume is asked here, once, before
// the checks run on a second thread). An entry that is not the scanned object
// any more gets none: its own check refuses it. Reading the fingerprints of a
// stick full of files takes a while: a stop asked meanwhile ends it, false,
// before anything is written or moved.
bool recordRemountIdentities(const Directory& root, const MoveBatch& batch, TakenRemounts& taken,
                             const WorkControl* control)
{
    taken.folder = root.remountIdentity();
    taken.entries.assign(batch.items.size(), std::nullopt);
    if (!taken.folder)
        return true;
    for (std::size_t index = 0; index < batch.items.size(); ++index) {
        const OrganizationItem& item = batch.items[index];
        if (control && control->stopRequested())
            return false;
        try {
            const std::optional<EntryStatus> status = root.entryStatus(item.name);
            if (status && status->identity == item.identity && !onOtherFileSystem(root, *status))
                taken.entries[index] = root.remountIdentityOf(item.name, *status);
        } catch (const OrganizerError&) {
            // Refused or unreadable: its check says so.
        }
    }
    return true;
}

// Takes away the folders this run made that are still empty, categories first,
// so that a run stopped by its file system leaves none behind; those that
// existed before are never touched.
void removeEmptyFolders(const Directory& root, const Directory& output, CategoryFolders& categories, bool madeOutput)
{
    for (const std::string& group : categories.madeGroups()) {
        if (const Directory* folder = categories.existing(group))
            output.removeEmptyChild(group, folder->identity());
    }
    if (madeOutput)
        root.removeEmptyChild(Organizer::outputName, output.identity());
}

} // namespace

OrganizationResult Organizer::apply(const OrganizationPreview& preview, const std::set<std::string>& names) const
{
    return applyPlan(journalURL_, preview, names, std::nullopt);
}

OrganizationResult Organizer::apply(const OrganizationPreview& preview, const std::set<std::string>& names,
                                    const KeepList& keep) const
{
    return applyPlan(journalURL_, preview, names, keep, std::nullopt);
}

OrganizationResult applyPlan(const std::filesystem::path& journalURL, const OrganizationPreview& preview,
                             const std::set<std::string>& names, std::optional<std::chrono::seconds> settledFor,
                             const LockWait& wait)
{
    return applyPlan(journalURL, preview, names, settledFor, wait, nullptr).result;
}

ControlledResult applyPlan(const std::filesystem::path& journalURL, const OrganizationPreview& preview,
                           const std::set<std::string>& names, std::optional<std::chrono::seconds> settledFor,
                           const LockWait& wait, WorkControl* control, SameNameMoves* sameName)
{
    std::vector<OrganizationItem> selected;
    for (const OrganizationItem& item : preview.items) {
        if ((!item.conflict || (sameName != nullptr && sameName->takes(item))) && names.contains(item.name))
            selected.push_back(item);
    }
    if (selected.empty())
        return {};

    return journal::withJournalLock(journalURL, wait, [&] {
        const Directory root = Directory::openPath(preview.root);
        if (root.identity() != preview.identity)
            throw OrganizerError::changedFolder();

        // A file system that would refuse every move: said for each entry, and
        // no batch that moved nothing is written.
        if (platform::exclusiveRenameIn(root.descriptor()) == platform::ExclusiveRename::refused) {
            const UnsafeFileSystem refusal;
            OrganizationResult refused;
            for (const OrganizationItem& item : selected)
                refused.issues.push_back({item.name, refusal.what(), refusal.problem()});
            return ControlledResult{std::move(refused), false};
        }
        // What is in use now, looked up once for every entry.
        const leaveAlone::InUse inUse(root, root.list());
        std::vector<OrganizationIssue> stayedSameName;
        if (sameName != nullptr) {
            sameName->plan(root, selected, stayedSameName);
            if (selected.empty())
                return ControlledResult{OrganizationResult{0, std::move(stayedSameName), std::nullopt}, false};
        }
        TakenRemounts remounts;
        const auto saveBatch = [&](const MoveBatch& batch) {
            journal::saveTo(journal::batchFile(journalURL, batch.id), batch,
                            sameName == nullptr ? std::map<std::string, std::string, std::less<>>{} : sameName->movedAs(),
                            remounts.recorded(batch));
        };

        MoveBatch batch;
        batch.id = Uuid::random();
        batch.createdAt = secondsSinceEpoch();
        batch.root = preview.root;
        batch.identity = root.identity();
        batch.items = std::move(selected);
        if (!recordRemountIdentities(root, batch, remounts, control))
            return ControlledResult{OrganizationResult{0, std::move(stayedSameName), std::nullopt}, true};
        // Written before the first move, so an interrupted run can be undone.
        saveBatch(batch);

        const bool madeOutput = root.makeChild(Organizer::outputName);
        std::optional<Directory> output = root.openChild(Organizer::outputName);
        if (!output)
            throw OrganizerError::changedFolder();

        const JournalGuard journal = JournalGuard::of(journalURL);
        OrganizationResult result;
        result.batch = batch.id;
        result.issues = std::move(stayedSameName);
        CategoryFolders categories(&*output);
        const CheckEntry checkEntry = [&](std::size_t index) {
            return check(batch.items[index], remounts.entries[index], root, journal, inUse, settledFor);
        };
        ProgressTeller teller(control, batch.items.size());
        std::optional<std::size_t> stoppedAt;
        checkAndMove(batch.items, checkEntry, [&](std::size_t index, Checked& checked) {
            // Between two entries, never inside one.
            if (teller.stopRequested()) {
                stoppedAt = index;
                return false;
            }
            if (checked.remountIdentity)
                remounts.entries[index] = std::move(checked.remountIdentity);
            const OrganizationItem& item = batch.items[index];
            try {
                if (checked.refusal)
                    throw *checked.refusal;
                // Only an entry that passed every check may cause a category folder.
                if (sameName == nullptr || !sameName->planned(item.name)) {
                    root.moveEntry(item.name, categories.made(item.group));
                    ++result.moved;
                } else if (auto stays = sameName->move(root, item, categories, [&] { saveBatch(batch); })) {
                    result.issues.push_back(std::move(*stays));
                } else {
                    ++result.moved;
                }
            } catch (const UnsafeFileSystem& refusal) {
                // Every later move would be refused too: none is tried, each is
                // told why, and the folders made for them go again.
                for (auto rest = batch.items.begin() + static_cast<std::ptrdiff_t>(index); rest != batch.items.end(); ++rest)
                    result.issues.push_back({rest->name, refusal.what(), refusal.problem()});
                removeEmptyFolders(root, *output, categories, madeOutput);
                return false;
            } catch (const OrganizerError& error) {
                result.issues.push_back({item.name, error.what(), error.problem()});
            }
            checked.lease = platform::ReadLease::none(); // moved: given back at once
            teller.reached(index + 1);
            return true;
        });

        teller.finished();
        batch.moved = result.moved;
        if (stoppedAt) {
            // The batch is what the run reached; the rest never was in it. A
            // run stopped before its first entry keeps its record (the journal
            // loses nothing it wrote), with nothing in it to put back, and
            // takes away the folders it made for nothing.
            batch.items.resize(*stoppedAt);
            if (batch.items.empty())
                removeEmptyFolders(root, *output, categories, madeOutput);
        }
        saveBatch(batch);
        return ControlledResult{std::move(result), stoppedAt.has_value()};
    });
}

OrganizationResult applyPlan(const std::filesystem::path& journalURL, const OrganizationPreview& preview,
                             const std::set<std::string>& names, const KeepList& keep,
                             std::optional<std::chrono::seconds> settledFor, const LockWait& wait)
{
    return applyPlan(journalURL, preview, names, keep, settledFor, wait, nullptr).result;
}

ControlledResult applyPlan(const std::filesystem::path& journalURL, const OrganizationPreview& preview,
                           const std::set<std::string>& names, const KeepList& keep,
                           std::optional<std::chrono::seconds> settledFor, const LockWait& wait,
                           WorkControl* control, SameNameMoves* sameName)
{
    std::set<std::string> moving;
    std::vector<OrganizationIssue> kept;
    for (const OrganizationItem& item : preview.items) {
        if ((item.conflict && (sameName == nullptr || !sameName->takes(item))) || !names.contains(item.name))
            continue;
        if (keep.matches(item.name))
            kept.push_back({item.name, "在保留列表中", Problem{ProblemCode::entryKept}});
        else
            moving.insert(item.name);
    }
    ControlledResult controlled = applyPlan(journalURL, preview, moving, settledFor, wait, control, sameName);
    OrganizationResult& result = controlled.result;
    result.issues.insert(result.issues.end(), kept.begin(), kept.end());
    return controlled;
}

ControlledResult applyWithControl(const Organizer& organizer, const OrganizationPreview& preview,
                                  const std::set<std::string>& names, const KeepList& keep,
                                  std::optional<std::chrono::seconds> settledFor, const LockWait& wait,
                                  WorkControl& control)
{
    return applyPlan(organizer.journalURL(), preview, names, keep, settledFor, wait, &control);
}

} // namespace verandel
