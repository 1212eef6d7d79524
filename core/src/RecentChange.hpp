#pragma once

// Whether an entry has settled: nothing about it has been modified for a while.

#include "Directory.hpp"

#include <verandel/Records.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace verandel {

// Why the entry `name` of `folder`, whose status is `status`, has not settled:
// it was modified after `since` (whole seconds since the Unix epoch), or, for a
// folder, anything inside it at any depth was, or the folder could not be
// looked through in full. Nothing when it has settled.
std::optional<SkipReason> unsettled(const Directory& folder, const std::string& name, const EntryStatus& status,
                                    int64_t since);

} // namespace verandel
