#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::platform {

// The stable order of `names` in the file manager's name order, as indices into
// `names`: case- and width-insensitive, digit runs compared by value, in the
// user's locale (a real one when the locale is C or POSIX). Sort keys are
// computed once per name, on up to `threads` threads (the cores there are,
// at most four, by default).
std::vector<std::size_t> nameOrder(const std::vector<std::string_view>& names, std::size_t threads = 0);
// The same for names held as strings, without a second list of them.
std::vector<std::size_t> nameOrder(const std::vector<std::string>& names, std::size_t threads = 0);

} // namespace verandel::platform
