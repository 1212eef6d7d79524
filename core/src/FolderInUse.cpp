/*
 * Decides whether anything inside a folder is in use by pulling entries from a FolderWalk until
 * one proves it. A use found early therefore counts even where the walk would later have stopped
 * short.
 */
#include "FolderInUse.hpp"

#include "FolderWalk.hpp"
#include "LeaveAlone.hpp"

#include <verandel/platform/ReadLease.hpp>

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace verandel {
namespace {

bool isRegularFile(int folder, const dirent& entry)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_REG;
    struct stat status{};
    return ::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

} // namespace

FolderUse lookInside(const Directory& parent, const std::string& name, const platform::OpenForWriting& writers)
{
    std::optional<FolderWalk> walk = FolderWalk::open(parent, name);
    // Still the errno of the failed open: a folder that is gone or replaced by something else has
    // nothing to look through, while EACCES, for one, leaves the question open.
    if (!walk)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? FolderUse::free : FolderUse::notChecked;
    const bool asksLeases = !writers.seesEveryProcess();
    bool unanswered = false;
    while (const dirent* entry = walk->next()) {
        if (leaveAlone::marksUse(entry->d_name) || writers.contains(walk->device(), entry->d_ino, walk->mountId()))
            return FolderUse::inUse;
        if (asksLeases && isRegularFile(walk->folder(), *entry)) {
            switch (platform::ReadLease::take(walk->folder(), entry->d_name, entry->d_ino).outcome()) {
            case platform::ReadLease::Outcome::held: break;
            case platform::ReadLease::Outcome::beingWritten: return FolderUse::inUse;
            // Noted without ending the loop, as a later entry may still prove use, which outranks
            // a missing answer.
            case platform::ReadLease::Outcome::unknown: unanswered = true; break;
            }
        }
    }
    if (!walk->complete())
        return FolderUse::notChecked;
    return unanswered ? FolderUse::useNotChecked : FolderUse::free;
}

} // namespace verandel
