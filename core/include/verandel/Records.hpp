#pragma once

#include <verandel/Uuid.hpp>
#include <verandel/platform/Problem.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace verandel {

// Tells whether two observations of a file-system object are the same object,
// even after it was renamed within its file system.
struct FileIdentity {
    int32_t device = 0;
    uint64_t inode = 0;
    int64_t birthSeconds = 0;
    int64_t birthNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// One top-level entry of a scanned folder together with the plan for it.
struct OrganizationItem {
    std::string name;  // one path component, UTF-8
    std::string group; // category, also the name of its category folder
    double modified = 0; // seconds since the Unix epoch
    int64_t bytes = 0;
    bool isDirectory = false;
    bool conflict = false;
    FileIdentity identity;

    const std::string& id() const { return name; }
    bool operator==(const OrganizationItem&) const = default;
};

// Why a scan counted an entry as skipped instead of offering it.
enum class SkipReason {
    notUtf8,         // the name is no UTF-8 text, so the journal cannot record it
    vanished,        // gone between the listing and its status
    otherFileSystem, // a mount point: on another disk
    symbolicLink,
    specialFile,     // a pipe, socket or device node
    folder,          // a folder, while folders are not included
    downloadInProgress, // a partial download, its control file or its placeholder
    desktopLauncher,    // a .desktop file: a link to an application
    kept,               // its name matches the user's keep list
    beingWritten,       // a file some program has open for writing
    beingEdited,        // a file an editor has open: its lock or swap file is beside it
    editorLock,         // an editor's lock file that is not hidden (an office suite's "~$NAME")
    folderInUse,        // a folder with something in use inside it, at any depth
    folderNotChecked,   // a folder too large or too deep to look through, or one that cannot be read
    changedRecently,    // modified, or for a folder anything inside it, within the age a settled scan asks for
    useNotChecked,      // in a sandbox, whether another program uses it (or, for a folder, a file inside it) could not be told
};

// One entry that a scan counted as skipped, with why. The name is the entry's
// bytes as listed, UTF-8 or not.
struct SkippedEntry {
    std::string name;
    SkipReason reason = SkipReason::specialFile;

    bool operator==(const SkippedEntry&) const = default;
};

struct OrganizationPreview {
    std::filesystem::path root; // absolute, normalised, links resolved
    std::vector<OrganizationItem> items;
    int64_t skipped = 0;
    FileIdentity identity;
    // The entries counted in `skipped`, in listing order.
    std::vector<SkippedEntry> skippedEntries;
    // The folder's file system cannot rename without the risk of replacing (NFS,
    // SMB, FUSE file systems without an exclusive rename): nothing in it can move.
    bool unsafeFileSystem = false;

    bool operator==(const OrganizationPreview&) const = default;
};

// One journaled apply run.
struct MoveBatch {
    Uuid id;
    double createdAt = 0; // seconds since the Unix epoch
    std::filesystem::path root;
    FileIdentity identity;
    std::vector<OrganizationItem> items;
    std::optional<int64_t> moved; // absent until the apply has finished its moves
    bool isRestored = false;

    int64_t count() const { return static_cast<int64_t>(items.size()); }
    bool operator==(const MoveBatch&) const = default;
};

// One entry that an apply or restore left unhandled.
struct OrganizationIssue {
    std::string name;
    std::string reason; // the user-visible message of the error that stopped it
    Problem problem{};  // the same, as data

    const std::string& id() const { return name; }
    bool operator==(const OrganizationIssue&) const = default;
};

struct OrganizationResult {
    int64_t moved = 0;
    std::vector<OrganizationIssue> issues;
    // The batch an apply wrote to the journal, to undo it by; absent when it
    // wrote none (nothing selected) and after a restore.
    std::optional<Uuid> batch{};

    bool operator==(const OrganizationResult&) const = default;
};

// Where an entry of a batch is now.
enum class ItemPlace {
    inCategoryFolder, // still where the run moved it
    backInPlace,      // in the folder it came from
    missing,          // neither: moved on, replaced or deleted
};

// One entry of a batch and where it is now.
struct ItemWhereabouts {
    OrganizationItem item;
    ItemPlace place = ItemPlace::missing;

    bool operator==(const ItemWhereabouts&) const = default;
};

// A file in the journal folder that is named like a batch but cannot be read as
// one: cut short, not JSON, JSON of another shape, not a regular file, or not
// readable. It only hides itself; every other batch stays readable.
struct UnreadableJournalFile {
    std::filesystem::path file;
    std::string reason; // the user-visible message of the error that stopped it
    Problem problem{};  // the same, as data

    bool operator==(const UnreadableJournalFile&) const = default;
};

// The journal as far as it reads: every batch that does, newest first, and
// every file that does not, by name.
struct ReadableHistory {
    std::vector<MoveBatch> batches;
    std::vector<UnreadableJournalFile> unreadable;

    bool operator==(const ReadableHistory&) const = default;
};

} // namespace verandel
