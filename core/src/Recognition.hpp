#pragma once

// How a recorded entry, and a batch's folder, are recognised on disk: by
// FileIdentity where the file system keeps its inode numbers from one mount to
// the next, and by RemountIdentity where it makes them up at each mount (FAT,
// exFAT). Undo, the history's progress and an entry's whereabouts all ask
// here, so that they can never tell one entry apart differently.

#include "Directory.hpp"

#include <verandel/Records.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <filesystem>
#include <optional>
#include <string_view>

namespace verandel {

// The disk that holds a batch's folder is not plugged in (not mounted): the
// folder's path is gone, or leads to another disk or to the bare mount point.
class DiskNotConnected : public ProblemError {
public:
    DiskNotConnected();
};

// Whether two times of one entry on FAT agree: no further apart than FAT's
// two-second step, or than that around one hour (a daylight-saving shift of
// the local time FAT keeps).
bool sameRemountTime(double recorded, double now);

// Whether `status`, the entry `name` of `folder` as it is now, is the entry
// recorded with `identity` and `remount`. With a RemountIdentity: the same
// volume, name and kind; for a file the same size, modification time and
// content fingerprint; for a folder the same creation time, or where none is
// kept its modification time. Times may differ by FAT's two-second step and by
// a one-hour shift of daylight-saving time. The fingerprint is read last, only
// when everything else agrees.
bool isRecordedEntry(const Directory& folder, std::string_view name, const EntryStatus& status,
                     const FileIdentity& identity, const std::optional<RemountIdentity>& remount);

// Whether `folder` holds the recorded entry under `name`; a name that is
// absent, refused or unreadable holds none.
bool holdsRecordedEntry(const Directory& folder, std::string_view name, const FileIdentity& identity,
                        const std::optional<RemountIdentity>& remount);

// Whether `folder` is the batch's folder recorded with `identity` and `remount`:
// with a RemountIdentity, the same volume and, where kept, creation time.
bool isRecordedFolder(const Directory& folder, const FileIdentity& identity,
                      const std::optional<RemountIdentity>& remount);

// The batch's folder, opened by its path and told by the rule above.
struct BatchFolder {
    enum class Found {
        same,             // the recorded folder
        other,            // another folder is at its path now
        diskNotConnected, // its disk is not plugged in
    };
    std::optional<Directory> folder; // when found at all
    Found found = Found::other;
};
// Fails as Directory::openPath does, but for a batch with a RemountIdentity
// whose disk is not plugged in: the path missing while the nearest folder
// above it lies on another volume, or the path leading to another volume.
BatchFolder openBatchFolder(const std::filesystem::path& root, const FileIdentity& identity,
                            const std::optional<RemountIdentity>& remount);

} // namespace verandel
