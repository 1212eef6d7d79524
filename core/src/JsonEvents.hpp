#pragma once

// A strict reader of JSON text that hands its values to a handler as the
// events of nlohmann's SAX parser (start_object, key, string, number_unsigned,
// ...), at several times that parser's speed: undoing a batch reads a journal
// file of many thousands of items, and the parser was most of the undo's own
// work. It reads only what it is sure of. At anything else (a syntax error,
// a byte order mark, a number out of a double's range) it stops and returns
// false, and the caller lets nlohmann's parser read the text again with a
// fresh handler, to say exactly what is wrong where.

#include <verandel/platform/Hex.hpp>
#include <verandel/platform/Text.hpp>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verandel::journal {

namespace jsonEvents {

inline bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    template <typename Handler>
    bool read(Handler& handler)
    {
        // A byte order mark is nlohmann's to judge.
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF)
            return false;
        std::vector<char> open; // '{' or '[' for each container the value is in
        skipSpace();
        for (;;) {
            // A value.
            if (at_ == end_)
                return false;
            switch (*at_) {
            case '{':
                ++at_;
                handler.start_object(std::size_t(-1));
                skipSpace();
                if (at_ != end_ && *at_ == '}') {
                    ++at_;
                    handler.end_object();
                    break;
                }
                open.push_back('{');
                if (!readKey(handler))
                    return false;
                continue;
            case '[':
                ++at_;
                handler.start_array(std::size_t(-1));
                skipSpace();
                if (at_ != end_ && *at_ == ']') {
                    ++at_;
                    handler.end_array();
                    break;
                }
                open.push_back('[');
                continue;
            case '"':
                if (!readString(text_))
                    return false;
                handler.string(text_);
                break;
            case 't':
                if (!readWord("true"))
                    return false;
                handler.boolean(true);
                break;
            case 'f':
                if (!readWord("false"))
                    return false;
                handler.boolean(false);
                break;
            case 'n':
                if (!readWord("null"))
                    return false;
                handler.null();
                break;
            default:
                if (!readNumber(handler))
                    return false;
                break;
            }
            // What follows a value: the end of the text, the next member or
            // element, or the end of its container.
            for (;;) {
                skipSpace();
                if (open.empty())
                    return at_ == end_;
                if (at_ == end_)
                    return false;
                const char c = *at_;
                if (c == ',') {
                    ++at_;
                    skipSpace();
                    if (open.back() == '{' && !readKey(handler))
                        return false;
                    break;
                }
                if (c != (open.back() == '{' ? '}' : ']'))
                    return false;
                ++at_;
                if (open.back() == '{')
                    handler.end_object();
                else
                    handler.end_array();
                open.pop_back();
            }
        }
    }

private:
    void skipSpace()
    {
        while (at_ != end_ && isSpace(*at_))
            ++at_;
    }

    bool readWord(std::string_view word)
    {
        if (std::size_t(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    // A member's name and its colon, the space after it skipped.
    template <typename Handler>
    bool readKey(Handler& handler)
    {
        if (at_ == end_ || *at_ != '"' || !readString(text_))
            return false;
        handler.key(text_);
        skipSpace();
        if (at_ == end_ || *at_ != ':')
            return false;
        ++at_;
        skipSpace();
        return true;
    }

    // A string from its opening quote on; the text is valid UTF-8 or it is not taken.
    bool readString(std::string& out)
    {
        out.clear();
        ++at_;
        const char* run = at_;
        for (;;) {
            if (at_ == end_)
                return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, at_);
                ++at_;
                return platform::isValidUtf8(out);
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                out.append(run, at_);
                ++at_;
                if (!readEscape(out))
                    return false;
                run = at_;
                continue;
            }
            ++at_;
        }
    }

    bool readEscape(std::string& out)
    {
        if (at_ == end_)
            return false;
        const char c = *at_++;
        switch (c) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        int unit = readHex4();
        if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
            return false;
        char32_t code = char32_t(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate stands only with the low one after it.
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u')
                return false;
            at_ += 2;
            const int low = readHex4();
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
        }
        appendUtf8(out, code);
        return true;
    }

    int readHex4()
    {
        if (end_ - at_ < 4)
            return -1;
        int value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = platform::hexValue(*at_++);
            if (digit < 0)
                return -1;
            value = value * 16 + digit;
        }
        return value;
    }

    // A number as nlohmann reads it: a whole number that fits is an
    // int64_t when negative and a uint64_t otherwise; anything else is a
    // double, which must be finite.
    template <typename Handler>
    bool readNumber(Handler& handler)
    {
        const char* start = at_;
        if (at_ != end_ && *at_ == '-')
            ++at_;
        if (at_ == end_ || !isDigit(*at_))
            return false;
        if (*at_ == '0')
            ++at_;
        else
            while (at_ != end_ && isDigit(*at_))
                ++at_;
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (at_ == end_ || !isDigit(*at_))
                return false;
            while (at_ != end_ && isDigit(*at_))
                ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-'))
                ++at_;
            if (at_ == end_ || !isDigit(*at_))
                return false;
            while (at_ != end_ && isDigit(*at_))
                ++at_;
        }
        if (whole) {
            if (*start == '-') {
                int64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) {
                    handler.number_integer(value);
                    return true;
                }
            } else {
                uint64_t value = 0;
                if (std::from_chars(start, at_, value).ec == std::errc()) {
                    handler.number_unsigned(value);
                    return true;
                }
            }
        }
        double value = 0;
        const auto [end, error] = std::from_chars(start, at_, value);
        if (error != std::errc() || end != at_ || !std::isfinite(value))
            return false;
        number_.assign(start, at_);
        handler.number_float(value, number_);
        return true;
    }

    const char* at_;
    const char* end_;
    std::string text_;
    std::string number_;
};

} // namespace jsonEvents

// Hands the events of `text` to `handler`; false when the text is not one
// plain, valid JSON value, and some events may have been handed over by then.
template <typename Handler>
bool readJsonEvents(std::string_view text, Handler& handler)
{
    jsonEvents::Reader reader(text);
    return reader.read(handler);
}

} // namespace verandel::journal
