#pragma once

#include <string>
#include <string_view>

namespace verandel::platform {

// Full Unicode lower-case mapping, the same in every locale.
std::string lowercased(std::string_view utf8);
// The NFC form, so canonically equivalent texts compare equal byte for byte.
std::string canonicalForm(std::string_view utf8);
bool canonicallyStartsWith(std::string_view text, std::string_view prefix);
// The same for a text and a prefix already in their canonical (NFC) form.
bool startsWithWholeCharacters(std::string_view canonicalText, std::string_view canonicalPrefix);
bool isValidUtf8(std::string_view bytes);

} // namespace verandel::platform
