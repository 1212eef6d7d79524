/*
 * Builds the error for an unusable settings file, with a message chosen by which file it is.
 */
#include <verandel/SettingsUnusable.hpp>

namespace verandel {
namespace {

std::string messageFor(SettingsUnusable::File file)
{
    return file == SettingsUnusable::File::keepList ? "保留列表无法使用，没有做任何改动。" : "分类文件无法使用，没有做任何改动。";
}

} // namespace

// The base class copies the first problem before the list is moved into problems_; an empty list
// gives a default Problem.
SettingsUnusable::SettingsUnusable(File file, std::vector<Problem> problems)
    : ProblemError(messageFor(file), problems.empty() ? Problem{} : problems.front()), file_(file),
      problems_(std::move(problems))
{
}

} // namespace verandel
