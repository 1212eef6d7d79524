#pragma once

#include <verandel/Records.hpp>
#include <verandel/RemountIdentity.hpp>
#include <verandel/platform/FileDescriptor.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <sys/types.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verandel {

// The status of one entry, read without following a symbolic link.
struct EntryStatus {
    mode_t type = 0;        // st_mode & S_IFMT
    dev_t rawDevice = 0;    // the kernel's device number, to spot other file systems
    uint64_t mountId = 0;   // the mount it was found through (0 where the kernel does not say)
    bool mountRoot = false; // the root of a mount: another file system, or a bind mount of this one
    int64_t bytes = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    FileIdentity identity;
    std::optional<double> birth{}; // the creation time, where the file system reports one

    double modified() const { return double(modifiedSeconds) + double(modifiedNanoseconds) / 1e9; }
};

// The file system refused the exclusive rename itself (NFS, SMB and many FUSE
// file systems cannot rename "unless the name exists"). Nothing moved, and every
// later move in that folder would be refused the same way, so a run stops here.
// The message is the reason shown for each entry the run leaves where it was.
class UnsafeFileSystem : public ProblemError {
public:
    UnsafeFileSystem();
};

// Owns one open directory descriptor and the identity of its folder. Every
// file-system step of the organizer goes through such a handle, never through a
// path again, so a folder swapped for another or for a link cannot redirect it.
// Move-only, like the descriptor it owns.
class Directory {
public:
    // Refuses, with OrganizerError::invalidPath, the empty name, ".", "..", a
    // name with "/" and a name with a zero byte.
    static void validate(std::string_view name);

    // Opens a folder by absolute path; a symbolic link as the last component is
    // refused. Every failure is OrganizerError::system("打开文件夹"/"读取文件夹").
    static Directory openPath(const std::filesystem::path& path);

    // Opens a sub-folder; absent when the name does not exist.
    std::optional<Directory> openChild(std::string_view name) const;
    // Creates a sub-folder with mode 0755; an existing name of any kind is success.
    // True when this call made the folder.
    bool makeChild(std::string_view name) const;
    // Removes the sub-folder `name` when it is still the folder `identity` and
    // empty; anything else there is left alone, and a refusal is not an error.
    void removeEmptyChild(std::string_view name, const FileIdentity& identity) const;
    // The entry's status; absent when the name does not exist.
    std::optional<EntryStatus> entryStatus(std::string_view name) const;
    // Moves entry `name` into `target` under the same name, never replacing.
    // Throws UnsafeFileSystem when the file system cannot promise that.
    void moveEntry(std::string_view name, const Directory& target) const;
    // The same, under `targetName` in `target`.
    void moveEntryAs(std::string_view name, const Directory& target, std::string_view targetName) const;

    // The names in this very folder (not the folder now at its path), "." and
    // ".." left out. Failure is a PlatformError.
    std::vector<std::string> list() const;

    const platform::FileDescriptor& descriptor() const { return folder_; }
    const FileIdentity& identity() const { return identity_; }
    // Whether this folder's file system keeps its inode numbers from one mount
    // to the next; where it does not, an entry is told by its RemountIdentity.
    bool keepsInodeNumbers() const { return keepsInodeNumbers_; }
    // The serial or UUID of the volume this folder lies on; empty when none can
    // be read. Asked once, the first time.
    const std::string& volume() const;
    // What identifies the entry `name`, whose status is `status`, after a
    // re-mount: absent where the file system keeps inode numbers, and for a
    // file whose content cannot be read.
    std::optional<RemountIdentity> remountIdentityOf(std::string_view name, const EntryStatus& status) const;
    // The same of this folder itself.
    std::optional<RemountIdentity> remountIdentity() const;
    dev_t rawDevice() const { return rawDevice_; }
    uint64_t mountId() const { return mountId_; }

private:
    // Takes a descriptor just returned by open/openat; empty when that call
    // failed, with `openError` its errno. `path` only names the folder in errors.
    Directory(platform::FileDescriptor folder, int openError, std::filesystem::path path);

    platform::FileDescriptor folder_;
    std::filesystem::path path_;
    dev_t rawDevice_ = 0;
    uint64_t mountId_ = 0;
    FileIdentity identity_;
    bool keepsInodeNumbers_ = true;
    std::optional<double> birth_;
    int64_t bytes_ = 0;
    double modified_ = 0;
    mutable std::optional<std::string> volume_;
};

// Whether an entry of `folder` lies on another file system than the folder: a
// mount point, which a rename cannot take, be it another disk or a bind mount
// of this one.
bool onOtherFileSystem(const Directory& folder, const EntryStatus& entry);

} // namespace verandel
