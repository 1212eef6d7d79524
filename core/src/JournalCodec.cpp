// The JSON text of one journal file, and its strict reading.

#include "Journal.hpp"

#include <verandel/platform/PlatformError.hpp>
#include <verandel/platform/Text.hpp>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace verandel::journal {
namespace {

using Json = nlohmann::json;

// ---- Writing ----

// Kept as themselves in a URL path; every other byte becomes %XX.
bool keptInUrlPath(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~' || c == '/';
}

std::string fileUrl(const std::filesystem::path& path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : path.native()) {
        if (keptInUrlPath(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += digits[c >> 4];
            url += digits[c & 0x0F];
        }
    }
    return url;
}

// Appends JSON text directly: a journal of many thousands of items is written
// twice per apply, and building a document first would cost more than the moves.
class JsonWriter {
public:
    explicit JsonWriter(std::size_t expectedSize) { text_.reserve(expectedSize); }

    std::string take() { return std::move(text_); }

    void raw(std::string_view token) { text_ += token; }
    void key(std::string_view name)
    {
        string(name);
        text_ += ':';
    }

    void string(std::string_view value)
    {
        if (!platform::isValidUtf8(value)) {
            // The scan never records such a name; JSON text cannot hold it.
            throw PlatformError("整理记录无法写成 JSON：其中的名称不是有效的 UTF-8 文本。");
        }
        static constexpr char digits[] = "0123456789abcdef";
        text_ += '"';
        for (const char c : value) {
            const auto byte = static_cast<unsigned char>(c);
            switch (c) {
            case '"': text_ += "\\\""; break;
            case '\\': text_ += "\\\\"; break;
            case '\b': text_ += "\\b"; break;
            case '\f': text_ += "\\f"; break;
            case '\n': text_ += "\\n"; break;
            case '\r': text_ += "\\r"; break;
            case '\t': text_ += "\\t"; break;
            default:
                if (byte < 0x20) {
                    text_ += "\\u00";
                    text_ += digits[byte >> 4];
                    text_ += digits[byte & 0x0F];
                } else {
                    text_ += c;
                }
            }
        }
        text_ += '"';
    }

    template <typename Integer>
    void integer(Integer value)
    {
        char buffer[24];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text_.append(buffer, end);
    }

    // The shortest text that reads back as the same double; a whole number keeps
    // a ".0" so that it reads as what it is, a time.
    void number(double value)
    {
        if (!std::isfinite(value))
            throw PlatformError("整理记录无法写成 JSON：其中有一个无效的时间。");
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        const std::string_view written(buffer, std::size_t(end - buffer));
        text_ += written;
        if (written.find_first_of(".e") == std::string_view::npos)
            text_ += ".0";
    }

    void boolean(bool value) { text_ += value ? "true" : "false"; }

private:
    std::string text_;
};

void writeIdentity(JsonWriter& out, const FileIdentity& identity)
{
    out.raw("{");
    out.key("device");
    out.integer(identity.device);
    out.raw(",");
    out.key("inode");
    out.integer(identity.inode);
    out.raw(",");
    out.key("birthSeconds");
    out.integer(identity.birthSeconds);
    out.raw(",");
    out.key("birthNanoseconds");
    out.integer(identity.birthNanoseconds);
    out.raw("}");
}

void writeItem(JsonWriter& out, const OrganizationItem& item)
{
    out.raw("{");
    out.key("name");
    out.string(item.name);
    out.raw(",");
    out.key("group");
    out.string(item.group);
    out.raw(",");
    out.key("modified");
    out.number(item.modified - referenceEpoch);
    out.raw(",");
    out.key("bytes");
    out.integer(item.bytes);
    out.raw(",");
    out.key("isDirectory");
    out.boolean(item.isDirectory);
    out.raw(",");
    out.key("conflict");
    out.boolean(item.conflict);
    out.raw(",");
    out.key("identity");
    writeIdentity(out, item.identity);
    out.raw("}");
}

// ---- Reading ----

// Where a value sits, as "items[3].identity.inode"; put together only for a
// message, so reading a valid file builds no such texts.
struct FieldPath {
    FieldPath(const char* topLevelKey) : key(topLevelKey) {}
    FieldPath(std::string_view parentPath, std::string_view childKey) : parent(parentPath), key(childKey) {}

    std::string text() const { return parent.empty() ? std::string(key) : std::string(parent) + "." + std::string(key); }

    std::string_view parent;
    std::string_view key;
};

// Reads one file's JSON value; every failure names the file and the field.
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& what) const
    {
        throw PlatformError("整理记录“" + file_.string() + "”无法读取：" + what + "。");
    }

    using TypeTest = bool (Json::*)() const noexcept;

    // The value of a required key: present, not null and passing `isType`.
    const Json& field(const Json& object, const char* key, const FieldPath& path, TypeTest isType,
                      const char* typeName) const
    {
        const auto found = object.find(key);
        if (found == object.end())
            fail("缺少字段“" + path.text() + "”");
        if (found->is_null())
            fail("字段“" + path.text() + "”为空");
        if (!((*found).*isType)())
            fail("字段“" + path.text() + "”应为" + typeName);
        return *found;
    }

    std::string text(const Json& object, const char* key, const FieldPath& path) const
    {
        return field(object, key, path, &Json::is_string, "文本").get<std::string>();
    }

    bool boolean(const Json& object, const char* key, const FieldPath& path) const
    {
        return field(object, key, path, &Json::is_boolean, "布尔值（true 或 false）").get<bool>();
    }

    // Seconds since the journal's epoch, turned into Unix seconds.
    double time(const Json& object, const char* key, const FieldPath& path) const
    {
        return field(object, key, path, &Json::is_number, "数字").get<double>() + referenceEpoch;
    }

    template <typename Integer>
    Integer integer(const Json& value, const FieldPath& path, const char* rangeName) const
    {
        const auto outOfRange = [&]() { fail("字段“" + path.text() + "”应为 " + rangeName + "范围内的整数"); };
        switch (value.type()) {
        case Json::value_t::number_unsigned: {
            const auto number = value.get<uint64_t>();
            if (number > static_cast<uint64_t>(std::numeric_limits<Integer>::max()))
                outOfRange();
            return static_cast<Integer>(number);
        }
        case Json::value_t::number_integer: {
            const auto number = value.get<int64_t>();
            if (!std::in_range<Integer>(number))
                outOfRange();
            return static_cast<Integer>(number);
        }
        case Json::value_t::number_float: {
            // A whole number written with a fraction ("3.0") still denotes an
            // integer; from 2^53 on a double no longer says which one, so refuse it.
            const double number = value.get<double>();
            if (std::trunc(number) != number)
                fail("字段“" + path.text() + "”应为整数，不能带小数");
            if (std::fabs(number) >= 9007199254740992.0)
                outOfRange();
            const auto whole = static_cast<int64_t>(number);
            if (!std::in_range<Integer>(whole))
                outOfRange();
            return static_cast<Integer>(whole);
        }
        default:
            fail("字段“" + path.text() + "”应为数字");
        }
    }

    template <typename Integer>
    Integer integer(const Json& object, const char* key, const FieldPath& path, const char* rangeName) const
    {
        return integer<Integer>(field(object, key, path, &Json::is_number, "数字"), path, rangeName);
    }

private:
    const std::filesystem::path& file_;
};

constexpr const char* int64Range = "64 位有符号整数";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// What may stand unescaped in a URL path: unreserved, sub-delims, ":", "@", "/".
bool allowedInUrlPath(char c)
{
    return keptInUrlPath(static_cast<unsigned char>(c)) ||
           std::string_view("!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

// The percent-decoded path of a file URL with an empty or "localhost" host, or
// nothing when the text is no such URL. A query, a fragment or an encoded NUL
// byte cannot name a folder, so they are refused too.
std::optional<std::filesystem::path> pathOfFileUrl(std::string_view url)
{
    constexpr std::string_view scheme = "file:";
    if (url.size() < scheme.size())
        return std::nullopt;
    // The scheme is case-insensitive; ASCII only, whatever the locale.
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if ((url[i] >= 'A' && url[i] <= 'Z' ? url[i] - 'A' + 'a' : url[i]) != scheme[i])
            return std::nullopt;
    url.remove_prefix(scheme.size());
    if (url.starts_with("//")) {
        url.remove_prefix(2);
        const std::size_t slash = url.find('/');
        const std::string_view host = url.substr(0, slash);
        if (!host.empty() && host != "localhost")
            return std::nullopt;
        url.remove_prefix(host.size());
    }
    if (!url.starts_with('/'))
        return std::nullopt;

    std::string path;
    for (std::size_t i = 0; i < url.size(); ++i) {
        const char c = url[i];
        if (c == '%') {
            if (i + 2 >= url.size())
                return std::nullopt;
            const int high = hexValue(url[i + 1]);
            const int low = hexValue(url[i + 2]);
            if (high < 0 || low < 0 || (high == 0 && low == 0))
                return std::nullopt;
            path += static_cast<char>(high << 4 | low);
            i += 2;
        } else if (allowedInUrlPath(c)) {
            path += c;
        } else {
            return std::nullopt;
        }
    }
    // "/a/b/" and "/a/b" name the same folder; keep one form.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return std::filesystem::path(path);
}

FileIdentity decodeIdentity(const Reader& reader, const Json& object, const std::string& path)
{
    FileIdentity identity;
    identity.device = reader.integer<int32_t>(object, "device", {path, "device"}, "32 位有符号整数");
    identity.inode = reader.integer<uint64_t>(object, "inode", {path, "inode"}, "64 位无符号整数");
    identity.birthSeconds = reader.integer<int64_t>(object, "birthSeconds", {path, "birthSeconds"}, int64Range);
    identity.birthNanoseconds =
        reader.integer<int64_t>(object, "birthNanoseconds", {path, "birthNanoseconds"}, int64Range);
    return identity;
}

OrganizationItem decodeItem(const Reader& reader, const Json& object, const std::string& path)
{
    if (!object.is_object())
        reader.fail("字段“" + path + "”应为对象");
    OrganizationItem item;
    item.name = reader.text(object, "name", {path, "name"});
    item.group = reader.text(object, "group", {path, "group"});
    item.modified = reader.time(object, "modified", {path, "modified"});
    item.bytes = reader.integer<int64_t>(object, "bytes", {path, "bytes"}, int64Range);
    item.isDirectory = reader.boolean(object, "isDirectory", {path, "isDirectory"});
    item.conflict = reader.boolean(object, "conflict", {path, "conflict"});
    item.identity = decodeIdentity(
        reader, reader.field(object, "identity", {path, "identity"}, &Json::is_object, "对象"),
        path + ".identity");
    return item;
}

} // namespace

std::string encode(const MoveBatch& batch)
{
    JsonWriter out(256 + batch.items.size() * 256);
    out.raw("{");
    out.key("id");
    out.string(batch.id.text());
    out.raw(",");
    out.key("createdAt");
    out.number(batch.createdAt - referenceEpoch);
    out.raw(",");
    out.key("root");
    out.string(fileUrl(batch.root));
    out.raw(",");
    out.key("identity");
    writeIdentity(out, batch.identity);
    out.raw(",");
    out.key("items");
    out.raw("[");
    for (std::size_t i = 0; i < batch.items.size(); ++i) {
        if (i > 0)
            out.raw(",");
        writeItem(out, batch.items[i]);
    }
    out.raw("]");
    if (batch.moved) {
        out.raw(",");
        out.key("moved");
        out.integer(*batch.moved);
    }
    out.raw(",");
    out.key("isRestored");
    out.boolean(batch.isRestored);
    out.raw("}");
    return out.take();
}

MoveBatch decode(std::string_view bytes, const std::filesystem::path& file)
{
    const Reader reader(file);
    Json object;
    try {
        object = Json::parse(bytes);
    } catch (const nlohmann::json::parse_error& error) {
        reader.fail("内容不是有效的 JSON（第 " + std::to_string(error.byte) + " 个字节附近）");
    } catch (const nlohmann::json::out_of_range&) {
        reader.fail("内容里有一个超出范围的数字");
    }
    if (!object.is_object())
        reader.fail("内容应为一个 JSON 对象");

    MoveBatch batch;
    const std::string idText = reader.text(object, "id", "id");
    const std::optional<Uuid> id = Uuid::parse(idText);
    if (!id)
        reader.fail("字段“id”不是有效的 UUID");
    batch.id = *id;
    batch.createdAt = reader.time(object, "createdAt", "createdAt");

    const std::optional<std::filesystem::path> root = pathOfFileUrl(reader.text(object, "root", "root"));
    if (!root)
        reader.fail("字段“root”不是有效的文件网址");
    batch.root = *root;

    batch.identity =
        decodeIdentity(reader, reader.field(object, "identity", "identity", &Json::is_object, "对象"), "identity");

    const Json& items = reader.field(object, "items", "items", &Json::is_array, "数组");
    batch.items.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        batch.items.push_back(decodeItem(reader, items[i], "items[" + std::to_string(i) + "]"));

    if (const auto moved = object.find("moved"); moved != object.end() && !moved->is_null())
        batch.moved = reader.integer<int64_t>(*moved, "moved", int64Range);
    batch.isRestored = reader.boolean(object, "isRestored", "isRestored");
    return batch;
}

} // namespace verandel::journal
