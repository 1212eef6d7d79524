/*
 * Writes indented JSON to a FILE piece by piece, so that a long list need not be held in memory.
 * Values first pass through beforeValue, which sets the comma, line break and indent from the
 * stack of open levels, or nothing of the kind right after a key. Text collects in a buffer that
 * spill empties once it is large enough, and flush or the destructor writes the rest. Calls have
 * to nest: a key inside an object, then its value, and an end for each begin.
 */
#include "JsonStream.hpp"

#include <verandel/platform/Text.hpp>

#include <QByteArray>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <iterator>

namespace verandel::CommandLine {

namespace {

// The buffer goes to the file once it holds this much.
constexpr std::size_t chunk = 64 * 1024;

// QJsonValue keeps a whole double within ±2^53 as an integer, and prints it so.
constexpr double largestExactWhole = 9007199254740992.0;

constexpr char hexDigits[] = "0123456789abcdef";

// Whether `text` decodes to the same characters in Qt as it reads here: UTF-8
// throughout, and no byte order mark up front, which a decoder may drop.
bool plainUtf8(std::string_view text)
{
    return !text.starts_with("\xEF\xBB\xBF") && platform::isValidUtf8(text);
}

bool needsEscape(char c)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, count as
    // below 0x20 and be escaped in the middle of a UTF-8 character.
    return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
}

} // namespace

JsonStream::JsonStream(FILE* file) : file_(file)
{
    // The extra room takes what is added between two checks of the size, so the buffer seldom has
    // to grow.
    buffer_.reserve(chunk + 4096);
}

JsonStream::~JsonStream()
{
    flush();
}

void JsonStream::beforeValue()
{
    spill();
    // The key has already written the comma and the indent; its value follows on the same line.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    if (!level.empty)
        put(",\n");
    level.empty = false;
    indent(levels_.size());
}

void JsonStream::startMember()
{
    Q_ASSERT(!levels_.empty() && levels_.back().isObject);
    spill();
    Level& level = levels_.back();
    if (!level.empty)
        put(",\n");
    level.empty = false;
    indent(levels_.size());
    // Makes the next beforeValue skip its separator, so exactly one value must follow.
    afterKey_ = true;
}

void JsonStream::key(std::string_view ascii)
{
    startMember();
    put('"');
    for (const char c : ascii)
        needsEscape(c) ? escapedAscii(c) : put(c);
    put("\": ");
}

void JsonStream::key(QStringView key)
{
    startMember();
    quoted(key);
    put(": ");
}

void JsonStream::beginObject()
{
    beforeValue();
    put("{\n");
    levels_.push_back({true});
}

void JsonStream::endObject()
{
    end('}');
}

void JsonStream::beginArray()
{
    beforeValue();
    put("[\n");
    levels_.push_back({false});
}

void JsonStream::endArray()
{
    end(']');
}

void JsonStream::end(char bracket)
{
    // Read before the pop, which destroys the level. An empty array has only the line break of its
    // opening bracket, so a second one here would leave a blank line.
    const bool empty = levels_.back().empty;
    levels_.pop_back();
    if (!empty)
        put('\n');
    indent(levels_.size());
    put(bracket);
    // The document's own end is a line's end too.
    if (levels_.empty())
        put('\n');
    spill();
}

void JsonStream::indent(std::size_t levels)
{
    buffer_.append(4 * levels, ' ');
}

void JsonStream::escapedAscii(char c)
{
    put('\\');
    switch (c) {
    case '"': put('"'); break;
    case '\\': put('\\'); break;
    case '\b': put('b'); break;
    case '\f': put('f'); break;
    case '\n': put('n'); break;
    case '\r': put('r'); break;
    case '\t': put('t'); break;
    default:
        put("u00");
        put(hexDigits[(c >> 4) & 0xF]);
        put(hexDigits[c & 0xF]);
    }
}

void JsonStream::string(QStringView text)
{
    beforeValue();
    quoted(text);
}

void JsonStream::quoted(QStringView text)
{
    put('"');
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p < end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            const char c = static_cast<char>(u);
            needsEscape(c) ? escapedAscii(c) : put(c);
        } else if (u < 0x800) {
            // Two bytes: U+00E9 gives C3 from its upper bits and A9 from its lower six.
            put(static_cast<char>(0xC0 | (u >> 6)));
            put(static_cast<char>(0x80 | (u & 0x3F)));
        } else if (QChar::isHighSurrogate(u) && p < end && QChar::isLowSurrogate(*p)) {
            // The second half is taken here too, so the loop goes on after the pair: D83D DE00 is
            // U+1F600, written as F0 9F 98 80.
            const char32_t code = QChar::surrogateToUcs4(u, *p++);
            put(static_cast<char>(0xF0 | (code >> 18)));
            put(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            put(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (QChar::isSurrogate(u)) {
            // Half a pair is no character: Qt writes it as an escape.
            put("\\u");
            for (const int shift : {12, 8, 4, 0})
                put(hexDigits[(u >> shift) & 0xF]);
        } else {
            put(static_cast<char>(0xE0 | (u >> 12)));
            put(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            put(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    put('"');
}

void JsonStream::utf8(std::string_view text)
{
    if (!plainUtf8(text)) {
        // Decoding puts replacement characters for invalid bytes, so the output stays valid UTF-8.
        string(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return;
    }
    beforeValue();
    put('"');
    // Runs of bytes that need no escape go in whole.
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p < end; ++p) {
        if (!needsEscape(*p))
            continue;
        // Writes what came before the escaped byte; the next run starts after it. For a"b that is
        // a, then \", and b after the loop.
        buffer_.append(run, p);
        escapedAscii(*p);
        run = p + 1;
    }
    buffer_.append(run, end);
    put('"');
}

void JsonStream::number(double value)
{
    // The range is tested before the cast, which would be undefined for a double too large for
    // int64_t. NaN fails the comparisons and ends up as null below.
    if (value >= -largestExactWhole && value <= largestExactWhole && std::trunc(value) == value) {
        integer(static_cast<int64_t>(value));
        return;
    }
    if (!std::isfinite(value)) {
        null();
        return;
    }
    beforeValue();
    // The shortest digits that read back as the same double.
    const QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    buffer_.append(text.constData(), static_cast<std::size_t>(text.size()));
}

void JsonStream::integer(int64_t value)
{
    beforeValue();
    // The longest int64_t takes 20 characters with its sign; to_chars adds no terminator, so the
    // end comes from result.ptr.
    char text[24];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    buffer_.append(text, result.ptr);
}

void JsonStream::boolean(bool value)
{
    beforeValue();
    put(value ? "true" : "false");
}

void JsonStream::null()
{
    beforeValue();
    put("null");
}

void JsonStream::spill()
{
    if (buffer_.size() < chunk)
        return;
    std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
}

void JsonStream::flush()
{
    if (!buffer_.empty())
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
    buffer_.clear();
    // Also empties the C library's own buffer, which spill leaves alone.
    std::fflush(file_);
}

} // namespace verandel::CommandLine
