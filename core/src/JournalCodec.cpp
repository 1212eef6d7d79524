// The JSON text of one journal file.

#include "FileUrl.hpp"
#include "Journal.hpp"
#include "JournalKeys.hpp"

#include <verandel/platform/PlatformError.hpp>
#include <verandel/platform/Text.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace verandel::journal {
namespace {

// ---- Writing ----

// Appends JSON text directly: a journal of many thousands of items is written
// twice per apply, and building a document first would cost more than the moves.
class JsonWriter {
public:
    // The size is only a guess that saves regrowing; text longer than it still fits, as the string
    // grows.
    explicit JsonWriter(std::size_t expectedSize) { text_.reserve(expectedSize); }

    // Moves the text out rather than copying it, so it has to be the last call on a writer.
    std::string take() { return std::move(text_); }

    // Nothing is escaped or checked here, and the writer tracks no nesting: callers place every
    // brace and comma themselves.
    void raw(std::string_view token) { text_ += token; }
    // A key is one of the journal's own, plain ASCII.
    void key(std::string_view name)
    {
        text_ += '"';
        text_ += name;
        text_ += "\":";
    }

    void string(std::string_view value)
    {
        if (!platform::isValidUtf8(value)) {
            // The scan never records such a name; JSON text cannot hold it.
            throw PlatformError("整理记录无法写成 JSON：其中的名称不是有效的 UTF-8 文本。",
                                Problem{ProblemCode::journalNameNotUtf8});
        }
        static constexpr char digits[] = "0123456789abcdef";
        text_ += '"';
        // Runs of characters that need no escape are appended whole.
        std::size_t run = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Where char is signed, a UTF-8 byte above 0x7F would be negative, compare as below
            // 0x20 and be escaped as a control character.
            const auto byte = static_cast<unsigned char>(value[i]);
            if (byte >= 0x20 && byte != '"' && byte != '\\')
                continue;
            // Flushes what came before this character, then starts the next run after it. For a"b
            // the quote at i = 1 appends a, sets run to 2 and adds \", and the append after the
            // loop writes b.
            text_.append(value, run, i - run);
            run = i + 1;
            switch (byte) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\b': text_ += "\\b"; break;
            case '\f': text_ += "\\f"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                text_ += "\\u00";
                text_ += digits[byte >> 4];
                text_ += digits[byte & 0x0F];
            }
        }
        // The tail after the last escape, or the whole value when there was none. If the value
        // ends in an escaped character, run equals its size and nothing is added.
        text_.append(value, run, value.size() - run);
        text_ += '"';
    }

    template <typename Integer>
    void integer(Integer value)
    {
        // The longest 64-bit integer takes 20 characters, sign included, so to_chars cannot run
        // out of room and its error code is not looked at.
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text_.append(buffer, end);
    }

    // The shortest text that reads back as the same double; a whole number keeps
    // a ".0" so that it reads as what it is, a time.
    void number(double value)
    {
        // JSON has no spelling for NaN or infinity.
        if (!std::isfinite(value))
            throw PlatformError("整理记录无法写成 JSON：其中有一个无效的时间。", Problem{ProblemCode::journalInvalidTime});
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        const std::string_view written(buffer, std::size_t(end - buffer));
        text_ += written;
        // 60 is written as 60.0, while 100000 comes out as 1e+05, whose exponent already marks it
        // as a floating number.
        if (written.find_first_of(".e") == std::string_view::npos)
            text_ += ".0";
    }

    void boolean(bool value) { text_ += value ? "true" : "false"; }

private:
    std::string text_;
};

// All four keys are written even when a value is 0, because the decoder refuses an identity that
// lacks one.
void writeIdentity(JsonWriter& out, const FileIdentity& identity)
{
    out.raw("{");
    out.key(identityKeys[IdentityKey::device]);
    out.integer(identity.device);
    out.raw(",");
    out.key(identityKeys[IdentityKey::inode]);
    out.integer(identity.inode);
    out.raw(",");
    out.key(identityKeys[IdentityKey::birthSeconds]);
    out.integer(identity.birthSeconds);
    out.raw(",");
    out.key(identityKeys[IdentityKey::birthNanoseconds]);
    out.integer(identity.birthNanoseconds);
    out.raw("}");
}

// Only what there is: a folder has no fingerprint, and not every file system a birth time.
void writeRemountIdentity(JsonWriter& out, const RemountIdentity& identity)
{
    out.raw("{");
    out.key(remountKeys[RemountKey::volume]);
    out.string(identity.volume);
    out.raw(",");
    out.key(remountKeys[RemountKey::bytes]);
    out.integer(identity.bytes);
    out.raw(",");
    out.key(remountKeys[RemountKey::modified]);
    out.number(identity.modified - referenceEpoch);
    // An absent birth time is left out, not written as null: the decoder accepts null for "moved"
    // alone.
    if (identity.birth) {
        out.raw(",");
        out.key(remountKeys[RemountKey::birth]);
        out.number(*identity.birth - referenceEpoch);
    }
    if (!identity.fingerprint.empty()) {
        out.raw(",");
        out.key(remountKeys[RemountKey::fingerprint]);
        out.string(identity.fingerprint);
    }
    out.raw("}");
}

// A null `movedAs` or `remount` leaves its key out. Both pointers are only read during the call,
// so they may point into the caller's maps.
void writeItem(JsonWriter& out, const OrganizationItem& item, const std::string* movedAs, const RemountIdentity* remount)
{
    out.raw("{");
    out.key(itemKeys[ItemKey::name]);
    out.string(item.name);
    out.raw(",");
    out.key(itemKeys[ItemKey::group]);
    out.string(item.group);
    out.raw(",");
    out.key(itemKeys[ItemKey::modified]);
    out.number(item.modified - referenceEpoch);
    out.raw(",");
    out.key(itemKeys[ItemKey::bytes]);
    out.integer(item.bytes);
    out.raw(",");
    out.key(itemKeys[ItemKey::isDirectory]);
    out.boolean(item.isDirectory);
    out.raw(",");
    out.key(itemKeys[ItemKey::conflict]);
    out.boolean(item.conflict);
    out.raw(",");
    out.key(itemKeys[ItemKey::identity]);
    writeIdentity(out, item.identity);
    if (movedAs != nullptr) {
        out.raw(",");
        out.key(itemKeys[ItemKey::movedAs]);
        out.string(*movedAs);
    }
    if (remount != nullptr) {
        out.raw(",");
        out.key(itemKeys[ItemKey::remountIdentity]);
        writeRemountIdentity(out, *remount);
    }
    out.raw("}");
}

} // namespace

// Copies the whole batch, and writes no "movedAs", "remountIdentity" or "isClosed" key.
std::string encode(const MoveBatch& batch)
{
    return encode(StoredBatch{batch, false});
}

std::string encode(const StoredBatch& stored)
{
    return encode(stored.batch, stored.closed, stored.movedAs, stored.remounts);
}

std::string encode(const MoveBatch& batch, bool closed, const std::map<std::string, std::string, std::less<>>& movedAs,
                   const Remounts& remounts)
{
    // Room for about 256 bytes per item plus as much for the batch's own fields: 1000 items
    // reserve 256,256 bytes.
    JsonWriter out(256 + batch.items.size() * 256);
    out.raw("{");
    out.key(batchKeys[BatchKey::id]);
    out.string(batch.id.text());
    out.raw(",");
    out.key(batchKeys[BatchKey::createdAt]);
    // Times are stored relative to the journal's epoch, and the decoder adds it back: Unix time
    // 978307260 is written as 60.0.
    out.number(batch.createdAt - referenceEpoch);
    out.raw(",");
    out.key(batchKeys[BatchKey::root]);
    out.string(fileUrl(batch.root));
    out.raw(",");
    out.key(batchKeys[BatchKey::identity]);
    writeIdentity(out, batch.identity);
    // An optional member brings its own leading comma, so leaving it out keeps the JSON valid;
    // this relies on a required member always standing before it.
    if (remounts.folder) {
        out.raw(",");
        out.key(batchKeys[BatchKey::remountIdentity]);
        writeRemountIdentity(out, *remounts.folder);
    }
    out.raw(",");
    out.key(batchKeys[BatchKey::items]);
    out.raw("[");
    for (std::size_t i = 0; i < batch.items.size(); ++i) {
        if (i > 0)
            out.raw(",");
        // Both maps are looked up by the item's own name, so an entry whose name matches no item
        // is not written.
        const auto renamed = movedAs.find(batch.items[i].name);
        writeItem(out, batch.items[i], renamed == movedAs.end() ? nullptr : &renamed->second,
                  remounts.entry(batch.items[i].name));
    }
    out.raw("]");
    // An unset count is left out, which the decoder reads back as unset; a count of 0 is written
    // and stays distinct from it.
    if (batch.moved) {
        out.raw(",");
        out.key(batchKeys[BatchKey::moved]);
        out.integer(*batch.moved);
    }
    out.raw(",");
    out.key(batchKeys[BatchKey::isRestored]);
    out.boolean(batch.isRestored);
    // Only once closed: a batch never closed reads as every version wrote it.
    if (closed) {
        out.raw(",");
        out.key(batchKeys[BatchKey::isClosed]);
        out.boolean(true);
    }
    out.raw("}");
    return out.take();
}

} // namespace verandel::journal
