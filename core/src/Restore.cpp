#include "CategoryFolders.hpp"
#include "Directory.hpp"
#include "Journal.hpp"
#include "LongWorkProgress.hpp"

#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <algorithm>
#include <set>

namespace verandel {
namespace {

// Moves one recorded entry back, from `inCategory` (its own name, or the one
// it was moved under) to its own name. Returns false when it was already back.
// Restore never makes a category folder.
bool restoreItem(const OrganizationItem& item, std::string_view inCategory, const Directory& root,
                 CategoryFolders& categories)
{
    const std::optional<EntryStatus> inRoot = root.entryStatus(item.name);
    if (inRoot && inRoot->identity == item.identity)
        return false;
    const bool nameTaken = inRoot.has_value();

    // The category folder is examined before the taken name is reported: an
    // entry that is gone is a missing item whatever sits in the root.
    const Directory* category = categories.existing(item.group);
    if (category == nullptr)
        throw OrganizerError::missingItem();
    const std::optional<EntryStatus> moved = category->entryStatus(inCategory);
    if (!moved || moved->identity != item.identity)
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
                          const MoveBatch& batch)
{
    std::set<std::string> groups;
    for (const OrganizationItem& item : batch.items)
        groups.insert(item.group);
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

ControlledResult restoreBatch(const std::filesystem::path& journalURL, const Uuid& id, EmptiedFolders emptied,
                              WorkControl* control)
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

        const Directory root = Directory::openPath(batch.root);
        if (root.identity() != batch.identity)
            throw OrganizerError::changedFolder();
        const std::optional<Directory> output = root.openChild(Organizer::outputName);

        OrganizationResult result;
        CategoryFolders categories(output ? &*output : nullptr);
        ProgressTeller teller(control, batch.items.size());
        bool stopped = false;
        for (auto item = batch.items.begin(); item != batch.items.end(); ++item) {
            // Between two entries, never inside one.
            if (teller.stopRequested()) {
                stopped = true;
                break;
            }
            try {
                const auto renamed = stored.movedAs.find(item->name);
                if (restoreItem(*item, renamed == stored.movedAs.end() ? std::string_view(item->name) : renamed->second,
                                root, categories))
                    ++result.moved;
            } catch (const UnsafeFileSystem& refusal) {
                // Every later move would be refused too: none is tried, and with
                // these issues the batch stays to be undone.
                for (; item != batch.items.end(); ++item)
                    result.issues.push_back({item->name, refusal.what(), refusal.problem()});
                break;
            } catch (const OrganizerError& error) {
                result.issues.push_back({item->name, error.what(), error.problem()});
            }
            teller.reached(static_cast<std::size_t>(item - batch.items.begin()) + 1);
        }
        teller.finished();
        if (stopped)
            return ControlledResult{std::move(result), true};

        if (result.issues.empty()) {
            batch.isRestored = true;
            journal::saveTo(file, stored);
        }
        // An undo that moved nothing leaves the folders as it found them.
        if (emptied == EmptiedFolders::remove && output && result.moved > 0 && nothingLeftToPutBack(result))
            removeEmptiedFolders(root, *output, categories, batch);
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

ControlledResult restoreWithControl(const Organizer& organizer, const Uuid& id, EmptiedFolders emptied,
                                    WorkControl& control)
{
    return restoreBatch(organizer.journalURL(), id, emptied, &control);
}

} // namespace verandel
