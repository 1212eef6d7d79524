#pragma once

// Finding a batch in the journal's history by its id.

#include <verandel/Records.hpp>

#include <vector>

namespace verandel {

// The batch with this id, or null. Two journal files may carry one id (a copy
// left beside the original); the one that can still be undone counts, then the
// first (newest) one.
const MoveBatch* findBatch(const std::vector<MoveBatch>& history, const Uuid& id);

} // namespace verandel
