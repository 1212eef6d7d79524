#pragma once

// The values options take, read from what was typed: a rule, a duration.
// Each throws UsageError naming the option and the value when it is none.

#include <verandel/FolderRule.hpp>

#include <chrono>
#include <string>

namespace verandel::CommandLine {

// --by: "kind", "month" or a rule's title.
FolderRule ruleValue(const std::string& value);
// --older-than: minutes and up ("30m", "2d").
std::chrono::seconds spanValue(const std::string& name, const std::string& value);
// --wait-for-lock: seconds and up ("30s", "5m").
std::chrono::seconds waitValue(const std::string& name, const std::string& value);
// --settle: as a wait, and at most a week.
std::chrono::seconds settleValue(const std::string& name, const std::string& value);

} // namespace verandel::CommandLine
