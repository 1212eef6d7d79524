/*
 * Turns paths and free text into strings a systemd unit file can hold, and reads two of those
 * forms back. The writers go through their input once, byte by byte, so an escape they add is not
 * escaped again. They refuse nothing themselves; folderRefusal and programRefusal are separate
 * checks, where nullopt means the path is acceptable. settingValue and settingFrom are inverses,
 * and commandWords undoes the quoting of commandProgram and commandArgument. For these two readers
 * nullopt means the text cannot be read. description has no way back, since it replaces
 * characters.
 */
#include "UnitText.hpp"

#include <verandel/platform/Hex.hpp>
#include <verandel/platform/Text.hpp>

#include <algorithm>
#include <array>

namespace verandel::UnitText {
namespace {

constexpr std::array<char, 16> hexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

bool isControl(unsigned char byte)
{
    // Bytes from 0x80 up are not controls, so the parts of a multi-byte UTF-8 character pass
    // unescaped through quoted() and settingValue().
    return byte < 0x20 || byte == 0x7f;
}

void appendHex(std::string& out, unsigned char byte)
{
    // The unsigned type keeps both indexes within 0 to 15: 0xe9 gives 14 and 9, so "e9". A signed
    // char could shift to a negative index.
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xf];
}

// The characters "systemd-escape" leaves as they are.
bool keptAsIs(char c)
{
    // "-" is not kept, because escapedPath writes it for "/": "/a-b" becomes "a\x2db" and stays
    // distinct from "/a/b", which becomes "a-b".
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '_' || c == '.';
}

} // namespace

std::optional<std::string> folderRefusal(const std::filesystem::path& folder)
{
    if (!platform::isValidUtf8(folder.native()))
        return "not-utf8";
    return std::nullopt;
}

std::optional<std::string> programRefusal(const std::filesystem::path& program)
{
    if (const auto refusal = folderRefusal(program))
        return refusal;
    const std::string& bytes = program.native();
    if (std::any_of(bytes.begin(), bytes.end(),
                    [](char c) { return isControl(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '\\'; }))
        return "special-character";
    return std::nullopt;
}

std::string escapedPath(const std::filesystem::path& path)
{
    std::string text = path.native();
    // Leading and trailing slashes are dropped; what is left of the root is "-".
    const auto first = text.find_first_not_of('/');
    if (first == std::string::npos)
        return "-";
    // For "/home/a/" first is 1 and the last non-slash is at 6, so substr(1, 6) leaves "home/a".
    text = text.substr(first, text.find_last_not_of('/') - first + 1);
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/') {
            escaped += '-';
        } else if (keptAsIs(c) && !(i == 0 && c == '.')) {
            escaped += c; // a leading "." would make a hidden file of the unit
        } else {
            escaped += "\\x";
            appendHex(escaped, static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

namespace {

enum class Variables : bool { kept, escaped };

std::string quoted(std::string_view text, Variables variables)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': quoted += "\\\""; break;
        case '\\': quoted += "\\\\"; break;
        case '%': quoted += "%%"; break;
        // Doubled in arguments but left alone in the program's path; commandWords makes the same
        // distinction when it reads "$".
        case '$': quoted += variables == Variables::escaped ? "$$" : "$"; break;
        case '\n': quoted += "\\n"; break;
        case '\t': quoted += "\\t"; break;
        case '\r': quoted += "\\r"; break;
        default:
            if (isControl(byte)) {
                quoted += "\\x";
                appendHex(quoted, byte);
            } else {
                quoted += c;
            }
        }
    }
    return quoted + '"';
}

} // namespace

std::string commandArgument(std::string_view text)
{
    return quoted(text, Variables::escaped);
}

std::string commandProgram(std::string_view path)
{
    return quoted(path, Variables::kept);
}

std::string settingValue(std::string_view bytes)
{
    static constexpr std::string_view escapedCharacters = " %\\\"'#;";
    std::string value;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // "%" is itself in the escaped set, which makes the form reversible: "a b%" becomes
        // "a%20b%25", and settingFrom restores it.
        if (isControl(byte) || escapedCharacters.find(c) != std::string_view::npos) {
            value += '%';
            appendHex(value, byte);
        } else {
            value += c;
        }
    }
    return value;
}

std::optional<std::string> settingFrom(std::string_view value)
{
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            bytes += value[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2, so 0 + 2 >= 2 and the value is refused, while
        // "%41" passes.
        if (i + 2 >= value.size())
            return std::nullopt;
        const int high = platform::hexValue(value[i + 1]);
        const int low = platform::hexValue(value[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return bytes;
}

std::string description(std::string_view text)
{
    std::string shown;
    for (const char c : text) {
        if (c == '%')
            shown += "%%";
        else if (c == '\\' || isControl(static_cast<unsigned char>(c)))
            shown += '?';
        else
            shown += c;
    }
    return shown;
}

std::optional<std::vector<std::string>> commandWords(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (true) {
        while (at < line.size() && blank(line[at]))
            ++at;
        if (at == line.size())
            break;
        // True for the first word alone, the program: there a prefix is refused and "$" is an
        // ordinary character. A blank line yields an empty list, not nullopt.
        const bool program = words.empty();
        if (program && std::string_view("-@:+!|").find(line[at]) != std::string_view::npos)
            return std::nullopt;
        std::string word;
        char quote = 0;
        // A blank ends the word only outside quotes, so bare and quoted parts that touch are
        // joined: a"b c"d is the one word "ab cd", and "" is an empty word.
        while (at < line.size() && (quote != 0 || !blank(line[at]))) {
            const char c = line[at++];
            if (quote == 0 && (c == '"' || c == '\'')) {
                quote = c;
            } else if (c == quote) {
                quote = 0;
            } else if (c == '%') {
                if (at == line.size() || line[at] != '%')
                    return std::nullopt;
                word += '%';
                ++at;
            } else if (c == '$' && !program) {
                if (at == line.size() || line[at] != '$')
                    return std::nullopt;
                word += '$';
                ++at;
            } else if (c == '\\') {
                if (at == line.size())
                    return std::nullopt;
                const char escaped = line[at++];
                switch (escaped) {
                case 'n': word += '\n'; break;
                case 't': word += '\t'; break;
                case 'r': word += '\r'; break;
                case '\\': case '"': case '\'': case ' ': word += escaped; break;
                case 'x': {
                    const int high = at < line.size() ? platform::hexValue(line[at]) : -1;
                    const int low = at + 1 < line.size() ? platform::hexValue(line[at + 1]) : -1;
                    if (high < 0 || low < 0)
                        return std::nullopt;
                    word += static_cast<char>(high * 16 + low);
                    at += 2;
                    break;
                }
                default: return std::nullopt;
                }
            } else {
                word += c;
            }
        }
        if (quote != 0)
            return std::nullopt;
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace verandel::UnitText
