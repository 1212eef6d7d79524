#pragma once

// What a scan leaves alone because another program still needs it where it is.

#include "Directory.hpp"

#include <verandel/platform/OpenForWriting.hpp>

#include <optional>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::leaveAlone {

// The downloads in progress in one folder: a partial file of a common
// downloader (".part", ".crdownload", ".download", ".partial", ".opdownload",
// ".!qB"), aria2's ".aria2" control file or the file it controls, and the
// final-name placeholder a browser keeps beside its partial file.
class Downloads {
public:
    // `listing` is every name in the folder, hidden ones included.
    explicit Downloads(const std::vector<std::string>& listing);

    bool inProgress(std::string_view name) const;

private:
    // The names that a partial or control file is named after.
    std::set<std::string, std::less<>> targets_;
};

// The files open in an editor in one folder, told by the lock or swap file the
// editor keeps beside each: vim and neovim (".NAME.swp", ".swo", … ".swa"),
// Emacs (".#NAME"), LibreOffice (".~lock.NAME#"), Microsoft Office ("~$NAME",
// or the name with its first one or two letters replaced by "~$") and Kate
// (".NAME.kate-swp").
class Editing {
public:
    // `listing` is every name in the folder, hidden ones included.
    explicit Editing(const std::vector<std::string>& listing);

    bool beingEdited(std::string_view name) const;

private:
    std::set<std::string, std::less<>> targets_;     // named in full by their lock or swap file
    std::set<std::string, std::less<>> officeTails_; // what follows "~$" in an Office lock
};

// Whether `name` is an editor's lock or swap file.
bool isEditorLock(std::string_view name);

// Whether an entry of this name inside a folder says that something there is in
// use: a partial download, a downloader's control file, an editor's lock or
// swap file.
bool marksUse(std::string_view name);

// A desktop launcher: the Linux form of a link to an application.
bool isDesktopLauncher(std::string_view name);

// Whether the write check applies: a file being written has its content
// changed, and so its modification time set, with every write; one that has
// not changed for this long is not looked at (a file held open for writing
// and left idle that long is not seen).
constexpr int64_t recentSeconds = 24 * 60 * 60;
bool changedRecently(const EntryStatus& status, int64_t nowSeconds);

// What one scan or apply knows of the entries of one folder that are in use,
// looked up once for the whole folder: the names beside them and the files
// that processes have open for writing.
class InUse {
public:
    // `listing` is every name in `folder`, hidden ones included.
    InUse(const Directory& folder, const std::vector<std::string>& listing);

    // Why the entry `name` must stay by its name alone, whatever its kind: a
    // download in progress, or an editor's lock file.
    std::optional<SkipReason> byName(std::string_view name) const;
    // Why the regular file `name` must stay: open in an editor, or open for
    // writing. Where /proc cannot be read, the write check falls back to asking
    // for a read lease on a file changed recently. In a sandbox, whose /proc
    // shows none of the programs outside, every file is asked for a lease, and
    // one the kernel cannot answer for stays (SkipReason::useNotChecked).
    std::optional<SkipReason> ofFile(const std::string& name, const EntryStatus& status, int64_t nowSeconds) const;
    // Why the sub-folder `name` must stay: something inside it is in use, or it
    // could not be looked through in full.
    std::optional<SkipReason> ofFolder(const std::string& name) const;

    const platform::OpenForWriting& writers() const { return writers_; }
    // The look through /proc cannot see every process: a PID namespace of its own.
    bool sandboxed() const;
    // Whether the write check of this file asks for a read lease.
    bool asksLease(const EntryStatus& status, int64_t nowSeconds) const;

private:
    const Directory& folder_;
    Downloads downloads_;
    Editing editing_;
    platform::OpenForWriting writers_;
};

} // namespace verandel::leaveAlone
