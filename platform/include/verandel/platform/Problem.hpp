#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace verandel {

// What went wrong, as a code; the details it needs are in Problem.
// Append new codes at the end of their group: stored and scripted uses go by
// the code's name (problemCodeName), never by its number.
enum class ProblemCode {
    unknown,            // a failure of no known kind; only its message tells
    systemError,        // a system call failed: step, path, errorNumber
    notRegularFile,     // a file was expected and something else is there: step, path
    // The organizer's own refusals.
    journalBusy,        // another copy is writing the journal
    folderChanged,      // the folder is no longer the one scanned
    entryChanged,       // the entry was moved or replaced since the scan
    entryMissing,       // an entry to put back is not in its category folder
    nameTaken,          // the destination already has an entry of that name
    invalidName,        // a name that cannot be used for this step
    unsafeFileSystem,   // the file system cannot move without the risk of replacing
    entryBeingWritten,  // another program has the file open for writing
    entryKept,          // the entry went on the keep list after the scan
    entryBeingEdited,   // an editor's lock or swap file is beside the file
    folderInUse,        // something inside the folder is in use
    folderNotChecked,   // the folder is too large or too deep to look through, or cannot be read
    entryChangedRecently, // modified since a scan of what had settled: it has not settled any more
    entryUseNotChecked, // in a sandbox, whether another program uses the entry could not be told
    entryOnOtherFileSystem, // the entry is the root of a mount: another disk, or a bind mount
    // Writing a batch.
    journalNameNotUtf8, // a name to record is no UTF-8 text
    journalInvalidTime, // a time to record is not a number
    // Reading a batch: path is the batch file, field where it went wrong.
    journalNotJson,       // detail: the byte offset near the fault
    journalNumberTooLarge,
    journalNotObject,     // the content is JSON, but no object
    journalWrongType,     // detail: the kind expected (object, array, string, boolean, number, int32, int64, uint64)
    journalOutOfRange,    // detail: the range expected (int32, int64, uint64)
    journalNotInteger,
    journalEmptyField,
    journalMissingField,
    journalInvalidId,
    journalInvalidRoot,
    journalDuplicateKey,     // field: the key written twice, as "items[3].identity.inode"
    journalMovedOutOfRange,  // "moved" below 0 or above the items listed; detail: how many are listed
    journalMovedWithoutItems, // "moved" above 0 while no item is listed
    journalNegativeSize,     // field: the size below 0
    journalInvalidNanoseconds, // field: a birth time's nanoseconds outside 0 … 999,999,999
    journalInvalidName,      // field: a name or category that is no single folder entry's name
    // A person's settings file read line by line: path is the file, line the line.
    keepLineNotUtf8,          // not UTF-8 text
    keepLineHoldsSlash,       // a name never holds "/": a path was written
    keepLineUnclosedBracket,  // a "[" without its "]"
    keepLineTrailingBackslash, // a "\" with nothing after it to take as it is
    keepPatternNotALine,      // a pattern to add is empty, spans lines or starts with "#"
    keepPatternBlankAtEnd,    // a pattern to add starts or ends with a blank, which a line does not keep
    keepPatternComment,       // a pattern to add holds a "#" after a blank, which starts a comment
    // The person's categories file, read line by line: path is the file, line the line.
    categoryPatternOutside,   // a pattern before any "[NAME]" line
    categoryBadHeading,       // a line starting with "[" that is no "[NAME]"
    categoryBadName,          // a name that cannot be a category folder's; detail: the name
    categoryDuplicateName,    // a second category of the same name; detail: the name
    categoryBadPattern,       // detail: why (not-utf8, holds-slash, unclosed-bracket, trailing-backslash, not-a-line,
                              // blank-at-end, comment)
    categoryNameTooLong,      // a name longer than a folder's name may be; detail: the name
    // A person's settings file as a whole: path is the file.
    settingsLinkMissing,      // a link to nothing; detail: where it leads
    settingsLinkLoop,         // links that lead round in a loop; detail: where the first leads
    settingsLinkToFolder,     // a link to a folder; detail: the folder
    settingsLinkNotFile,      // a link to a pipe, a device or a socket; detail: where it leads
    settingsNotReadBack,      // a change whose lines would not read back as written; detail: the line
    // Tidying on a schedule: the systemd user units and the user manager.
    userManagerMissing,       // no systemd user manager answers on the session bus
    userManagerFailed,        // field: the manager's method; detail: the D-Bus error's name and message
    unitPathNotWritable,      // path: a folder or program a unit file cannot name; detail: why (not-utf8, special-character)
    unitFileForeign,          // path: a unit file of the name wanted that this program did not write for the folder
    // Watching a folder: path is the folder; detail: its network file system (NFS, SMB, …), where
    // inotify sees no change another computer makes.
    folderNotWatchable,
    // Moving an entry, added later: after the rest, so that every other code keeps its number.
    entryNotDuplicate,  // to be set aside as a duplicate, yet its content differs from the entry of its name
    diskNotConnected,   // the disk that holds a batch's folder is not plugged in
};

// The step that failed, for systemError and notRegularFile.
enum class ProblemStep {
    none,
    openFolder,
    readFolder,
    readFile,
    makeCategoryFolder,
    moveFile,
    openJournal,
    listFolder,
    createTemporaryFile,
    writeFolder,
    writeFile,
    setPermissions,
    saveFile,
    createFolder,
    removeFile,
};

inline constexpr ProblemCode lastProblemCode = ProblemCode::unitFileForeign;
inline constexpr ProblemStep lastProblemStep = ProblemStep::removeFile;

// Why a step failed, as data: the window and the command line write it in the
// user's language, and scripts read its code. Fields that do not apply are empty.
struct Problem {
    ProblemCode code = ProblemCode::unknown;
    ProblemStep step = ProblemStep::none;
    std::filesystem::path path{}; // the file or folder it concerns
    int errorNumber = 0;          // errno, for systemError
    std::string field{};          // for a batch file: the field, as "items[3].identity.inode"
    std::string detail{};         // for a batch file: see the code
    int line = 0;                 // for a file read line by line: the line, from 1

    bool operator==(const Problem&) const = default;
};

// Each step in the program's own fixed words, as its messages name it
// ("移动文件失败：…"); the window and the command line word it through text/.
constexpr std::string_view problemStepLabel(ProblemStep step)
{
    switch (step) {
    case ProblemStep::none: return "";
    case ProblemStep::openFolder: return "打开文件夹";
    case ProblemStep::readFolder: return "读取文件夹";
    case ProblemStep::readFile: return "读取文件";
    case ProblemStep::makeCategoryFolder: return "创建分类文件夹";
    case ProblemStep::moveFile: return "移动文件";
    case ProblemStep::openJournal: return "打开整理记录";
    case ProblemStep::listFolder: return "读取文件夹";
    case ProblemStep::createTemporaryFile: return "创建临时文件";
    case ProblemStep::writeFolder: return "写入文件夹";
    case ProblemStep::writeFile: return "写入文件";
    case ProblemStep::setPermissions: return "设置文件权限";
    case ProblemStep::saveFile: return "保存文件";
    case ProblemStep::createFolder: return "创建文件夹";
    case ProblemStep::removeFile: return "删除文件";
    }
    return "";
}

// The stable names of codes and steps ("name-taken", "move-file"): what
// scripts and stored reports rely on.
std::string_view problemCodeName(ProblemCode code);
std::string_view problemStepName(ProblemStep step);

} // namespace verandel
