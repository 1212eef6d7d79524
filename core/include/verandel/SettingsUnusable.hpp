#pragma once

// A person's settings file (the keep list, the categories) that cannot be
// used: every problem it has, so that each can be named with its line. A run
// that meets one does nothing, so that nothing meant to stay is moved.

#include <verandel/platform/Problem.hpp>
#include <verandel/platform/ProblemError.hpp>

#include <vector>

namespace verandel {

class SettingsUnusable : public ProblemError {
public:
    enum class File { keepList, categories };

    // problem() is the first of `problems`.
    SettingsUnusable(File file, std::vector<Problem> problems);

    File file() const { return file_; }
    const std::vector<Problem>& problems() const { return problems_; }

private:
    File file_;
    std::vector<Problem> problems_;
};

} // namespace verandel
