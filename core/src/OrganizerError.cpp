/*
 * Builds the error that stops an operation or refuses one entry, in two forms: a Chinese sentence
 * for a person and a Problem for code that has to branch. Both derive from the Kind; a system
 * error also draws on a label, which names the step that failed, and an errno. The constructor
 * works both out for the base class and keeps the ingredients, from which message() words the text
 * again.
 */
#include <verandel/OrganizerError.hpp>

#include <cstring>

namespace verandel {
namespace {

ProblemCode codeOf(OrganizerError::Kind kind)
{
    using Kind = OrganizerError::Kind;
    // With no default case, a compiler that checks switches over enums can point out a Kind that
    // has no code yet. A new Kind needs a case in messageOf as well, or its message stays empty.
    switch (kind) {
    case Kind::system: return ProblemCode::systemError;
    case Kind::busy: return ProblemCode::journalBusy;
    case Kind::changedFolder: return ProblemCode::folderChanged;
    case Kind::changedItem: return ProblemCode::entryChanged;
    case Kind::missingItem: return ProblemCode::entryMissing;
    case Kind::destinationExists: return ProblemCode::nameTaken;
    case Kind::invalidPath: return ProblemCode::invalidName;
    case Kind::beingWritten: return ProblemCode::entryBeingWritten;
    case Kind::beingEdited: return ProblemCode::entryBeingEdited;
    case Kind::folderInUse: return ProblemCode::folderInUse;
    case Kind::folderNotChecked: return ProblemCode::folderNotChecked;
    case Kind::changedRecently: return ProblemCode::entryChangedRecently;
    case Kind::useNotChecked: return ProblemCode::entryUseNotChecked;
    case Kind::otherFileSystem: return ProblemCode::entryOnOtherFileSystem;
    }
    return ProblemCode::unknown;
}

ProblemStep stepOf(std::string_view label)
{
    // The label is turned back into its step by comparing it with the label of each step from 0 to
    // lastProblemStep, so the numbering must have no gaps. A label that differs from
    // problemStepLabel in even one character ends as ProblemStep::none.
    for (int step = 0; step <= int(lastProblemStep); ++step) {
        if (!label.empty() && problemStepLabel(ProblemStep(step)) == label)
            return ProblemStep(step);
    }
    return ProblemStep::none;
}

std::string messageOf(OrganizerError::Kind kind, std::string_view label, int errorNumber)
{
    using Kind = OrganizerError::Kind;
    switch (kind) {
    case Kind::system: {
        char buffer[256];
        // The GNU strerror_r returns the text, which may or may not be in buffer.
        const char* text = strerror_r(errorNumber, buffer, sizeof buffer);
        return std::string(label) + "失败：" + text;
    }
    case Kind::busy:
        return "另一个窗口正在写入整理记录，请稍后重试。";
    case Kind::changedFolder:
        return "原文件夹已变化，操作已停止。";
    case Kind::changedItem:
        return "源项目已移动或被替换，请重新扫描。";
    case Kind::missingItem:
        return "分类文件夹里找不到原项目。";
    case Kind::destinationExists:
        return "目标位置已有同名项目。";
    case Kind::invalidPath:
        return "文件名不适用于此操作。";
    case Kind::beingWritten:
        return "正在被其他程序写入";
    case Kind::beingEdited:
        return "正在编辑";
    case Kind::folderInUse:
        return "里面有正在使用的文件";
    case Kind::folderNotChecked:
        return "里面的项目太多或无法读取，无法确认没有正在使用的文件";
    case Kind::changedRecently:
        return "扫描之后又有改动，这次不整理";
    case Kind::useNotChecked:
        return "在沙箱中运行，无法确认没有其他程序在使用";
    case Kind::otherFileSystem:
        return "位于另一个磁盘上";
    }
    return {};
}

} // namespace

// The base class is initialised before the members, so messageOf and stepOf still read the label
// before it is moved into label_. The Problem gets a step and an errno only for Kind::system; for
// other kinds it holds none and 0, while errorNumber_ keeps whatever was passed.
OrganizerError::OrganizerError(Kind kind, std::string label, int errorNumber, std::filesystem::path path)
    : ProblemError(messageOf(kind, label, errorNumber),
                   Problem{codeOf(kind), kind == Kind::system ? stepOf(label) : ProblemStep::none, std::move(path),
                           kind == Kind::system ? errorNumber : 0}),
      kind_(kind), label_(std::move(label)), errorNumber_(errorNumber)
{
}

OrganizerError OrganizerError::system(std::string_view label, int errorNumber)
{
    return OrganizerError(Kind::system, std::string(label), errorNumber);
}

OrganizerError OrganizerError::system(std::string_view label, int errorNumber, const std::filesystem::path& path)
{
    return OrganizerError(Kind::system, std::string(label), errorNumber, path);
}

std::string OrganizerError::message() const
{
    return messageOf(kind_, label_, errorNumber_);
}

} // namespace verandel
