/*
 * Recognises the journal by device and inode instead of by path, so another spelling of the same
 * path still matches. The factory records the journal folder and its ancestors once, and the check
 * compares entries with that snapshot. Folders created later are not in it.
 */
#include "JournalGuard.hpp"

#include "Journal.hpp"

#include <sys/stat.h>

#include <algorithm>

namespace verandel {
namespace {

namespace fs = std::filesystem;

std::optional<std::pair<dev_t, uint64_t>> objectAt(const fs::path& path)
{
    struct stat status{};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return std::pair<dev_t, uint64_t>(status.st_dev, status.st_ino);
}

// "write.lock", and every name the history would read as a batch.
bool isJournalFileName(std::string_view name)
{
    return name == journal::lockFileName || journal::isBatchFileName(name);
}

} // namespace

JournalGuard JournalGuard::of(const fs::path& journal)
{
    JournalGuard guard;
    std::error_code error;
    const fs::path lexical = fs::absolute(journal, error).lexically_normal();
    if (error)
        return guard;
    guard.journalFolder_ = objectAt(lexical);

    std::vector<fs::path> chains{lexical};
    // Both chains matter: with /a/link leading to /b/journal, the first walk records /a and the
    // second /b.
    if (fs::path resolved = fs::weakly_canonical(lexical, error); !error)
        chains.push_back(std::move(resolved));
    for (fs::path folder : chains) {
        for (;;) {
            if (const auto object = objectAt(folder); object && !std::ranges::count(guard.holders_, *object))
                guard.holders_.push_back(*object);
            // The root is its own parent, so without this stop the walk would never end.
            if (folder == folder.root_path() || !folder.has_relative_path())
                break;
            folder = folder.parent_path();
        }
    }
    return guard;
}

bool JournalGuard::protects(const Directory& folder, std::string_view name, const EntryStatus& status) const
{
    if (status.type == S_IFDIR && std::ranges::count(holders_, Object(status.rawDevice, status.identity.inode)))
        return true;
    // An empty journalFolder_ equals no object, so then no file name matches here.
    return journalFolder_ == Object(folder.rawDevice(), folder.identity().inode) && isJournalFileName(name);
}

} // namespace verandel
