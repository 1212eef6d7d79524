#include "Journal.hpp"

#include <verandel/BatchProgress.hpp>

namespace verandel {
namespace {

BatchProgress progressOfStored(const Organizer& organizer, const journal::StoredBatch& stored)
{
    // The journal's word for a restored batch: nothing to look up. A run that
    // finished having moved nothing has nothing of its own in a category
    // folder, whatever another run put there under the same identities.
    if (stored.batch.isRestored || stored.batch.moved == 0)
        return BatchProgress{stored.batch.count(), 0, 0, stored.closed};
    return progressOf(organizer.whereabouts(stored.batch), stored.closed);
}

journal::StoredHistory storedHistory(const Organizer& organizer)
{
    return journal::withJournalLock(organizer.journalURL(),
                                    [&] { return journal::loadStoredReadable(organizer.journalURL()); });
}

} // namespace

BatchProgress progressOf(const std::vector<ItemWhereabouts>& places, bool closed)
{
    BatchProgress progress;
    progress.closed = closed;
    for (const ItemWhereabouts& place : places) {
        switch (place.place) {
        case ItemPlace::backInPlace: ++progress.back; break;
        case ItemPlace::inCategoryFolder: ++progress.inCategoryFolder; break;
        case ItemPlace::missing: ++progress.missing; break;
        }
    }
    return progress;
}

TrackedHistory trackedHistory(const Organizer& organizer)
{
    journal::StoredHistory stored = storedHistory(organizer);
    TrackedHistory tracked;
    tracked.history.batches.reserve(stored.batches.size());
    tracked.progress.reserve(stored.batches.size());
    for (journal::StoredBatch& batch : stored.batches) {
        tracked.progress.push_back(progressOfStored(organizer, batch));
        tracked.history.batches.push_back(std::move(batch.batch));
    }
    tracked.history.unreadable = std::move(stored.unreadable);
    return tracked;
}

std::optional<MoveBatch> newestBatchToUndo(const Organizer& organizer)
{
    journal::StoredHistory stored = storedHistory(organizer);
    for (journal::StoredBatch& batch : stored.batches) {
        if (!batch.batch.isRestored && !batch.closed && progressOfStored(organizer, batch).canUndo())
            return std::move(batch.batch);
    }
    return std::nullopt;
}

bool closeBatch(const Organizer& organizer, const Uuid& id)
{
    return journal::withJournalLock(organizer.journalURL(), [&] {
        const std::filesystem::path file = journal::batchFile(organizer.journalURL(), id);
        journal::StoredBatch stored = journal::loadStored(file);
        if (stored.batch.isRestored || stored.closed)
            return false;
        stored.closed = true;
        journal::saveTo(file, stored);
        return true;
    });
}

} // namespace verandel
