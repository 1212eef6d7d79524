/*
 * Finds a batch by ID, preferring the first one not restored over an earlier restored one.
 */
#include <verandel/HistoryLookup.hpp>

namespace verandel {

const MoveBatch* findBatch(const std::vector<MoveBatch>& history, const Uuid& id)
{
    const MoveBatch* found = nullptr;
    for (const MoveBatch& batch : history) {
        if (batch.id != id)
            continue;
        if (!batch.isRestored)
            return &batch;
        if (found == nullptr)
            found = &batch;
    }
    // Null when no ID matches; otherwise a pointer into `history`.
    return found;
}

} // namespace verandel
