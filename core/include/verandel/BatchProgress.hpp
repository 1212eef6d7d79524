#pragma once

// What became of each journaled batch: how many of its entries are back, still
// in their category folders or gone, and whether the person closed it, saying
// that what is left is not to be put back. Beside the Organizer, through which
// it reads the journal and looks for the entries.

#include <verandel/Organizer.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace verandel {

struct BatchProgress {
    int64_t back = 0;             // in the folder they came from (never moved, or put back)
    int64_t inCategoryFolder = 0; // still where the run moved them, whether or not their old name is free
    int64_t missing = 0;          // neither: moved on, replaced or deleted
    bool closed = false;          // the person closed the batch

    // An undo still has something to put back: an entry in its category
    // folder (one whose old name is taken too: the way can be cleared), and the
    // batch is not closed.
    bool canUndo() const { return !closed && inCategoryFolder > 0; }
    // What is left of the batch cannot be put back: nothing is in a category
    // folder and some entries are gone. The person can look for them, or
    // close the batch.
    bool cannotFinish() const { return !closed && inCategoryFolder == 0 && missing > 0; }

    bool operator==(const BatchProgress&) const = default;
};

// The journal as Organizer::readableHistory reads it, with each batch's
// progress beside it.
struct TrackedHistory {
    ReadableHistory history;
    std::vector<BatchProgress> progress; // progress[i] is that of history.batches[i]

    bool operator==(const TrackedHistory&) const = default;
};

// One batch as the history lists it: everything but its entries, which are
// counted and looked up as its file is read, then let go.
struct BatchSummary {
    Uuid id;
    double createdAt = 0; // seconds since the Unix epoch
    std::filesystem::path root;
    FileIdentity identity;
    int64_t count = 0;            // the batch's entries
    std::optional<int64_t> moved; // absent until the apply has finished its moves
    bool isRestored = false;
    BatchProgress progress;       // progress.closed: the person closed the batch

    bool operator==(const BatchSummary&) const = default;
};

// The journal as the history lists it: each batch that reads, newest first,
// and each file that does not, as Organizer::readableHistory has them.
struct HistorySummary {
    std::vector<BatchSummary> batches;
    std::vector<UnreadableJournalFile> unreadable;

    bool operator==(const HistorySummary&) const = default;
};

// The disk that held the batch's folder was not plugged in when its progress
// was taken: no entry could be looked for, so none is counted (every other
// progress of a batch that moved counts each entry once), and nothing can be
// undone until it is.
bool diskNotConnected(const BatchSummary& batch);
bool diskNotConnected(const MoveBatch& batch, const BatchProgress& progress);

// The summary of `batch` with the progress it has.
BatchSummary summaryOf(const MoveBatch& batch, const BatchProgress& progress);

// Every batch file read once, one at a time, each under the journal's lock
// only while its bytes are read; the same batches and progress as
// trackedHistory gives, in its order, holding no batch's entries. A batch
// whose progress needs no entry looked up (undone, one that moved nothing, or
// one whose folder is gone or another one now) is listed from the summary
// kept beside its file, when that summary was made of the file as it is now;
// every other file is read whole, and its summary written for the next time
// (in "<journal>/.summaries", which versions before it never look at).
HistorySummary historySummary(const Organizer& organizer);

// A batch that a quick listing gives as its journal has it (what the run moved
// still in its category folders, the rest back), and the journal file whose
// entries are to be looked up for its progress (fileSummary).
struct LaterLookup {
    std::size_t index = 0; // in the listing's batches
    std::string file;      // the batch file's name in the journal folder

    bool operator==(const LaterLookup&) const = default;
};

struct QuickHistory {
    HistorySummary summary;
    std::vector<LaterLookup> later;

    bool operator==(const QuickHistory&) const = default;
};

// As historySummary, in its order, without looking up any entry: a batch whose
// progress needs its entries looked up is in `later`, for fileSummary.
QuickHistory quickHistorySummary(const Organizer& organizer);

// The batch file `name` of the journal as historySummary lists it, from its
// summary where that suffices; none when the file cannot be read or `name`
// is not a name of that folder's own.
std::optional<BatchSummary> fileSummary(const Organizer& organizer, const std::string& name);

// The batch "<ID>.json" holds as historySummary lists it, from its summary
// where that suffices; none when the file cannot be read.
std::optional<BatchSummary> batchSummary(const Organizer& organizer, const Uuid& id);

// The batch "<ID>.json" holds, entries and all, as an undo of `id` reads it.
// Fails as Organizer::restore does when the file cannot be read.
MoveBatch journaledBatch(const Organizer& organizer, const Uuid& id);

// The progress that `places`, as Organizer::whereabouts gives them, amount to.
BatchProgress progressOf(const std::vector<ItemWhereabouts>& places, bool closed);

// Every readable batch, newest first, with its progress. A restored batch has
// every entry back, as the journal says, and so has one whose run moved
// nothing (its entries were moved by another run, or stayed); each other one is looked up on disk
// (Organizer::whereabouts) once the journal has been read and its lock given
// back.
TrackedHistory trackedHistory(const Organizer& organizer);

// The newest batch an undo still has something to put back for
// (BatchProgress::canUndo), or that waits for its disk to be plugged in (an
// undo of it says so), looked up newest first only as far as needed; none
// when no batch has.
std::optional<MoveBatch> newestBatchToUndo(const Organizer& organizer);

// Closes the batch with this id, as its journal file "<ID>.json" has it, under
// the journal's lock: it stops being offered for undo, and the history says
// what was put back and that the rest stays where it is. A closing adds the key
// "isClosed" to the file, which versions before it ignore. Never moves or
// deletes an entry. True when this call closed it; false when the batch was
// restored or closed already. Fails as Organizer::restore does when the file
// cannot be read or written or the lock is taken.
bool closeBatch(const Organizer& organizer, const Uuid& id);

} // namespace verandel
