#pragma once

#include <verandel/platform/Problem.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace verandel {

// Every failure the program raises: a message in the program's own fixed words
// (for logs and for code that shows it as it is) and the same as a Problem
// record, which the window and the command line word in the user's language.
// Catch this one type; the kinds below it only say where a failure came from.
class ProblemError : public std::runtime_error {
public:
    ProblemError(const std::string& message, Problem problem)
        : std::runtime_error(message), problem_(std::move(problem))
    {
    }

    const Problem& problem() const { return problem_; }

private:
    Problem problem_;
};

// The Problem of any exception: its own for a ProblemError, else one of code
// "unknown", which only the exception's message describes.
inline Problem problemOf(const std::exception& error)
{
    if (const auto* failure = dynamic_cast<const ProblemError*>(&error))
        return failure->problem();
    return {};
}

} // namespace verandel
