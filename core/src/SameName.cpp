/*
 * Handles entries whose name is already taken in their category folder: it compares contents,
 * forecasts the names they would get, and runs the apply that carries out the choices made for
 * them. The two forecasts work from an OrganizationPreview and look at the disk without moving
 * anything. applyResolvingNames hands a SameNameMoves to applyPlan, which does the moving. The
 * remaining functions read the journal to tell under which names a batch's entries went and where
 * they are now, all of them ending in storedWhereabouts.
 */
#include "Apply.hpp"
#include "CategoryFolders.hpp"
#include "ContentCompare.hpp"
#include "Directory.hpp"
#include "Journal.hpp"
#include "SameNameMoves.hpp"
#include "Whereabouts.hpp"

#include <verandel/SameName.hpp>

#include <algorithm>
#include <set>

namespace verandel {

// Maps a conflicting entry's name to whether its content equals that of its namesake in the
// category folder. There are three outcomes: true, false, and no key at all, which means nothing
// could be told, so a caller must not read a missing key as "different".
std::map<std::string, bool, std::less<>> compareConflicts(const OrganizationPreview& preview,
                                                          std::chrono::milliseconds budget)
{
    std::map<std::string, bool, std::less<>> compared;
    // Without a conflict the folder is not even opened, so such a preview cannot fail here.
    if (std::none_of(preview.items.begin(), preview.items.end(), [](const OrganizationItem& item) { return item.conflict; }))
        return compared;
    const Directory root = Directory::openPath(preview.root);
    if (root.identity() != preview.identity)
        return compared; // another folder now: nothing of the plan can be told
    const std::optional<Directory> output = root.openChild(Organizer::outputName);
    if (!output)
        return compared;
    CategoryFolders categories(&*output);
    // One deadline covers the whole loop, not each entry: a large early file can use up the
    // budget, and the conflicts after it then stay out of the result.
    const CompareDeadline deadline = CompareDeadline::after(budget);
    for (const OrganizationItem& item : preview.items) {
        if (!item.conflict)
            continue;
        if (deadline.passed())
            break;
        try {
            // Only the entry that was scanned is compared.
            const std::optional<EntryStatus> status = root.entryStatus(item.name);
            if (!status || status->identity != item.identity)
                continue;
            const Directory* category = categories.existing(item.group);
            if (category == nullptr)
                continue;
            const std::optional<bool> same = sameContent(root.descriptor().get(), item.name,
                                                         category->descriptor().get(), item.name, deadline);
            if (same)
                compared.emplace(item.name, *same);
        } catch (const OrganizerError&) {
            // Not readable: not compared, and said so by its absence.
        }
    }
    return compared;
}

// For each conflict, forecasts two names: the one it would take in its own category folder and the
// one it would take among the duplicates. Nothing is held on disk, so the names can still change
// by the time of the apply.
std::map<std::string, SameNameTargets, std::less<>> sameNameTargets(const OrganizationPreview& preview)
{
    std::map<std::string, SameNameTargets, std::less<>> targets;
    if (std::none_of(preview.items.begin(), preview.items.end(), [](const OrganizationItem& item) { return item.conflict; }))
        return targets;
    const Directory root = Directory::openPath(preview.root);
    const std::optional<Directory> output = root.openChild(Organizer::outputName);
    CategoryFolders categories(output ? &*output : nullptr);
    // What the plan moves under its own names, and what it has given out so far.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> reserved;
    // This pass must finish before any name is given out. If "a.txt" conflicts and a plain item "a
    // (2).txt" goes to the same group, "a.txt" has to be forecast as "a (3).txt", wherever the two
    // stand in the list.
    for (const OrganizationItem& item : preview.items) {
        if (!item.conflict)
            reserved[item.group].insert(item.name);
    }
    const std::string aside(duplicatesGroup);
    const auto freeName = [&](const OrganizationItem& item, const std::string& group) -> std::string {
        const Directory* folder = categories.existing(group);
        std::set<std::string, std::less<>>& taken = reserved[group];
        const auto isTaken = [&](std::string_view name) {
            return taken.contains(name) || (folder != nullptr && folder->entryStatus(name).has_value());
        };
        // The entry's own name is tried first, since nextFreeName only proposes numbered ones. It
        // usually loses in the category folder, where the conflict was seen, but may well be free
        // among the duplicates.
        std::string name = item.name;
        // An empty string stands for no free name, when the numbers run out or the extension
        // leaves no room for one; it is not reserved.
        if (isTaken(name))
            name = nextFreeName(item.name, item.isDirectory, isTaken).value_or(std::string());
        if (!name.empty())
            taken.insert(name);
        return name;
    };
    for (const OrganizationItem& item : preview.items) {
        if (!item.conflict)
            continue;
        try {
            targets.emplace(item.name, SameNameTargets{freeName(item, item.group), freeName(item, aside)});
        } catch (const OrganizerError&) {
            // A folder that cannot be read: no forecast, and the apply will say why.
        }
    }
    return targets;
}

// Counts entries that went to their category folder under another name. One set aside as "b
// (2).txt" is left out here and counted by setAside() alone.
int64_t SameNameResult::renamed() const
{
    return std::count_if(moves.begin(), moves.end(),
                         [](const SameNameMove& move) { return !move.setAside && move.movedAs != move.name; });
}

int64_t SameNameResult::setAside() const
{
    return std::count_if(moves.begin(), moves.end(), [](const SameNameMove& move) { return move.setAside; });
}

SameNameResult applyResolvingNames(const Organizer& organizer, const OrganizationPreview& preview,
                                   const std::set<std::string>& names, const KeepList& keep,
                                   const std::map<std::string, SameNameChoice, std::less<>>& choices,
                                   std::optional<std::chrono::seconds> settledFor, const LockWait& wait,
                                   WorkControl* control)
{
    // Must outlive the applyPlan call, which works through a pointer to it, and it keeps a
    // reference to `choices` rather than a copy. Its moves are complete only once applyPlan has
    // returned.
    SameNameMoves sameName(choices);
    SameNameResult resolved;
    resolved.controlled = applyPlan(organizer.journalURL(), preview, names, keep, settledFor, wait, control, &sameName);
    resolved.moves = sameName.moves();
    return resolved;
}

std::map<std::string, std::string, std::less<>> renamedEntries(const Organizer& organizer, const Uuid& id)
{
    // The check and the load happen under one hold of the lock, so the file found is the file
    // read.
    return journal::withJournalLock(organizer.journalURL(), [&] {
        const std::filesystem::path file = journal::batchFile(organizer.journalURL(), id);
        std::error_code absent;
        // symlink_status does not follow links, so a dangling link counts as present and goes on
        // to loadStored instead of passing for a batch without renames.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, absent)))
            return std::map<std::string, std::string, std::less<>>{};
        return journal::loadStored(file).movedAs;
    });
}

std::vector<ItemWhereabouts> journaledWhereabouts(const Organizer& organizer, const Uuid& id)
{
    // The lock covers only the loading; the entries are looked up after it is released.
    const journal::StoredBatch stored = journal::withJournalLock(
        organizer.journalURL(), [&] { return journal::loadStored(journal::batchFile(organizer.journalURL(), id)); });
    return storedWhereabouts(stored.batch, stored.movedAs, stored.remounts);
}

std::vector<ItemWhereabouts> whereabouts(const Organizer& organizer, const MoveBatch& batch,
                                         const std::map<std::string, std::string, std::less<>>& renamed)
{
    // What tells the batch's entries after a re-mount is kept in its file only.
    return storedWhereabouts(batch, renamed, journal::remountsOf(organizer.journalURL(), batch.id));
}

// Gives one place per batch item, in the batch's order. `renamed` needs to hold only entries that
// moved under another name; an item missing from it is looked for under its own.
std::vector<ItemWhereabouts> storedWhereabouts(const MoveBatch& batch,
                                               const std::map<std::string, std::string, std::less<>>& renamed,
                                               const journal::Remounts& remounts)
{
    std::vector<ItemWhereabouts> places;
    places.reserve(batch.items.size());
    PlaceFinder finder(batch.root, batch.identity, remounts);
    for (const OrganizationItem& item : batch.items) {
        const auto found = renamed.find(item.name);
        const std::string_view inCategory = found == renamed.end() ? std::string_view(item.name) : found->second;
        places.push_back({item, finder.placeOf(item, inCategory)});
    }
    return places;
}

} // namespace verandel
