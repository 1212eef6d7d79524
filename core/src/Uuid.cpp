/*
 * Creates, reads and prints 16-byte ids in their hyphenated 36-character form. Reading accepts
 * hyphens exactly where printing puts them, but each side holds its own copy of the positions, so
 * a change to one needs the same change to the other.
 */
#include <verandel/Uuid.hpp>

#include <verandel/platform/Hex.hpp>
#include <verandel/platform/Random.hpp>

namespace verandel {
namespace {

// Lengths of the text so far, hyphens included, at which the next hyphen is due.
constexpr std::size_t groupEnds[] = {8, 13, 18, 23};

} // namespace

Uuid Uuid::random()
{
    std::array<uint8_t, 16> bytes = platform::randomBytes16();
    // Keeps the low four random bits and fixes the high four: 0xAB becomes 0x4B.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        // Reading i + 1 stays in range: with 36 characters and the hyphens skipped, the last pair
        // starts at 34.
        const int high = platform::hexValue(text[i]);
        const int low = platform::hexValue(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[byte++] = static_cast<uint8_t>(high << 4 | low);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::text() const
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    std::size_t nextGroupEnd = 0;
    for (uint8_t byte : bytes_) {
        if (nextGroupEnd < std::size(groupEnds) && text.size() == groupEnds[nextGroupEnd]) {
            text += '-';
            ++nextGroupEnd;
        }
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

} // namespace verandel
