#pragma once

// Entries whose name is taken in their category folder (the plan's conflicts):
// whether each holds the same content as the entry already there, and two ways
// to move it all the same, neither of which deletes or replaces anything: under
// the next free name beside the other ("report (2).pdf"), or, with the same
// content, aside into the output folder's "重复". Beside the Organizer, whose
// apply leaves every conflict where it is.

#include <verandel/LockWait.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verandel {

// The category folder, inside the output folder, that duplicates are set aside in.
inline constexpr std::string_view duplicatesGroup = "重复";

// How long the comparison of a plan's conflicts may take in all, so that a
// scan of a folder of large videos stays quick; what it did not reach is
// compared at apply.
inline constexpr std::chrono::milliseconds conflictCompareBudget{1500};

// For each conflicting item of `preview` whose comparison finished: true when
// its content is that of the entry of the same name in its category folder
// (files byte for byte, folders as trees: names, kinds, sizes and contents),
// false when it differs. A name that is absent was not compared: the budget
// ran out, something could not be read, or what sits there is a pipe or a
// device. Only reads.
std::map<std::string, bool, std::less<>> compareConflicts(const OrganizationPreview& preview,
                                                          std::chrono::milliseconds budget = conflictCompareBudget);

// What to do with one conflicting entry.
enum class SameNameChoice {
    keepBoth,           // into its category folder under the next free name
    setAside,           // with the same content, into "重复"; else it stays
    setAsideOrKeepBoth, // with the same content, into "重复"; else as keepBoth
};

// The next name of the form "NAME (2).EXT", "NAME (3).EXT", … (the extension
// kept; for a folder, a name without extension or a dot-name such as
// ".bashrc", "NAME (2)") that `taken` does not refuse. A name that already
// ends in " (N)" goes on from N + 1. Names stay within 255 bytes, shortened
// at a character's boundary. Nothing when no number up to 9999 is free.
std::optional<std::string> nextFreeName(std::string_view name, bool isDirectory,
                                        const std::function<bool(std::string_view)>& taken);

// Where a conflicting item would go under each choice, as the folders are now.
struct SameNameTargets {
    std::string keptAs;  // its name beside the other in its category folder
    std::string asideAs; // its name in "重复"

    bool operator==(const SameNameTargets&) const = default;
};

// For each conflicting item of `preview`, the names it would take: a
// forecast for the plan to show, which the apply makes again when it moves.
// Only reads.
std::map<std::string, SameNameTargets, std::less<>> sameNameTargets(const OrganizationPreview& preview);

// One entry moved under a choice: where it went and under what name.
struct SameNameMove {
    std::string name;    // its own name, as in the plan
    std::string group;   // the category folder it went into ("重复" when set aside)
    std::string movedAs; // the name it has there
    bool setAside = false;

    bool operator==(const SameNameMove&) const = default;
};

struct SameNameResult {
    ControlledResult controlled;
    std::vector<SameNameMove> moves; // in the order they moved

    int64_t renamed() const;  // kept beside the other under a new name
    int64_t setAside() const; // into "重复"
};

// applyWithControl, moving besides the selected conflicting items that have a
// choice in `choices`: each is checked as any other entry is; one to be set
// aside is compared again first, and when it is no longer the same (it
// changed since the scan) it is not put among the duplicates. The journal
// records the new name of each renamed entry beside the plan's item (its
// key "movedAs"), before it moves; an undo puts it back under its own name.
SameNameResult applyResolvingNames(const Organizer& organizer, const OrganizationPreview& preview,
                                   const std::set<std::string>& names, const KeepList& keep,
                                   const std::map<std::string, SameNameChoice, std::less<>>& choices,
                                   std::optional<std::chrono::seconds> settledFor, const LockWait& wait,
                                   WorkControl* control = nullptr);

// The names the entries of batch `id` were moved under where not their own,
// by their own names, as its journal file "<ID>.json" has them; none when
// there is no such file. Fails as Organizer::restore does when it cannot be read.
std::map<std::string, std::string, std::less<>> renamedEntries(const Organizer& organizer, const Uuid& id);

// Organizer::whereabouts, looking for each entry of `renamed` under the name
// it was moved to.
std::vector<ItemWhereabouts> whereabouts(const Organizer& organizer, const MoveBatch& batch,
                                         const std::map<std::string, std::string, std::less<>>& renamed);

// Where each entry of batch `id` is now, as its journal file has the batch,
// each renamed entry looked for under its new name: what
// Organizer::whereabouts(journaledBatch(organizer, id)) tells, for a batch
// with renamed entries too.
std::vector<ItemWhereabouts> journaledWhereabouts(const Organizer& organizer, const Uuid& id);

} // namespace verandel
