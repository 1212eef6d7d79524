#pragma once

#include <optional>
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
// The character whose UTF-8 sequence starts at `at`, with `at` moved past it;
// nothing, and `at` left, where the bytes there are no well-formed UTF-8
// (overlong, a surrogate, beyond U+10FFFF or cut short).
std::optional<char32_t> nextCharacter(std::string_view utf8, std::size_t& at);

} // namespace verandel::platform
