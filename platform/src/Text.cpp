#include <verandel/platform/Text.hpp>

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace verandel::platform {
namespace {

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string lowercased(std::string_view utf8)
{
    // Most names are ASCII: map them without a round trip through UTF-16.
    if (isAscii(utf8)) {
        std::string lower(utf8);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return lower;
    }
    // QString::toLower maps in the C locale, with the full (special-casing) tables.
    return toQString(utf8).toLower().toStdString();
}

std::string canonicalForm(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8); // ASCII text is its own NFC form
    return toQString(utf8).normalized(QString::NormalizationForm_C).toStdString();
}

bool startsWithWholeCharacters(std::string_view canonicalText, std::string_view canonicalPrefix)
{
    if (!canonicalText.starts_with(canonicalPrefix))
        return false;
    // The prefix must end on a character boundary of the normalised text: a
    // following combining mark would change the last character of the prefix.
    if (canonicalText.size() == canonicalPrefix.size())
        return true;
    if (static_cast<unsigned char>(canonicalText[canonicalPrefix.size()]) < 0x80)
        return true; // no ASCII character is a mark
    const QString rest = toQString(canonicalText.substr(canonicalPrefix.size()));
    return rest.isEmpty() || !rest.at(0).isMark();
}

std::optional<char32_t> nextCharacter(std::string_view utf8, std::size_t& at)
{
    if (at >= utf8.size())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (utf8.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    at += length;
    return code;
}

bool isValidUtf8(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Most names are ASCII: eight bytes at a time while they are.
        if (bytes.size() - at >= 8) {
            uint64_t eight = 0;
            std::memcpy(&eight, bytes.data() + at, sizeof eight);
            if ((eight & 0x8080808080808080ull) == 0) {
                at += 8;
                continue;
            }
        }
        if (!nextCharacter(bytes, at))
            return false;
    }
    return true;
}

} // namespace verandel::platform
