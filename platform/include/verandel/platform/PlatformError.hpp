#pragma once

#include <verandel/platform/Problem.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace verandel {

// A failure of a platform service (creating, listing, reading or writing a file,
// decoding a journal file). Its message names what failed and why, for the user;
// its problem says the same as data. One made from a message alone has the
// problem code "unknown".
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    PlatformError(const std::string& message, Problem problem)
        : std::runtime_error(message), problem_(std::move(problem))
    {
    }

    const Problem& problem() const { return problem_; }

private:
    Problem problem_;
};

} // namespace verandel
