#pragma once

#include <verandel/platform/ProblemError.hpp>

#include <filesystem>
#include <string>

namespace verandel {

// A failure of a platform service (creating, listing, reading or writing a file,
// decoding a journal file). Its message names what failed and why, for the user;
// its problem says the same as data. One made from a message alone has the
// problem code "unknown".
class PlatformError : public ProblemError {
public:
    explicit PlatformError(const std::string& message) : ProblemError(message, Problem{}) {}
    PlatformError(const std::string& message, Problem problem) : ProblemError(message, std::move(problem)) {}

    // A system call of `step` on `path` failed with `errorNumber`: the message
    // is the step's label, the path, "失败：" and the system's text.
    static PlatformError systemError(ProblemStep step, const std::filesystem::path& path, int errorNumber);
};

} // namespace verandel
