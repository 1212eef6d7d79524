#pragma once

// The moves of an apply for the conflicting entries the person chose to move
// all the same: where each goes, decided before the batch is written, and the
// move itself, never over anything.

#include "CategoryFolders.hpp"
#include "Directory.hpp"

#include <verandel/SameName.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace verandel {

class SameNameMoves {
public:
    using Choices = std::map<std::string, SameNameChoice, std::less<>>;
    explicit SameNameMoves(const Choices& choices) : choices_(choices) {}

    // Whether a selected item moves under a choice: a conflict that has one.
    bool takes(const OrganizationItem& item) const { return item.conflict && choices_.contains(item.name); }

    // Inside the journal's lock, before the batch is written: compares again
    // each entry to be set aside and finds every chosen entry its name in the
    // folder it goes to (a set-aside one's group becomes "重复"). An entry that
    // stays after all leaves `selected`, with its issue in `stays`.
    void plan(const Directory& root, std::vector<OrganizationItem>& selected, std::vector<OrganizationIssue>& stays);

    // Whether the entry of this name has a plan; one without moves as usual.
    bool planned(const std::string& name) const { return targets_.contains(name); }
    // Moves a planned entry, or tells why it stays: one to set aside that
    // changed since it was compared and is no longer the same. When its name
    // was taken since the plan, the next free one is journaled through
    // `journalAgain` before the move under it. Fails as a move does.
    std::optional<OrganizationIssue> move(const Directory& root, const OrganizationItem& item,
                                          CategoryFolders& categories, const std::function<void()>& journalAgain);

    // The names planned where not the entry's own, by its own name.
    const std::map<std::string, std::string, std::less<>>& movedAs() const { return movedAs_; }
    // What moved, in order.
    const std::vector<SameNameMove>& moves() const { return moves_; }

private:
    struct Target {
        std::string group{};
        std::string name{};
        bool setAside = false;
        std::string fromGroup{}; // the category folder it was compared with
        // A set-aside entry's size and modification as it was compared.
        int64_t bytes = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
    };

    const Choices& choices_;
    std::map<std::string, Target, std::less<>> targets_;
    std::map<std::string, std::string, std::less<>> movedAs_;
    // Per group, the names this run will take there.
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> reserved_;
    std::vector<SameNameMove> moves_;
};

} // namespace verandel
