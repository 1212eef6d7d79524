// Strict reading of one journal file, straight from the JSON events into the
// records: no document is built, so a batch of many thousands of items reads at
// about the speed of the parser itself. The events come from the journal's own
// reader of plain JSON, and from nlohmann's parser for any text it will not take.

#include "FileUrl.hpp"
#include "Journal.hpp"
#include "JournalKeys.hpp"
#include "JsonEvents.hpp"

#include <verandel/platform/PlatformError.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace verandel::journal {
namespace {

using Json = nlohmann::json;

// The objects of a batch file.
enum class Level { batch, batchIdentity, items, item, itemIdentity, batchRemount, itemRemount };

// A key's bit in Frame::seen.
template <typename Key>
constexpr uint32_t bit(Key key)
{
    return 1u << unsigned(key);
}

// The kinds and ranges a field may be asked to have, as Problem::detail names them.
constexpr const char* int64Range = "int64";

std::string_view wordFor(const std::string& kind)
{
    if (kind == "object") return "对象";
    if (kind == "array") return "数组";
    if (kind == "string") return "文本";
    if (kind == "boolean") return "布尔值（true 或 false）";
    if (kind == "number") return "数字";
    if (kind == "int32") return "32 位有符号整数";
    if (kind == "int64") return "64 位有符号整数";
    if (kind == "uint64") return "64 位无符号整数";
    return kind;
}

// Why the content cannot be read, in the words of the journal's message.
std::string describe(const Problem& problem)
{
    const std::string field = "字段“" + problem.field + "”";
    switch (problem.code) {
    case ProblemCode::journalNotJson: return "内容不是有效的 JSON（第 " + problem.detail + " 个字节附近）";
    case ProblemCode::journalNumberTooLarge: return "内容里有一个超出范围的数字";
    case ProblemCode::journalNotObject: return "内容应为一个 JSON 对象";
    case ProblemCode::journalWrongType: return field + "应为" + std::string(wordFor(problem.detail));
    case ProblemCode::journalOutOfRange: return field + "应为 " + std::string(wordFor(problem.detail)) + "范围内的整数";
    case ProblemCode::journalNotInteger: return field + "应为整数，不能带小数";
    case ProblemCode::journalEmptyField: return field + "为空";
    case ProblemCode::journalMissingField: return "缺少" + field;
    case ProblemCode::journalInvalidId: return field + "不是有效的 UUID";
    case ProblemCode::journalInvalidRoot: return field + "不是有效的文件网址";
    case ProblemCode::journalDuplicateKey: return "键 " + problem.field + " 出现了两次";
    case ProblemCode::journalMovedOutOfRange:
        return field + "应在 0 到 " + problem.detail + " 之间，即不超过记录里的项目数";
    case ProblemCode::journalMovedWithoutItems: return field + "大于 0，记录里却没有项目";
    case ProblemCode::journalNegativeSize: return field + "不能为负数";
    case ProblemCode::journalInvalidNanoseconds: return field + "应在 0 到 999999999 之间";
    case ProblemCode::journalInvalidName: return field + "不是有效的文件名";
    default: return {};
    }
}

// One JSON value as the parser hands it over; strings are moved in.
struct Value {
    // `number` is never handed over; it asks for any of the three number kinds.
    enum Kind { null, boolean, integer, unsignedInteger, floating, text, object, array, number } kind;
    bool flag = false;
    int64_t integerValue = 0;
    uint64_t unsignedValue = 0;
    double floatValue = 0;
    std::string* textValue = nullptr;
};

// Collects a MoveBatch from the parser's events. The first problem with the
// content is remembered and the rest of the text is still parsed, so a file
// that is not JSON at all is reported as such.
class BatchReader {
public:
    // `textBytes`: the size of the text, from which a large batch's items are
    // made room for at once instead of by doubling, each doubling a copy.
    // With a `sink`, each item is handed to it once read whole, and not kept.
    // `countedElsewhere`: items of the batch that its text leaves out, as a
    // summary does, counted where "moved" is checked.
    BatchReader(const std::filesystem::path& file, std::size_t textBytes, ItemSink* sink = nullptr,
                int64_t countedElsewhere = 0)
        : file_(file)
        , sink_(sink)
        , countedElsewhere_(countedElsewhere)
    {
        // No item's text is shorter than this, with its keys and identity.
        constexpr std::size_t shortestItemBytes = 128;
        if (textBytes >= largeText && sink_ == nullptr)
            batch_.items.reserve(textBytes / shortestItemBytes);
    }

    // ---- The parser's events ----
    bool null() { return value({Value::null}); }
    bool boolean(bool flag) { return value({Value::boolean, flag}); }
    bool number_integer(int64_t number) { return value({Value::integer, false, number}); }
    bool number_unsigned(uint64_t number) { return value({Value::unsignedInteger, false, 0, number}); }
    bool number_float(double number, const std::string&) { return value({Value::floating, false, 0, 0, number}); }
    bool string(std::string& text) { return value({Value::text, false, 0, 0, 0, &text}); }
    bool binary(Json::binary_t&) { return value({Value::null}); } // JSON text has none
    bool start_object(std::size_t) { return value({Value::object}); }
    bool start_array(std::size_t) { return value({Value::array}); }

    bool key(std::string& name)
    {
        if (skipDepth_ == 0 && !problem_)
            key_ = std::move(name);
        return true;
    }

    bool end_object()
    {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        if (!problem_)
            checkComplete(frames_.back());
        if (frames_.back().level == Level::item && pendingMovedAs_) {
            if (!problem_)
                movedAsByName_[batch_.items.back().name] = std::move(*pendingMovedAs_);
            pendingMovedAs_.reset();
        }
        if (frames_.back().level == Level::item && pendingRemount_) {
            if (!problem_)
                remounts_.entries[batch_.items.back().name] = std::move(*pendingRemount_);
            pendingRemount_.reset();
        }
        if (sink_ != nullptr && frames_.back().level == Level::item) {
            if (!problem_)
                sink_->item(batch_.items.back());
            batch_.items.clear();
        }
        frames_.pop_back();
        return true;
    }

    bool end_array()
    {
        if (skipDepth_ > 0)
            --skipDepth_;
        else
            frames_.pop_back();
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error)
    {
        // A number too large for a double is the parser's "out of range" (406).
        syntaxProblem_ = error.id == 406 ? Problem{ProblemCode::journalNumberTooLarge}
                                         : Problem{ProblemCode::journalNotJson, ProblemStep::none, {}, 0, {},
                                                   std::to_string(position)};
        return false;
    }

    StoredBatch take()
    {
        if (syntaxProblem_)
            fail(*syntaxProblem_);
        if (problem_)
            fail(*problem_);
        return {std::move(batch_), closed_, std::move(movedAsByName_), std::move(remounts_)};
    }

    // The items read, kept or handed to the sink.
    int64_t itemCount() const { return itemCount_; }

private:
    static constexpr std::size_t largeText = 256 * 1024;

    struct Frame {
        Level level;
        uint32_t seen = 0; // one bit per known key
    };

    [[noreturn]] void fail(Problem problem) const
    {
        problem.path = file_;
        throw PlatformError("整理记录“" + file_.string() + "”无法读取：" + describe(problem) + "。", problem);
    }

    // Keeps the first problem only: the one the message names.
    void problem(ProblemCode code, std::string field = {}, std::string detail = {})
    {
        if (!problem_)
            problem_ = Problem{code, ProblemStep::none, {}, 0, std::move(field), std::move(detail)};
    }

    // Where the current value sits, as "items[3].identity.inode"; built only for a message.
    std::string pathOf(const Frame& frame, std::string_view key) const
    {
        std::string path;
        if (frame.level == Level::item || frame.level == Level::itemIdentity || frame.level == Level::itemRemount)
            path = "items[" + std::to_string(itemCount_ - 1) + "].";
        if (frame.level == Level::batchIdentity || frame.level == Level::itemIdentity)
            path += "identity.";
        if (frame.level == Level::batchRemount || frame.level == Level::itemRemount)
            path += "remountIdentity.";
        return path + std::string(key);
    }

    bool value(const Value& v)
    {
        if (skipDepth_ > 0 || problem_) {
            // Inside a value that is ignored: only keep count of its nesting.
            if (v.kind == Value::object || v.kind == Value::array)
                ++skipDepth_;
            return true;
        }
        if (frames_.empty()) {
            if (started_ || v.kind != Value::object) {
                problem(ProblemCode::journalNotObject);
                if (v.kind == Value::object || v.kind == Value::array)
                    ++skipDepth_;
                return true;
            }
            started_ = true;
            frames_.push_back({Level::batch});
            return true;
        }
        Frame& frame = frames_.back();
        if (frame.level == Level::items) {
            if (v.kind != Value::object) {
                problem(ProblemCode::journalWrongType, "items[" + std::to_string(itemCount_) + "]", "object");
                if (v.kind == Value::array)
                    ++skipDepth_;
                return true;
            }
            batch_.items.emplace_back();
            ++itemCount_;
            frames_.push_back({Level::item});
            return true;
        }
        field(frame, v);
        return true;
    }

    // The position of `key` in its object's table, or -1.
    static int keyIndex(Level level, std::string_view key)
    {
        const auto find = [key](const auto& keys) {
            for (std::size_t i = 0; i < keys.names.size(); ++i)
                if (keys.names[i] == key)
                    return static_cast<int>(i);
            return -1;
        };
        switch (level) {
        case Level::batch: return find(batchKeys);
        case Level::item: return find(itemKeys);
        case Level::batchRemount:
        case Level::itemRemount: return find(remountKeys);
        default: return find(identityKeys);
        }
    }

    // A value under `key_` in an object.
    void field(Frame& frame, const Value& v)
    {
        const int index = keyIndex(frame.level, key_);
        if (index < 0) {
            // Unknown keys are ignored at every level, whatever they hold.
            if (v.kind == Value::object || v.kind == Value::array)
                ++skipDepth_;
            return;
        }
        const std::string_view key = key_;
        // No version writes a key twice; which of the two to believe cannot be told.
        if (frame.seen & (1u << index)) {
            problem(ProblemCode::journalDuplicateKey, pathOf(frame, key));
            if (v.kind == Value::object || v.kind == Value::array)
                ++skipDepth_;
            return;
        }
        if (v.kind == Value::null) {
            // "moved" is the one key that may be null.
            if (frame.level == Level::batch && BatchKey(index) == BatchKey::moved) {
                batch_.moved.reset();
                frame.seen |= 1u << index;
            } else {
                problem(ProblemCode::journalEmptyField, pathOf(frame, key));
            }
            return;
        }
        frame.seen |= 1u << index;
        switch (frame.level) {
        case Level::batch: batchField(frame, BatchKey(index), v); break;
        case Level::item: itemField(frame, ItemKey(index), v); break;
        case Level::batchIdentity: identityField(frame, IdentityKey(index), v, batch_.identity); break;
        case Level::itemIdentity: identityField(frame, IdentityKey(index), v, batch_.items.back().identity); break;
        case Level::batchRemount: remountField(frame, RemountKey(index), v, *remounts_.folder); break;
        case Level::itemRemount: remountField(frame, RemountKey(index), v, *pendingRemount_); break;
        case Level::items: break;
        }
    }

    void batchField(const Frame& frame, BatchKey key, const Value& v)
    {
        switch (key) {
        case BatchKey::id:
            if (const auto text = textOf(frame, v)) {
                const std::optional<Uuid> id = Uuid::parse(*text);
                if (!id)
                    problem(ProblemCode::journalInvalidId, "id");
                else
                    batch_.id = *id;
            }
            break;
        case BatchKey::createdAt: batch_.createdAt = timeOf(frame, v); break;
        case BatchKey::root:
            if (const auto text = textOf(frame, v)) {
                const std::optional<std::filesystem::path> root = pathOfFileUrl(*text);
                if (!root)
                    problem(ProblemCode::journalInvalidRoot, "root");
                else
                    batch_.root = *root;
            }
            break;
        case BatchKey::identity:
            if (expect(frame, v, Value::object, "object"))
                frames_.push_back({Level::batchIdentity});
            break;
        case BatchKey::items:
            if (expect(frame, v, Value::array, "array"))
                frames_.push_back({Level::items});
            break;
        case BatchKey::moved: batch_.moved = integerOf<int64_t>(frame, v, int64Range); break;
        case BatchKey::isRestored: batch_.isRestored = booleanOf(frame, v); break;
        case BatchKey::isClosed: closed_ = booleanOf(frame, v); break;
        case BatchKey::remountIdentity:
            if (expect(frame, v, Value::object, "object")) {
                remounts_.folder.emplace();
                frames_.push_back({Level::batchRemount});
            }
            break;
        }
    }

    void itemField(const Frame& frame, ItemKey key, const Value& v)
    {
        OrganizationItem& item = batch_.items.back();
        switch (key) {
        case ItemKey::name: item.name = entryNameOf(frame, v); break;
        case ItemKey::group: item.group = entryNameOf(frame, v); break;
        case ItemKey::modified: item.modified = timeOf(frame, v); break;
        case ItemKey::bytes:
            item.bytes = integerOf<int64_t>(frame, v, int64Range);
            if (item.bytes < 0)
                problem(ProblemCode::journalNegativeSize, pathOf(frame, key_));
            break;
        case ItemKey::isDirectory: item.isDirectory = booleanOf(frame, v); break;
        case ItemKey::conflict: item.conflict = booleanOf(frame, v); break;
        case ItemKey::identity:
            if (expect(frame, v, Value::object, "object"))
                frames_.push_back({Level::itemIdentity});
            break;
        case ItemKey::movedAs: pendingMovedAs_ = entryNameOf(frame, v); break;
        case ItemKey::remountIdentity:
            if (expect(frame, v, Value::object, "object")) {
                pendingRemount_.emplace();
                frames_.push_back({Level::itemRemount});
            }
            break;
        }
    }

    void remountField(const Frame& frame, RemountKey key, const Value& v, RemountIdentity& identity)
    {
        switch (key) {
        case RemountKey::volume:
            if (const auto text = textOf(frame, v))
                identity.volume = std::move(*v.textValue);
            break;
        case RemountKey::bytes:
            identity.bytes = integerOf<int64_t>(frame, v, int64Range);
            if (identity.bytes < 0)
                problem(ProblemCode::journalNegativeSize, pathOf(frame, key_));
            break;
        case RemountKey::modified: identity.modified = timeOf(frame, v); break;
        case RemountKey::birth: identity.birth = timeOf(frame, v); break;
        case RemountKey::fingerprint:
            if (const auto text = textOf(frame, v))
                identity.fingerprint = std::move(*v.textValue);
            break;
        }
    }

    void identityField(const Frame& frame, IdentityKey key, const Value& v, FileIdentity& identity)
    {
        switch (key) {
        case IdentityKey::device: identity.device = integerOf<int32_t>(frame, v, "int32"); break;
        case IdentityKey::inode: identity.inode = integerOf<uint64_t>(frame, v, "uint64"); break;
        case IdentityKey::birthSeconds: identity.birthSeconds = integerOf<int64_t>(frame, v, int64Range); break;
        case IdentityKey::birthNanoseconds:
            identity.birthNanoseconds = integerOf<int64_t>(frame, v, int64Range);
            // A birth time's fraction, or 0 where the identity has none.
            if (identity.birthNanoseconds < 0 || identity.birthNanoseconds > 999'999'999)
                problem(ProblemCode::journalInvalidNanoseconds, pathOf(frame, key_));
            break;
        }
    }

    // True when `v` is of `kind`; otherwise the problem names the field and the
    // type it should have, and a container is skipped.
    bool expect(const Frame& frame, const Value& v, Value::Kind kind, const char* typeName)
    {
        const bool isNumber = v.kind == Value::integer || v.kind == Value::unsignedInteger || v.kind == Value::floating;
        if (v.kind == kind || (kind == Value::number && isNumber))
            return true;
        problem(ProblemCode::journalWrongType, pathOf(frame, key_), typeName);
        if (v.kind == Value::object || v.kind == Value::array)
            ++skipDepth_;
        return false;
    }

    std::optional<std::string_view> textOf(const Frame& frame, const Value& v)
    {
        if (!expect(frame, v, Value::text, "string"))
            return std::nullopt;
        return std::string_view(*v.textValue);
    }

    // The name of one entry of a folder, as a listing gives it: an undo looks
    // it up by exactly these bytes, so a path or an empty name is no entry of it.
    std::string entryNameOf(const Frame& frame, const Value& v)
    {
        const auto text = textOf(frame, v);
        if (!text)
            return {};
        if (text->empty() || *text == "." || *text == ".." || text->find_first_of(std::string_view("/\0", 2))
            != std::string_view::npos) {
            problem(ProblemCode::journalInvalidName, pathOf(frame, key_));
            return {};
        }
        return std::move(*v.textValue);
    }

    bool booleanOf(const Frame& frame, const Value& v)
    {
        return expect(frame, v, Value::boolean, "boolean") && v.flag;
    }

    // Seconds since the journal's epoch, turned into Unix seconds.
    double timeOf(const Frame& frame, const Value& v)
    {
        if (!expect(frame, v, Value::number, "number"))
            return 0;
        switch (v.kind) {
        case Value::integer: return double(v.integerValue) + referenceEpoch;
        case Value::unsignedInteger: return double(v.unsignedValue) + referenceEpoch;
        default: return v.floatValue + referenceEpoch;
        }
    }

    // Integers are read exactly, never through a double.
    template <typename Integer>
    Integer integerOf(const Frame& frame, const Value& v, const char* rangeName)
    {
        if (!expect(frame, v, Value::number, "number"))
            return 0;
        const auto outOfRange = [&] {
            problem(ProblemCode::journalOutOfRange, pathOf(frame, key_), rangeName);
            return Integer(0);
        };
        switch (v.kind) {
        case Value::unsignedInteger:
            if (v.unsignedValue > static_cast<uint64_t>(std::numeric_limits<Integer>::max()))
                return outOfRange();
            return static_cast<Integer>(v.unsignedValue);
        case Value::integer:
            if (!std::in_range<Integer>(v.integerValue))
                return outOfRange();
            return static_cast<Integer>(v.integerValue);
        default: {
            // A whole number written with a fraction ("3.0") still denotes an
            // integer; from 2^53 on a double no longer says which one, so refuse it.
            const double number = v.floatValue;
            if (std::trunc(number) != number) {
                problem(ProblemCode::journalNotInteger, pathOf(frame, key_));
                return 0;
            }
            if (std::fabs(number) >= 9007199254740992.0 || !std::in_range<Integer>(static_cast<int64_t>(number)))
                return outOfRange();
            return static_cast<Integer>(static_cast<int64_t>(number));
        }
        }
    }

    void checkComplete(const Frame& frame)
    {
        const auto firstMissing = [&](const auto& keys, uint32_t optional) {
            for (std::size_t i = 0; i < keys.names.size(); ++i) {
                const uint32_t seen = 1u << i;
                if (!(frame.seen & seen) && !(optional & seen)) {
                    problem(ProblemCode::journalMissingField, pathOf(frame, keys.names[i]));
                    return;
                }
            }
        };
        switch (frame.level) {
        case Level::batch:
            firstMissing(batchKeys, bit(BatchKey::moved) | bit(BatchKey::isClosed) | bit(BatchKey::remountIdentity));
            checkMoved();
            break;
        case Level::item: firstMissing(itemKeys, bit(ItemKey::movedAs) | bit(ItemKey::remountIdentity)); break;
        case Level::batchRemount:
        case Level::itemRemount: firstMissing(remountKeys, bit(RemountKey::birth) | bit(RemountKey::fingerprint)); break;
        case Level::batchIdentity:
        case Level::itemIdentity: firstMissing(identityKeys, 0); break;
        case Level::items: break;
        }
    }

    // "moved" counts entries of the items listed: never fewer than none, never more than all.
    void checkMoved()
    {
        if (!batch_.moved)
            return;
        const int64_t moved = *batch_.moved;
        const int64_t count = itemCount_ + countedElsewhere_;
        if (moved > 0 && count == 0)
            problem(ProblemCode::journalMovedWithoutItems, "moved");
        else if (moved < 0 || moved > count)
            problem(ProblemCode::journalMovedOutOfRange, "moved", std::to_string(count));
    }

    const std::filesystem::path& file_;
    ItemSink* sink_;
    int64_t countedElsewhere_;
    MoveBatch batch_;
    int64_t itemCount_ = 0;
    bool closed_ = false;
    std::optional<std::string> pendingMovedAs_; // the item's being read
    std::map<std::string, std::string, std::less<>> movedAsByName_;
    std::optional<RemountIdentity> pendingRemount_; // the item's being read
    Remounts remounts_;
    std::vector<Frame> frames_;
    std::string key_;
    int skipDepth_ = 0;
    bool started_ = false;
    std::optional<Problem> problem_;
    std::optional<Problem> syntaxProblem_;
};

} // namespace

MoveBatch decode(std::string_view bytes, const std::filesystem::path& file)
{
    return decodeStored(bytes, file).batch;
}

StoredBatch decodeStored(std::string_view bytes, const std::filesystem::path& file)
{
    {
        BatchReader reader(file, bytes.size());
        if (readJsonEvents(bytes, reader))
            return reader.take();
    }
    // Not plain, valid JSON: nlohmann's parser reads it again and says where.
    BatchReader reader(file, bytes.size());
    Json::sax_parse(bytes, &reader);
    return reader.take();
}

StreamedBatch decodeStreamed(std::string_view bytes, const std::filesystem::path& file, ItemSink& sink)
{
    {
        BatchReader reader(file, bytes.size(), &sink);
        if (readJsonEvents(bytes, reader)) {
            const int64_t count = reader.itemCount();
            return {reader.take(), count};
        }
    }
    sink.restart();
    BatchReader reader(file, bytes.size(), &sink);
    Json::sax_parse(bytes, &reader);
    const int64_t count = reader.itemCount();
    return {reader.take(), count};
}

StoredBatch decodeWithoutItems(std::string_view bytes, const std::filesystem::path& file, int64_t count)
{
    BatchReader reader(file, bytes.size(), nullptr, count);
    if (!readJsonEvents(bytes, reader)) {
        BatchReader again(file, bytes.size(), nullptr, count);
        Json::sax_parse(bytes, &again);
        return again.take();
    }
    StoredBatch stored = reader.take();
    if (!stored.batch.items.empty())
        throw PlatformError("整理记录“" + file.string() + "”无法读取：摘要里不应有项目。",
                            Problem{ProblemCode::journalWrongType, ProblemStep::none, file, 0, "items", "array"});
    return stored;
}

} // namespace verandel::journal
