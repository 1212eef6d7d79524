#pragma once

#include <string>
#include <string_view>

namespace verandel::platform {

// Full Unicode lower-case mapping, the same in every locale.
std::string lowercased(std::string_view utf8);
// The NFC form, so canonically equivalent texts compare equal byte for byte.
std::string canonicalForm(std::string_view utf8);
bool canonicallyStartsWith(std::string_view text, std::string_view prefix);
bool isValidUtf8(std::string_view bytes);

} // namespace verandel::platform
