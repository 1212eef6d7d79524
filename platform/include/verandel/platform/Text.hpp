#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace verandel::platform {

// Full Unicode lower-case mapping, the same in every locale.
std::string lowercased(std::string_view utf8);
// The NFC form, so canonically equivalent texts compare equal byte for byte.
std::string canonicalForm(std::string_view utf8);
// Whether a text and a prefix, both in their canonical (NFC) form, start
// alike on a whole character.
bool startsWithWholeCharacters(std::string_view canonicalText, std::string_view canonicalPrefix);
bool isValidUtf8(std::string_view bytes);
// The character whose UTF-8 sequence starts at `at`, with `at` moved past it;
// nothing, and `at` left, where the bytes there are no well-formed UTF-8
// (overlong, a surrogate, beyond U+10FFFF or cut short).
std::optional<char32_t> nextCharacter(std::string_view utf8, std::size_t& at);

} // namespace verandel::platform
