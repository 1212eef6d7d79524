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

bool canonicallyStartsWith(std::string_view text, std::string_view prefix)
{
    return startsWithWholeCharacters(canonicalForm(text), canonicalForm(prefix));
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

bool isValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        // Most names are ASCII: eight bytes at a time while they are.
        if (end - p >= 8) {
            uint64_t eight = 0;
            std::memcpy(&eight, p, sizeof eight);
            if ((eight & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        uint32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        const bool overlong = (length == 2 && code < 0x80) || (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

} // namespace verandel::platform
