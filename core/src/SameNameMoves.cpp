#include "SameNameMoves.hpp"

#include "Apply.hpp"
#include "ContentCompare.hpp"
#include "Journal.hpp"

#include <verandel/Organizer.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>

namespace verandel {
namespace {

// What an issue says of an entry to set aside that does not hold the same
// content (any more) as the entry of its name in its category folder.
OrganizationIssue notDuplicate(const std::string& name)
{
    return {name, "与分类文件夹中的同名项目内容不同，没有放进重复", Problem{ProblemCode::entryNotDuplicate}};
}

constexpr std::size_t longestName = 255;
constexpr int lastNumber = 9999;

// `text` cut to at most `bytes`, never inside a UTF-8 character.
std::string_view cutAtCharacter(std::string_view text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Where a file's extension begins: the last dot that neither starts the name
// (".bashrc" has none) nor ends it; "archive.tar.gz" keeps ".tar.gz".
std::size_t extensionStart(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size())
        return name.size();
    const std::string_view before = name.substr(0, dot);
    if (before.size() > 4 && before.ends_with(".tar"))
        return dot - 4;
    return dot;
}

} // namespace

std::optional<std::string> nextFreeName(std::string_view name, bool isDirectory,
                                        const std::function<bool(std::string_view)>& taken)
{
    const std::size_t split = isDirectory ? name.size() : extensionStart(name);
    std::string_view stem = name.substr(0, split);
    const std::string_view extension = name.substr(split);
    int first = 2;
    // "report (2)" goes on as "report (3)", not "report (2) (2)".
    if (stem.size() > 4 && stem.back() == ')') {
        const std::size_t open = stem.rfind(" (");
        if (open != std::string_view::npos && open > 0) {
            const std::string_view digits = stem.substr(open + 2, stem.size() - open - 3);
            int number = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (error == std::errc{} && end == digits.data() + digits.size() && !digits.empty() && digits[0] != '0'
                && number >= 1 && number < lastNumber) {
                stem = stem.substr(0, open);
                first = number + 1;
            }
        }
    }
    for (int number = first; number <= lastNumber; ++number) {
        const std::string suffix = " (" + std::to_string(number) + ")";
        const std::size_t room = longestName - std::min(longestName, suffix.size() + extension.size());
        std::string candidate(cutAtCharacter(stem, room));
        if (candidate.empty())
            return std::nullopt; // an extension too long to keep beside any number
        candidate += suffix;
        candidate += extension;
        if (!taken(candidate))
            return candidate;
    }
    return std::nullopt;
}

void SameNameMoves::plan(const Directory& root, std::vector<OrganizationItem>& selected,
                         std::vector<OrganizationIssue>& stays)
{
    if (choices_.empty())
        return;
    // Every entry that moves as usual takes its own name in its group's folder.
    for (const OrganizationItem& item : selected) {
        if (!takes(item))
            reserved_[item.group].insert(item.name);
    }
    const std::optional<Directory> output = root.openChild(Organizer::outputName);
    CategoryFolders categories(output ? &*output : nullptr);

    std::vector<OrganizationItem> kept;
    kept.reserve(selected.size());
    for (OrganizationItem& item : selected) {
        if (!takes(item)) {
            kept.push_back(std::move(item));
            continue;
        }
        try {
            const SameNameChoice choice = choices_.find(item.name)->second;
            Target target{item.group, item.name};
            if (choice != SameNameChoice::keepBoth) {
                // Compared to the end, whatever the scan reached: only the same
                // content is ever put among the duplicates.
                const Directory* category = categories.existing(item.group);
                const std::optional<EntryStatus> status = root.entryStatus(item.name);
                const bool same = category != nullptr && status
                    && sameContent(root.descriptor().get(), item.name, category->descriptor().get(), item.name,
                                   CompareDeadline::unbounded())
                           == true;
                if (same) {
                    target = {std::string(duplicatesGroup), item.name, true, item.group, status->bytes,
                              status->modifiedSeconds, status->modifiedNanoseconds};
                } else if (choice == SameNameChoice::setAside) {
                    stays.push_back(notDuplicate(item.name));
                    continue;
                }
            }
            const Directory* folder = categories.existing(target.group);
            std::set<std::string, std::less<>>& reserved = reserved_[target.group];
            const auto taken = [&](std::string_view name) {
                return reserved.contains(name) || (folder != nullptr && folder->entryStatus(name).has_value());
            };
            if (taken(target.name)) {
                const std::optional<std::string> free = nextFreeName(item.name, item.isDirectory, taken);
                if (!free)
                    throw OrganizerError::destinationExists();
                target.name = *free;
            }
            reserved.insert(target.name);
            if (target.name != item.name)
                movedAs_[item.name] = target.name;
            item.group = target.group;
            targets_.emplace(item.name, std::move(target));
            kept.push_back(std::move(item));
        } catch (const OrganizerError& error) {
            stays.push_back({item.name, error.what(), error.problem()});
        }
    }
    selected = std::move(kept);
}

std::optional<OrganizationIssue> SameNameMoves::move(const Directory& root, const OrganizationItem& item,
                                                     CategoryFolders& categories,
                                                     const std::function<void()>& journalAgain)
{
    Target& target = targets_.find(item.name)->second;
    if (target.setAside) {
        // Changed since it was compared: compared once more, so that what
        // became different is never set aside. A folder's own times do not
        // tell a change inside it, so a folder is always compared again.
        const std::optional<EntryStatus> status = root.entryStatus(item.name);
        const bool unchanged = status && !item.isDirectory && status->bytes == target.bytes
            && status->modifiedSeconds == target.modifiedSeconds
            && status->modifiedNanoseconds == target.modifiedNanoseconds;
        if (!unchanged) {
            const Directory* category = categories.existing(target.fromGroup);
            if (category == nullptr
                || sameContent(root.descriptor().get(), item.name, category->descriptor().get(), item.name,
                               CompareDeadline::unbounded())
                       != true)
                return notDuplicate(item.name);
        }
    }
    const Directory& folder = categories.made(target.group);
    for (;;) {
        try {
            root.moveEntryAs(item.name, folder, target.name);
            break;
        } catch (const OrganizerError& error) {
            if (error.kind() != OrganizerError::Kind::destinationExists)
                throw;
            // Taken since the plan: the next free name, journaled before the move.
            std::set<std::string, std::less<>>& reserved = reserved_[target.group];
            const std::optional<std::string> free = nextFreeName(item.name, item.isDirectory, [&](std::string_view name) {
                return reserved.contains(name) || folder.entryStatus(name).has_value();
            });
            if (!free)
                throw;
            target.name = *free;
            reserved.insert(target.name);
            movedAs_[item.name] = target.name;
            journalAgain();
        }
    }
    moves_.push_back({item.name, target.group, target.name, target.setAside});
    return std::nullopt;
}

} // namespace verandel
