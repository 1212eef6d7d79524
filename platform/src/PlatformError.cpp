/*
 * Builds the exception for a failed system call: a readable sentence for people, and a Problem
 * holding the same step, path and error number.
 */
#include <verandel/platform/PlatformError.hpp>

#include <cstring>

namespace verandel {

PlatformError PlatformError::systemError(ProblemStep step, const std::filesystem::path& path, int errorNumber)
{
    std::string message(problemStepLabel(step));
    message += "“";
    message += path.string();
    message += "”失败：";
    message += std::strerror(errorNumber);
    return PlatformError(message, Problem{ProblemCode::systemError, step, path, errorNumber});
}

} // namespace verandel
