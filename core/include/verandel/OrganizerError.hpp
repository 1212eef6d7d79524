#pragma once

#include <verandel/platform/PlatformError.hpp>
#include <verandel/platform/Problem.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace verandel {

// The core's own failures, each with one fixed user-visible message and the
// same as data in problem(). A ProblemError like every other failure, so that
// callers catch one type.
class OrganizerError : public ProblemError {
public:
    enum class Kind {
        system,
        busy,
        changedFolder,
        changedItem,
        missingItem,
        destinationExists,
        invalidPath,
        beingWritten, // another program has the file open for writing
        beingEdited,  // an editor's lock or swap file is beside the file
        folderInUse,  // something inside the folder is in use
        folderNotChecked, // the folder could not be looked through in full
        changedRecently,  // modified since a scan of what had settled
        useNotChecked,    // in a sandbox, whether another program uses the entry could not be told
        otherFileSystem,  // the entry is on another file system now: the root of a mount
    };

    // Labels of the system steps that can fail.
    static constexpr std::string_view openFolderLabel = problemStepLabel(ProblemStep::openFolder);
    static constexpr std::string_view readFolderLabel = problemStepLabel(ProblemStep::readFolder);
    static constexpr std::string_view readFileLabel = problemStepLabel(ProblemStep::readFile);
    static constexpr std::string_view makeFolderLabel = problemStepLabel(ProblemStep::makeCategoryFolder);
    static constexpr std::string_view moveFileLabel = problemStepLabel(ProblemStep::moveFile);
    static constexpr std::string_view openJournalLabel = problemStepLabel(ProblemStep::openJournal);

    static OrganizerError system(std::string_view label, int errorNumber);
    // The same, naming the file or folder the step concerned in problem().path;
    // the message stays as above.
    static OrganizerError system(std::string_view label, int errorNumber, const std::filesystem::path& path);
    static OrganizerError busy() { return OrganizerError(Kind::busy); }
    static OrganizerError changedFolder() { return OrganizerError(Kind::changedFolder); }
    static OrganizerError changedItem() { return OrganizerError(Kind::changedItem); }
    static OrganizerError missingItem() { return OrganizerError(Kind::missingItem); }
    static OrganizerError destinationExists() { return OrganizerError(Kind::destinationExists); }
    static OrganizerError invalidPath() { return OrganizerError(Kind::invalidPath); }
    static OrganizerError beingWritten() { return OrganizerError(Kind::beingWritten); }
    static OrganizerError beingEdited() { return OrganizerError(Kind::beingEdited); }
    static OrganizerError folderInUse() { return OrganizerError(Kind::folderInUse); }
    static OrganizerError folderNotChecked() { return OrganizerError(Kind::folderNotChecked); }
    static OrganizerError changedRecently() { return OrganizerError(Kind::changedRecently); }
    static OrganizerError useNotChecked() { return OrganizerError(Kind::useNotChecked); }
    static OrganizerError otherFileSystem() { return OrganizerError(Kind::otherFileSystem); }

    Kind kind() const { return kind_; }
    // Only meaningful for Kind::system.
    const std::string& label() const { return label_; }
    int errorNumber() const { return errorNumber_; }

    // The message, composed anew on every call; what() gives the same.
    std::string message() const;

    bool operator==(const OrganizerError& other) const
    {
        return kind_ == other.kind_ && label_ == other.label_ && errorNumber_ == other.errorNumber_;
    }

private:
    OrganizerError(Kind kind, std::string label = {}, int errorNumber = 0, std::filesystem::path path = {});

    Kind kind_;
    std::string label_;
    int errorNumber_ = 0;
};

} // namespace verandel
