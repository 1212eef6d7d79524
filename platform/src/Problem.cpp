/*
 * Turns problem codes and problem steps into fixed lowercase texts through two independent
 * switches that share no state. Both return views of string literals, which live as long as the
 * program, so a caller may keep the view and nothing is allocated or freed. A value that matches
 * no case drops out of the switch to the return after it, so both functions give an answer even
 * for a number cast to the enum. The mapping runs one way only: nothing here turns a text back
 * into a code or a step.
 */
#include <verandel/platform/Problem.hpp>

namespace verandel {

// The text is the enumerator's own words in lowercase, joined by hyphens, with digits left on
// their word: journalNameNotUtf8 gives "journal-name-not-utf8" and keepPatternNotALine gives
// "keep-pattern-not-a-line". A new code needs its own case here, since the text is written out by
// hand and not derived from the enumerator. Without one, the code reads as "unknown".
std::string_view problemCodeName(ProblemCode code)
{
    // There is no default label, so a compiler that warns about switches over enums can point out
    // an enumerator without a case. A default would silence that and let a new code pass
    // unnoticed.
    switch (code) {
    // This shares its text with the fallback after the switch, so the text alone does not tell
    // this code from an unlisted value.
    case ProblemCode::unknown: return "unknown";
    case ProblemCode::systemError: return "system-error";
    case ProblemCode::notRegularFile: return "not-regular-file";
    case ProblemCode::journalBusy: return "journal-busy";
    case ProblemCode::folderChanged: return "folder-changed";
    case ProblemCode::entryChanged: return "entry-changed";
    case ProblemCode::entryMissing: return "entry-missing";
    case ProblemCode::nameTaken: return "name-taken";
    case ProblemCode::invalidName: return "invalid-name";
    case ProblemCode::unsafeFileSystem: return "unsafe-file-system";
    case ProblemCode::entryBeingWritten: return "entry-being-written";
    case ProblemCode::entryKept: return "entry-kept";
    case ProblemCode::entryBeingEdited: return "entry-being-edited";
    case ProblemCode::folderInUse: return "folder-in-use";
    case ProblemCode::folderNotChecked: return "folder-not-checked";
    case ProblemCode::entryChangedRecently: return "entry-changed-recently";
    case ProblemCode::entryUseNotChecked: return "entry-use-not-checked";
    case ProblemCode::entryOnOtherFileSystem: return "entry-on-other-file-system";
    case ProblemCode::entryNotDuplicate: return "entry-not-duplicate";
    case ProblemCode::diskNotConnected: return "disk-not-connected";
    case ProblemCode::journalNameNotUtf8: return "journal-name-not-utf8";
    case ProblemCode::journalInvalidTime: return "journal-invalid-time";
    case ProblemCode::journalNotJson: return "journal-not-json";
    case ProblemCode::journalNumberTooLarge: return "journal-number-too-large";
    case ProblemCode::journalNotObject: return "journal-not-object";
    case ProblemCode::journalWrongType: return "journal-wrong-type";
    case ProblemCode::journalOutOfRange: return "journal-out-of-range";
    case ProblemCode::journalNotInteger: return "journal-not-integer";
    case ProblemCode::journalEmptyField: return "journal-empty-field";
    case ProblemCode::journalMissingField: return "journal-missing-field";
    case ProblemCode::journalInvalidId: return "journal-invalid-id";
    case ProblemCode::journalInvalidRoot: return "journal-invalid-root";
    case ProblemCode::journalDuplicateKey: return "journal-duplicate-key";
    case ProblemCode::journalMovedOutOfRange: return "journal-moved-out-of-range";
    case ProblemCode::journalMovedWithoutItems: return "journal-moved-without-items";
    case ProblemCode::journalNegativeSize: return "journal-negative-size";
    case ProblemCode::journalInvalidNanoseconds: return "journal-invalid-nanoseconds";
    case ProblemCode::journalInvalidName: return "journal-invalid-name";
    case ProblemCode::keepLineNotUtf8: return "keep-line-not-utf8";
    case ProblemCode::keepLineHoldsSlash: return "keep-line-holds-slash";
    case ProblemCode::keepLineUnclosedBracket: return "keep-line-unclosed-bracket";
    case ProblemCode::keepLineTrailingBackslash: return "keep-line-trailing-backslash";
    case ProblemCode::keepPatternNotALine: return "keep-pattern-not-a-line";
    case ProblemCode::keepPatternBlankAtEnd: return "keep-pattern-blank-at-end";
    case ProblemCode::keepPatternComment: return "keep-pattern-comment";
    case ProblemCode::categoryPatternOutside: return "category-pattern-outside";
    case ProblemCode::categoryBadHeading: return "category-bad-heading";
    case ProblemCode::categoryBadName: return "category-bad-name";
    case ProblemCode::categoryDuplicateName: return "category-duplicate-name";
    case ProblemCode::categoryBadPattern: return "category-bad-pattern";
    case ProblemCode::categoryNameTooLong: return "category-name-too-long";
    case ProblemCode::settingsLinkMissing: return "settings-link-missing";
    case ProblemCode::settingsLinkLoop: return "settings-link-loop";
    case ProblemCode::settingsLinkToFolder: return "settings-link-to-folder";
    case ProblemCode::settingsLinkNotFile: return "settings-link-not-file";
    case ProblemCode::settingsNotReadBack: return "settings-not-read-back";
    case ProblemCode::userManagerMissing: return "user-manager-missing";
    case ProblemCode::userManagerFailed: return "user-manager-failed";
    case ProblemCode::unitPathNotWritable: return "unit-path-not-writable";
    case ProblemCode::unitFileForeign: return "unit-file-foreign";
    case ProblemCode::folderNotWatchable: return "folder-not-watchable";
    }
    // Reached only by a value without a case. The return has to stay even when the cases cover the
    // whole enum: running off the end of a function that returns a value is undefined behaviour.
    return "unknown";
}

// Follows the same scheme as problemCodeName, with openFolder giving "open-folder". The text names
// the operation alone; the path and the error number have to come from elsewhere.
std::string_view problemStepName(ProblemStep step)
{
    switch (step) {
    // The absence of a step and an unlisted value give the same text, so a caller cannot tell them
    // apart by it.
    case ProblemStep::none: return "";
    case ProblemStep::openFolder: return "open-folder";
    case ProblemStep::readFolder: return "read-folder";
    case ProblemStep::readFile: return "read-file";
    case ProblemStep::makeCategoryFolder: return "make-category-folder";
    case ProblemStep::moveFile: return "move-file";
    case ProblemStep::openJournal: return "open-journal";
    case ProblemStep::listFolder: return "list-folder";
    case ProblemStep::createTemporaryFile: return "create-temporary-file";
    case ProblemStep::writeFolder: return "write-folder";
    case ProblemStep::writeFile: return "write-file";
    case ProblemStep::setPermissions: return "set-permissions";
    case ProblemStep::saveFile: return "save-file";
    case ProblemStep::createFolder: return "create-folder";
    case ProblemStep::removeFile: return "remove-file";
    }
    // The fallback for a value without a case, kept equal to the text of ProblemStep::none.
    return "";
}

} // namespace verandel
