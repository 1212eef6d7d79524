/*
 * Decides whether something on disk now is what a batch recorded. Without a RemountIdentity, the
 * FileIdentity alone settles it; with one, the volume has to match first, and then times, size and
 * fingerprint stand in for the inode number. The same tests serve single entries and the batch's
 * own folder, which openBatchFolder opens while telling an absent disk from a replaced or deleted
 * folder.
 */
#include "Recognition.hpp"

#include <verandel/OrganizerError.hpp>
#include <verandel/platform/Volume.hpp>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>

namespace verandel {
namespace {

bool sameBirth(const std::optional<double>& recorded, const std::optional<double>& now)
{
    // A kernel that reports none tells nothing either way.
    return !recorded || !now || sameRemountTime(*recorded, *now);
}

bool onRecordedVolume(const Directory& folder, const RemountIdentity& remount)
{
    // Both halves count: a bare mount point on a disk that keeps inode numbers fails the first,
    // another disk of the recorded sort fails the second.
    return !folder.keepsInodeNumbers() && folder.volume() == remount.volume;
}

} // namespace

// FAT keeps times in steps of two seconds and in local time, so a time read
// under another daylight-saving offset is an hour off.
bool sameRemountTime(double recorded, double now)
{
    constexpr double step = 2.0;
    constexpr double hour = 3600.0;
    const double apart = std::fabs(recorded - now);
    // Recorded 1000 and now 4601 are 3601 apart, 1 away from an hour, so they agree; 1000 and 2800
    // do not. The sign is dropped, so the clock may have shifted either way.
    return apart <= step || std::fabs(apart - hour) <= step;
}

DiskNotConnected::DiskNotConnected()
    : ProblemError("这个文件夹所在的磁盘没有接上。", Problem{ProblemCode::diskNotConnected})
{
}

bool isRecordedEntry(const Directory& folder, std::string_view name, const EntryStatus& status,
                     const FileIdentity& identity, const std::optional<RemountIdentity>& remount)
{
    if (!remount)
        return status.identity == identity;
    if (!onRecordedVolume(folder, *remount))
        return false;
    // An empty fingerprint marks an entry that was not a regular file, so a file replaced by a
    // folder of the same name, or the reverse, is refused here.
    const bool recordedFile = !remount->fingerprint.empty();
    if (recordedFile != (status.type == S_IFREG))
        return false;
    if (!recordedFile) {
        // What is put into a folder changes its size and time, not its birth.
        if (status.birth && remount->birth)
            return sameRemountTime(*remount->birth, *status.birth);
        return status.bytes == remount->bytes && sameRemountTime(remount->modified, status.modified());
    }
    if (status.bytes != remount->bytes || !sameRemountTime(remount->modified, status.modified())
        || !sameBirth(remount->birth, status.birth))
        return false;
    const std::optional<RemountIdentity> now = folder.remountIdentityOf(name, status);
    return now && now->fingerprint == remount->fingerprint;
}

bool holdsRecordedEntry(const Directory& folder, std::string_view name, const FileIdentity& identity,
                        const std::optional<RemountIdentity>& remount)
{
    try {
        const std::optional<EntryStatus> status = folder.entryStatus(name);
        return status && isRecordedEntry(folder, name, *status, identity, remount);
    } catch (const OrganizerError&) {
        // A failure reads as "not held", so a caller that needs the reason must call entryStatus
        // and isRecordedEntry itself, as a restore does.
        return false;
    }
}

bool isRecordedFolder(const Directory& folder, const FileIdentity& identity,
                      const std::optional<RemountIdentity>& remount)
{
    if (!remount)
        return folder.identity() == identity;
    // The volume test goes first, so remountIdentity() is asked only of a folder whose file system
    // does not keep inode numbers.
    return onRecordedVolume(folder, *remount) && sameBirth(remount->birth, folder.remountIdentity()->birth);
}

BatchFolder openBatchFolder(const std::filesystem::path& root, const FileIdentity& identity,
                            const std::optional<RemountIdentity>& remount)
{
    if (!remount) {
        Directory folder = Directory::openPath(root);
        const bool same = folder.identity() == identity;
        return {std::move(folder), same ? BatchFolder::Found::same : BatchFolder::Found::other};
    }
    try {
        Directory folder = Directory::openPath(root);
        if (isRecordedFolder(folder, identity, remount))
            return {std::move(folder), BatchFolder::Found::same};
        // Worked out before the return moves folder away.
        const bool onVolume = onRecordedVolume(folder, *remount);
        return {std::move(folder), onVolume ? BatchFolder::Found::other : BatchFolder::Found::diskNotConnected};
    } catch (const OrganizerError& error) {
        if (error.problem().errorNumber != ENOENT)
            throw;
        // Gone from its disk, or its disk gone: the nearest folder above it says which.
        for (std::filesystem::path above = root.parent_path(); !above.empty(); above = above.parent_path()) {
            std::optional<bool> onVolume;
            try {
                onVolume = onRecordedVolume(Directory::openPath(above), *remount);
            } catch (const OrganizerError& upper) {
                // A bare throw here would pass on the failure of the folder above, not that of
                // root. ENOENT leaves onVolume empty, and the search goes one folder higher.
                if (upper.problem().errorNumber != ENOENT)
                    throw error;
            }
            // For root /media/disk/Photos: if /media/disk opens on the recorded volume, only
            // Photos is gone and the ENOENT goes on to the caller; if only /media opens, on
            // another volume, the disk is not connected.
            if (onVolume && *onVolume)
                throw;
            if (onVolume)
                return {std::nullopt, BatchFolder::Found::diskNotConnected};
            // The parent of a root path is that path itself, so the loop would not end without
            // this.
            if (above == above.root_path())
                break;
        }
        throw;
    }
}

} // namespace verandel
