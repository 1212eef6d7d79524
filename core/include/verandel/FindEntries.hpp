#pragma once

// "Where did my file go?": the entries of every journaled batch found by
// their names, each with where it is now, and the undo of only some entries
// of a batch. Beside the Organizer, whose history and restore stay whole-batch.

#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verandel {

// Shell glob patterns as the keep list takes them (*, ?, [...], and \ to take
// the next character as it is), each matched against an entry's whole name
// without regard to case; a pattern takes the name it spells exactly, too.
struct NamePatterns {
    std::vector<std::string> patterns;

    bool matches(std::string_view name) const;
};

// One entry of a batch that a find matched, and where it is now.
struct FoundEntry {
    Uuid batch;
    double createdAt = 0; // the batch's, seconds since the Unix epoch
    std::filesystem::path root; // the folder the batch tidied
    ItemWhereabouts entry;
    // Where the entry is now: in its category folder or back in `root`;
    // empty when it is missing.
    std::filesystem::path path{};

    bool operator==(const FoundEntry&) const = default;
};

struct FoundEntries {
    // Newest batch first, each batch's matches in its order.
    std::vector<FoundEntry> matches;
    // The journal files that could not be read, as Organizer::readableHistory has them.
    std::vector<UnreadableJournalFile> unreadable;
    // A stop was asked before every file was read: the matches are those of the files read.
    bool stopped = false;

    bool operator==(const FoundEntries&) const = default;
};

// Every entry of every batch whose name `patterns` matches. Each batch file
// is read once, under the journal's lock only while its bytes are read, and
// no batch is kept whole: only the matches are, and only they are looked up.
// Where a match is comes from Organizer::whereabouts, by the identity an undo
// checks; a restored batch, or one whose run moved nothing, has every entry
// back, as the history says. `control`, when given, can stop it between two
// files (a search as the person types gives way to the next one); its
// progress counts the files read.
FoundEntries findEntries(const Organizer& organizer, const NamePatterns& patterns, WorkControl* control = nullptr);

// Organizer::restore for only the entries of batch `id` named in `names`:
// the same checks of each entry (its identity, its old name free, the
// exclusive rename), the others left where they are. The batch reads as
// restored once every entry is back; until then it stays to be undone for
// the rest. With EmptiedFolders::remove, the category folders of the entries
// put back that are empty now go, then the output folder if that is empty
// too. `control`, when given, tells and stops it as restoreWithControl does.
ControlledResult restoreEntries(const Organizer& organizer, const Uuid& id, const std::set<std::string>& names,
                                EmptiedFolders emptied, WorkControl* control = nullptr);

} // namespace verandel
