#include "Clock.hpp"
#include "CategoryFolders.hpp"
#include "Directory.hpp"
#include "GroupNamer.hpp"
#include "JournalGuard.hpp"
#include "LeaveAlone.hpp"
#include "RecentChange.hpp"
#include "Scan.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/NameOrder.hpp>
#include <verandel/platform/PlatformError.hpp>
#include <verandel/platform/ExclusiveRename.hpp>
#include <verandel/platform/Text.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <future>
#include <limits>
#include <set>

namespace verandel {
namespace {

namespace fs = std::filesystem;

// "." and ".." removed lexically, then every symbolic link resolved. A folder that
// cannot be resolved (missing, say) keeps its lexical form, so that opening it
// fails with its own error.
fs::path normalisedRoot(const fs::path& folder)
{
    std::error_code error;
    fs::path lexical = fs::absolute(folder, error).lexically_normal();
    if (error)
        return folder;
    if (!lexical.has_filename() && lexical != lexical.root_path())
        lexical = lexical.parent_path(); // "/a/b/" names the folder "/a/b"
    fs::path resolved = fs::canonical(lexical, error);
    return error ? lexical : resolved;
}

// The names in the folder's ".hidden" file, one a line, the file managers' way of
// hiding entries. Missing or unreadable: nothing hidden.
std::set<std::string, std::less<>> namesHiddenByFile(const Directory& root)
{
    std::string text;
    try {
        text = platform::readRegularFile(root.descriptor(), ".hidden", ".hidden");
    } catch (const PlatformError&) {
        return {};
    }

    std::set<std::string, std::less<>> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            names.emplace(text, start, end - start);
        start = end + 1;
    }
    return names;
}

std::vector<std::string> visibleNames(const Directory& root, std::vector<std::string> names)
{
    const auto hiddenByFile = namesHiddenByFile(root);
    std::erase_if(names, [&](const std::string& name) { return name.starts_with('.') || hiddenByFile.contains(name); });
    return names;
}

// Whether `name` is already taken in the category folder of `group`.
bool isTaken(CategoryFolders& categories, const std::string& group, const std::string& name)
{
    const Directory* category = categories.existing(group);
    return category != nullptr && category->entryStatus(name).has_value();
}

// The listing in the file manager's name order, as indices into it, worked
// out on a thread of its own while the scan looks at each entry: in a large
// folder the sort keys are most of the scan's work beside the file system's,
// and the scan itself mostly waits on the kernel. `names` must stay as it is
// until the order is taken.
std::future<std::vector<std::size_t>> nameOrderInBackground(const std::vector<std::string>& names)
{
    // One thread: the scan's own goes on beside it.
    return std::async(std::launch::async, [&names] { return platform::nameOrder(names, 1); });
}

// Puts the items, made in listing order from the names at `listed`, into the
// name order `order` of the whole listing, moving each into place cycle by
// cycle: no second vector of items is made, which with a million entries
// would be the largest block of the scan.
void putInNameOrder(std::vector<OrganizationItem>& items, const std::vector<std::uint32_t>& listed,
                    const std::vector<std::size_t>& order)
{
    constexpr std::uint32_t noItem = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::size_t> itemOrder;
    {
        std::vector<std::uint32_t> itemOfName(order.size(), noItem);
        for (std::size_t item = 0; item < listed.size(); ++item)
            itemOfName[listed[item]] = std::uint32_t(item);
        itemOrder.reserve(items.size());
        for (const std::size_t name : order) {
            if (itemOfName[name] != noItem)
                itemOrder.push_back(itemOfName[name]);
        }
    }
    // Position i takes the item now at itemOrder[i]; a position done is marked
    // as holding its own.
    for (std::size_t start = 0; start < itemOrder.size(); ++start) {
        if (itemOrder[start] == start)
            continue;
        OrganizationItem held = std::move(items[start]);
        std::size_t at = start;
        while (itemOrder[at] != start) {
            const std::size_t from = itemOrder[at];
            items[at] = std::move(items[from]);
            itemOrder[at] = at;
            at = from;
        }
        items[at] = std::move(held);
        itemOrder[at] = at;
    }
}

// Why an entry that could be moved is left where it is, if it is: another
// program still needs it there, or the person wants it kept. What lies inside a
// folder is looked at only once the folder would otherwise be offered.
std::optional<SkipReason> leftAlone(const std::string& name, const EntryStatus& status, const leaveAlone::InUse& inUse,
                                    const KeepList& keep, int64_t now)
{
    if (const std::optional<SkipReason> reason = inUse.byName(name))
        return reason;
    if (keep.matches(name))
        return SkipReason::kept;
    if (status.type != S_IFREG)
        return std::nullopt;
    if (leaveAlone::isDesktopLauncher(name))
        return SkipReason::desktopLauncher;
    return inUse.ofFile(name, status, now);
}

} // namespace

OrganizationPreview Organizer::preview(const fs::path& folder, FolderRule rule, bool includeFolders) const
{
    return preview(folder, rule, includeFolders, KeepList{});
}

OrganizationPreview Organizer::preview(const fs::path& folder, FolderRule rule, bool includeFolders,
                                       const KeepList& keep) const
{
    return preview(folder, rule, includeFolders, keep, CustomCategories{});
}

OrganizationPreview Organizer::preview(const fs::path& folder, FolderRule rule, bool includeFolders,
                                       const KeepList& keep, const CustomCategories& custom) const
{
    return scanFolder(journalURL_, folder, rule, includeFolders, keep, custom, std::nullopt);
}

OrganizationPreview scanFolder(const fs::path& journalURL, const fs::path& folder, FolderRule rule, bool includeFolders,
                               const KeepList& keep, const CustomCategories& custom,
                               std::optional<std::chrono::seconds> settledFor)
{
    const fs::path root = normalisedRoot(folder);
    const Directory directory = Directory::openPath(root);
    std::vector<std::string> listing = directory.list();
    const leaveAlone::InUse inUse(directory, listing);
    std::vector<std::string> names = visibleNames(directory, std::move(listing));
    const int64_t now = wholeSecondsSinceEpoch();
    const std::optional<Directory> output = directory.openChild(Organizer::outputName);
    const JournalGuard journal = JournalGuard::of(journalURL);

    CategoryFolders categories(output ? &*output : nullptr);
    GroupNamer groups(rule, custom);
    // Declared after the names, so that an error in the loop waits for the
    // thread reading them before they go.
    std::future<std::vector<std::size_t>> nameOrder = nameOrderInBackground(names);
    std::vector<OrganizationItem> items;
    items.reserve(names.size());
    // The listing index of each item's name: the names move into the items
    // once the order is known.
    std::vector<std::uint32_t> listed;
    listed.reserve(names.size());
    std::vector<SkippedEntry> skipped;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& name = names[index];
        if (name == Organizer::outputName)
            continue;
        // The journal is JSON text; a name that is no UTF-8 cannot be recorded.
        if (!platform::isValidUtf8(name)) {
            skipped.push_back({name, SkipReason::notUtf8});
            continue;
        }
        const std::optional<EntryStatus> status = directory.entryStatus(name);
        if (!status) {
            skipped.push_back({name, SkipReason::vanished});
            continue;
        }
        if (onOtherFileSystem(directory, *status)) {
            skipped.push_back({name, SkipReason::otherFileSystem});
            continue;
        }
        // Like the output folder: not offered and not counted.
        if (journal.protects(directory, name, *status))
            continue;
        const bool isDirectory = status->type == S_IFDIR;
        const bool movableKind = isDirectory || status->type == S_IFREG;
        if (movableKind) {
            if (const std::optional<SkipReason> reason = leftAlone(name, *status, inUse, keep, now)) {
                skipped.push_back({name, *reason});
                continue;
            }
        }
        if (isDirectory && !includeFolders) {
            skipped.push_back({name, SkipReason::folder});
            continue;
        }
        // Links, pipes, sockets and device nodes are never moved.
        if (!isDirectory && status->type != S_IFREG) {
            skipped.push_back({name, status->type == S_IFLNK ? SkipReason::symbolicLink : SkipReason::specialFile});
            continue;
        }
        if (isDirectory) {
            if (const std::optional<SkipReason> reason = inUse.ofFolder(name)) {
                skipped.push_back({name, *reason});
                continue;
            }
        }
        if (settledFor) {
            if (const std::optional<SkipReason> reason = unsettled(directory, name, *status, now - settledFor->count())) {
                skipped.push_back({name, *reason});
                continue;
            }
        }

        // Built in place: with 100,000 entries every copy of an item counts.
        OrganizationItem& item = items.emplace_back();
        item.modified = status->modified();
        item.bytes = status->bytes;
        item.isDirectory = isDirectory;
        item.identity = status->identity;
        item.group = groups.group(name, isDirectory, item.modified);
        item.conflict = isTaken(categories, item.group, name);
        listed.push_back(std::uint32_t(index));
    }

    const std::vector<std::size_t> order = nameOrder.get();
    for (std::size_t item = 0; item < items.size(); ++item)
        items[item].name = std::move(names[listed[item]]);
    names = {};
    putInNameOrder(items, listed, order);
    const auto skippedCount = static_cast<int64_t>(skipped.size());
    OrganizationPreview preview{root, std::move(items), skippedCount, directory.identity(), std::move(skipped)};
    // Said before anything is ticked, rather than found out by the first move.
    preview.unsafeFileSystem = !preview.items.empty() && platform::exclusiveRenameIn(directory.descriptor())
                                                     == platform::ExclusiveRename::refused;
    return preview;
}

} // namespace verandel
