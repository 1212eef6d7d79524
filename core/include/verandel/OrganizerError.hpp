#pragma once

#include <verandel/platform/PlatformError.hpp>
#include <verandel/platform/Problem.hpp>

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace verandel {

// The core's own failures, each with one fixed user-visible message and the
// same as data in problem().
class OrganizerError : public std::exception {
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
    };

    // Labels of the system steps that can fail.
    static constexpr std::string_view openFolderLabel = "打开文件夹";
    static constexpr std::string_view readFolderLabel = "读取文件夹";
    static constexpr std::string_view readFileLabel = "读取文件";
    static constexpr std::string_view makeFolderLabel = "创建分类文件夹";
    static constexpr std::string_view moveFileLabel = "移动文件";
    static constexpr std::string_view openJournalLabel = "打开整理记录";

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

    Kind kind() const { return kind_; }
    // Only meaningful for Kind::system.
    const std::string& label() const { return label_; }
    int errorNumber() const { return errorNumber_; }
    const Problem& problem() const { return problem_; }

    // The message, composed anew on every call.
    std::string message() const;
    // The message, composed on the first call and kept for the error's lifetime.
    const char* what() const noexcept override;

    bool operator==(const OrganizerError& other) const
    {
        return kind_ == other.kind_ && label_ == other.label_ && errorNumber_ == other.errorNumber_;
    }

private:
    explicit OrganizerError(Kind kind);

    Kind kind_;
    std::string label_;
    int errorNumber_ = 0;
    Problem problem_;
    mutable std::string message_;
};

} // namespace verandel
