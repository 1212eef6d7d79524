#pragma once

// What the arguments of a command must hold together, checked once all were
// read: the operands an action needs, and the options of schedule that only
// one action, or only a watch, takes.

#include "Arguments.hpp"

#include <vector>

namespace verandel::CommandLine {

// `scheduleOptions`: the options given to schedule, in order. Throws UsageError.
void checkParsed(const Options& options, const std::vector<const OptionSpec*>& scheduleOptions);

} // namespace verandel::CommandLine
