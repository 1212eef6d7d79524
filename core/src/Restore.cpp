#include "CategoryFolders.hpp"
#include "Directory.hpp"
#include "Journal.hpp"
#include "LongWorkProgress.hpp"
#include "Recognition.hpp"
#include "Whereabouts.hpp"

#include <verandel/FindEntries.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <algorithm>
#include <set>

namespace verandel {
namespace {

// Moves one recorded entry back, from `inCategory` (its own name, or the one
// it was moved under) to its own name. Returns false when it was already back.
// Restore never makes a category folder.
bool restoreItem(const OrganizationItem& item, std::string_view inCategory, const RemountIdentity* recorded,
                 const Directory& root, CategoryFolders& categories)
{
    const std::optional<RemountIdentity> remount
        = recorded == nullptr ? std::nullopt : std::optional<RemountIdentity>(*recorded);
    const std::optional<EntryStatus> inRoot = root.entryStatus(item.name);
    if (inRoot && isRecordedEntry(root, item.name, *inRoot, item.identity, remount))
        return false;
    const bool nameTaken = inRoot.has_value();

    // The category folder is examined before the taken name is reported: an
    // entry that is gone is a missing item whatever sits in the root.
    const Directory* category = categories.existing(item.group);
    if (category == nullptr)
        throw OrganizerError::missingItem();
    const std::optional<EntryStatus> moved = category->entryStatus(inCategory);
    if (!moved || !isRecordedEntry(*category, inCategory, *moved, item.identity, remount))
        throw OrganizerError::missingItem();
    if (nameTaken)
        throw OrganizerError::destinationExists();
    category->moveEntryAs(inCategory, root, item.name);
    return true;
}

// After a restore that put the last entries back, or every entry but those
// gone from their category folders for good: the batch's category folders that
// are empty now, then the output folder if that is empty too.
// Each is removed through the open folder above it and only while it is the
// folder just opened, never through a link; anything not empty stays, silently.
void removeEmptiedFolders(const Directory& root, const Directory& output, CategoryFolders& categories,
                          const std::set<std::string>& groups)
{
    for (const std::string& group : groups) {
        try {
            if (const Directory* folder = categories.existing(group))
                output.removeEmptyChild(group, folder->identity());
        } catch (const OrganizerError&) {
            // Not a folder, or not readable: not ours to tidy.
        }
    }
    root.removeEmptyChild(Organizer::outputName, output.identity());
}

// Whether nothing of the batch is left to put back: every entry that did not
// come back is gone from its category folder.
bool nothingLeftToPutBack(const OrganizationResult& result)
{
    return std::all_of(result.issues.begin(), result.issues.end(),
                       [](const OrganizationIssue& issue) { return issue.problem.code == ProblemCode::entryMissing; });
}

// Whether every entry of the batch but those in `handled` is back in its old
// place, as the history's whereabouts tell it: put back earlier, or never moved.
bool restBackInPlace(const MoveBatch& batch, const journal::Remounts& remounts, const std::set<std::string>& handled)
{
    PlaceFinder finder(batch.root, batch.identity, remounts);
    return std::all_of(batch.items.begin(), batch.items.end(), [&](const OrganizationItem& item) {
        return handled.contains(item.name) || finder.placeOf(item) == ItemPlace::backInPlace;
    });
}

// The whole batch, or with `only` just the entries it names.
ControlledResult restoreBatch(const std::filesystem::path& journalURL, const Uuid& id, EmptiedFolders emptied,
                              WorkControl* control, const std::set<std::string>* only = nullptr)
{
    return journal::withJournalLock(journalURL, [&] {
        // The file is read by the id asked for and written back to exactly that
        // file: the id inside may differ (a copy put back under another name),
        // and another batch's file must never be touched.
        const std::filesystem::path file = journal::batchFile(journalURL, id);
        // Rewritten with its closing, if the person closed it.
        journal::StoredBatch stored = journal::loadStored(file);
        MoveBatch& batch = stored.batch;
        if (batch.isRestored)
            return ControlledResult{};

        BatchFolder opened = openBatchFolder(batch.root, batch.identity, stored.remounts.folder);
        // Nothing is tried, and nothing closed: the batch waits for its disk.
        if (opened.found == BatchFolder::Found::diskNotConnected)
            throw DiskNotConnected();
        if (opened.found != BatchFolder::Found::same)
            throw OrganizerError::changedFolder();
        const Directory root = std::move(*opened.folder);
        const std::optional<Directory> output = root.openChild(Organizer::outputName);

        OrganizationResult result;
        CategoryFolders categories(output ? &*output : nullptr);
        const auto chosen = [only](const OrganizationItem& item) { return only == nullptr || only->contains(item.name); };
        const std::size_t total = only == nullptr
            ? batch.items.size()
            : static_cast<std::size_t>(std::count_if(batch.items.begin(), batch.items.end(), chosen));
        ProgressTeller teller(control, total);
        std::set<std::string> groups;
        std::set<std::string>::const_iterator lastGroup = groups.end();
        std::size_t done = 0;
        bool stopped = false;
        for (auto item = batch.items.begin(); item != batch.items.end(); ++item) {
            if (!chosen(*item))
                continue;
            // Between two entries, never inside one.
            if (teller.stopRequested()) {
                stopped = true;
                break;
            }
            // Runs of one group are the rule: the set is asked once a run.
            if (emptied == EmptiedFolders::remove && (groups.empty() || *lastGroup != item->group))
                lastGroup = groups.insert(item->group).first;
            try {
                const auto renamed = stored.movedAs.find(item->name);
                if (restoreItem(*item, renamed == stored.movedAs.end() ? std::string_view(item->name) : renamed->second,
                                stored.remounts.entry(item->name), root, categories))
                    ++result.moved;
            } catch (const UnsafeFileSystem& refusal) {
                // Every later move would be refused too: none is tried, and with
                // these issues the batch stays to be undone.
                for (; item != batch.items.end(); ++item) {
                    if (chosen(*item))
                        result.issues.push_back({item->name, refusal.what(), refusal.problem()});
                }
                break;
            } catch (const OrganizerError& error) {
                result.issues.push_back({item->name, error.what(), error.problem()});
            }
            teller.reached(++done);
        }
        teller.finished();
        if (stopped)
            return ControlledResult{std::move(result), true};

        // Some entries put back: restored only once the rest is back too.
        if (result.issues.empty() && (only == nullptr || restBackInPlace(batch, stored.remounts, *only))) {
            batch.isRestored = true;
            journal::saveTo(file, stored);
        }
        // An undo that moved nothing leaves the folders as it found them.
        if (emptied == EmptiedFolders::remove && output && result.moved > 0 && nothingLeftToPutBack(result))
            removeEmptiedFolders(root, *output, categories, groups);
        return ControlledResult{std::move(result), false};
    });
}

} // namespace

OrganizationResult Organizer::restore(const Uuid& id) const
{
    return restore(id, EmptiedFolders::stay);
}

OrganizationResult Organizer::restore(const Uuid& id, EmptiedFolders emptied) const
{
    return restoreBatch(journalURL_, id, emptied, nullptr).result;
}

ControlledResult restoreEntries(const Organizer& organizer, const Uuid& id, const std::set<std::string>& names,
                                EmptiedFolders emptied, WorkControl* control)
{
    return restoreBatch(organizer.journalURL(), id, emptied, control, &names);
}

ControlledResult restoreWithControl(const Organizer& organizer, const Uuid& id, EmptiedFolders emptied,
                                    WorkControl& control)
{
    return restoreBatch(organizer.journalURL(), id, emptied, &control);
}

} // namespace verandel
