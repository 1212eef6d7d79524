#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::platform {

// The file manager's name order: case- and width-insensitive, digit runs compared
// by value, in the user's locale (a real one when the locale is C or POSIX).
// Returns negative, zero or positive.
int compareNames(std::string_view a, std::string_view b);

// The stable order of `names` under compareNames, as indices into `names`.
// Sort keys are computed once per name.
std::vector<std::size_t> nameOrder(const std::vector<std::string_view>& names);

} // namespace verandel::platform
