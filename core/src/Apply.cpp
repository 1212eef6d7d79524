#include "Directory.hpp"
#include "Journal.hpp"
#include "JournalGuard.hpp"

#include <verandel/Organizer.hpp>

#include <chrono>

namespace verandel {
namespace {

double now()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The category folder of `group` inside the output folder, made and opened once
// per call.
const Directory& categoryFolder(const Directory& output, const std::string& group, CategoryCache& cache)
{
    if (const auto cached = cache.find(group); cached != cache.end())
        return cached->second;
    output.makeChild(group);
    std::optional<Directory> folder = output.openChild(group);
    if (!folder)
        throw OrganizerError::changedFolder();
    return cache.emplace(group, std::move(*folder)).first->second;
}

// Moves one entry into its category folder after checking it is still the
// object that was scanned.
void moveItem(const OrganizationItem& item, const Directory& root, const Directory& output, CategoryCache& cache,
              const JournalGuard& journal)
{
    const std::optional<EntryStatus> status = root.entryStatus(item.name);
    if (!status)
        throw OrganizerError::changedItem();
    // A preview made elsewhere may still offer the journal, or the output folder
    // (which cannot go into itself); neither ever moves.
    if (journal.protects(root, item.name, *status) || item.name == Organizer::outputName)
        throw OrganizerError::invalidPath();
    if (status->identity != item.identity)
        throw OrganizerError::changedItem();
    // Only an entry that passed the identity check may cause a category folder.
    const Directory& category = categoryFolder(output, item.group, cache);
    root.moveEntry(item.name, category);
}

} // namespace

OrganizationResult Organizer::apply(const OrganizationPreview& preview, const std::set<std::string>& names) const
{
    std::vector<OrganizationItem> selected;
    for (const OrganizationItem& item : preview.items) {
        if (!item.conflict && names.contains(item.name))
            selected.push_back(item);
    }
    if (selected.empty())
        return {};

    return journal::withJournalLock(journalURL_, [&] {
        const Directory root = Directory::openPath(preview.root);
        if (root.identity() != preview.identity)
            throw OrganizerError::changedFolder();

        MoveBatch batch;
        batch.id = Uuid::random();
        batch.createdAt = now();
        batch.root = preview.root;
        batch.identity = root.identity();
        batch.items = std::move(selected);
        // Written before the first move, so an interrupted run can be undone.
        journal::save(journalURL_, batch);

        root.makeChild(outputName);
        std::optional<Directory> output = root.openChild(outputName);
        if (!output)
            throw OrganizerError::changedFolder();

        const JournalGuard journal = JournalGuard::of(journalURL_);
        OrganizationResult result;
        CategoryCache categories;
        for (const OrganizationItem& item : batch.items) {
            try {
                moveItem(item, root, *output, categories, journal);
                ++result.moved;
            } catch (const OrganizerError& error) {
                result.issues.push_back({item.name, error.what()});
            }
        }

        batch.moved = result.moved;
        journal::save(journalURL_, batch);
        return result;
    });
}

} // namespace verandel
