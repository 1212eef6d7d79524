#pragma once

// What the preview table knows of its conflicting rows besides the plan: how
// each compared with the entry of its name, the names it would take, and the
// person's choice for it, if any. A row with a choice can be ticked, and then
// moves as the choice says.

#include <verandel/SameName.hpp>

#include <QString>

#include <map>
#include <optional>
#include <string>

namespace verandel {

class SameNameRows {
public:
    using Choices = std::map<std::string, SameNameChoice, std::less<>>;

    SameNameRows() = default;
    SameNameRows(std::map<std::string, bool, std::less<>> compared,
                 std::map<std::string, SameNameTargets, std::less<>> targets)
        : compared_(std::move(compared))
        , targets_(std::move(targets))
    {
    }

    // How the conflicts of `plan` compare and where each would go, looked up
    // on a worker thread after its scan; nothing where the folder cannot tell.
    static SameNameRows examine(const OrganizationPreview& plan);

    // True or false where it was compared; nothing where not.
    std::optional<bool> sameContent(const std::string& name) const;
    std::optional<SameNameChoice> choice(const std::string& name) const;
    // Sets or clears the choice of a conflicting item; true when it changed.
    bool choose(const OrganizationItem& item, std::optional<SameNameChoice> choice);
    // Set aside is offered for what is not known to differ.
    bool canSetAside(const OrganizationItem& item) const { return item.conflict && sameContent(item.name) != false; }
    const Choices& choices() const { return choices_; }

    // Where a row with a choice goes: "文档/report (2).pdf", "重复/notes.txt";
    // empty without a choice.
    QString destination(const OrganizationItem& item) const;
    // What a screen reader and the tooltip say of a conflicting row: how it
    // compared, and what its choice does.
    QString description(const OrganizationItem& item) const;

private:
    std::map<std::string, bool, std::less<>> compared_;
    std::map<std::string, SameNameTargets, std::less<>> targets_;
    Choices choices_;
};

} // namespace verandel
