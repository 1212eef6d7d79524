/*
 * Pins the JSON text of a journal batch in both directions: what journal::encode writes for a
 * MoveBatch, and what journal::decode accepts or refuses. Decoding cases start from a shared
 * template text, change a detail with replaced(), and compare the batch or the error that comes
 * back. Times are seconds since 1970 in memory but seconds since journal::referenceEpoch in the
 * text, so the two sides differ by 978307200. Refusals arrive as PlatformError, whose message
 * names the file and the field. The last test covers StoredBatch, which pairs a batch with a
 * closed flag.
 */
#include "BatchFixtures.hpp"
#include "Journal.hpp"

#include <verandel/platform/PlatformError.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace verandel;
using verandel::test::replaced;

namespace {

// The text to decode is passed in directly; this path is what errors name as the file, so the
// expected messages contain it.
const std::filesystem::path someFile = "/journal/batch.json";

// A valid batch of one item for the encoding tests. Each test gets its own copy and may change it
// freely.
MoveBatch sampleBatch()
{
    MoveBatch batch;
    batch.id = *Uuid::parse("0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B");
    batch.createdAt = 1715000000.25;
    batch.root = "/home/ann/Desktop";
    // The order is device, inode, birth seconds, birth nanoseconds, the same order in which the
    // keys are written.
    batch.identity = {2049, 131073, 1700000000, 123456789};
    OrganizationItem item;
    item.name = "a.png";
    item.group = "图片";
    item.modified = 1714999999.123456789;
    item.bytes = 2048;
    item.identity = {2049, 131074, 1700000001, 5};
    batch.items.push_back(item);
    return batch;
}

// The same batch as sampleBatch(), with its items written as given.
std::string batchText(const std::string& items, const std::string& tail = R"(,"isRestored":false)")
{
    // The tail holds whatever follows the items, so a case can add, drop or repeat keys there; an
    // empty tail leaves isRestored out. The createdAt here reads back as 978307200 + 737000000 =
    // 1715307200.
    return R"({"id":"0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B","createdAt":737000000,"root":"file:///home/ann/Desktop",)"
           R"("identity":{"device":2049,"inode":131073,"birthSeconds":1700000000,"birthNanoseconds":5},"items":)" +
           items + tail + "}";
}

// The identity values differ from those of the batch around it (birthNanoseconds is 4 here and 5
// there), so a text replacement in a whole batch can pick out one of the two.
const std::string sampleItem =
    R"({"name":"a.png","group":"图片","modified":1.5,"bytes":2048,"isDirectory":false,"conflict":false,)"
    R"("identity":{"device":1,"inode":2,"birthSeconds":3,"birthNanoseconds":4}})";


// For texts expected to be valid: an error is not caught here and fails the test that called.
MoveBatch decodeText(const std::string& text)
{
    return journal::decode(text, someFile);
}

// Returns the message of the refusal, so that a case can compare it as text. Exceptions of another
// type are not caught and fail the calling test.
std::string decodeError(const std::string& text)
{
    try {
        journal::decode(text, someFile);
    } catch (const PlatformError& error) {
        return error.what();
    }
    // Reached when the text was accepted. No expected message looks like this, so a wrongly
    // accepted text fails its comparison and the output shows why.
    return "(no error)";
}

} // namespace

// The whole text is compared, so a changed key order, an added space or a number written in
// another form fails here.
TEST(JournalCodecTest, WritesCompactJsonInFieldOrderWithoutAbsentMoved)
{
    MoveBatch batch = sampleBatch();
    // A time is stored relative to the epoch: 100 seconds after it is written as 100.0, and half a
    // second before it, below, as -0.5.
    batch.createdAt = journal::referenceEpoch + 100;
    batch.items[0].modified = journal::referenceEpoch - 0.5;
    EXPECT_EQ(journal::encode(batch),
              R"({"id":"0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B","createdAt":100.0,"root":"file:///home/ann/Desktop",)"
              R"("identity":{"device":2049,"inode":131073,"birthSeconds":1700000000,"birthNanoseconds":123456789},)"
              R"("items":[{"name":"a.png","group":"图片","modified":-0.5,"bytes":2048,"isDirectory":false,)"
              R"("conflict":false,"identity":{"device":2049,"inode":131074,"birthSeconds":1700000001,)"
              R"("birthNanoseconds":5}}],"isRestored":false})");

    // An absent moved leaves its key out, as the text above shows. Once set, it stands between the
    // items and isRestored.
    batch.moved = 1;
    batch.isRestored = true;
    const std::string text = journal::encode(batch);
    EXPECT_NE(text.find(R"(}}],"moved":1,"isRestored":true})"), std::string::npos) << text;
}

// Writes values at the ends of their ranges and reads them back; the batch must come back equal in
// every compared field.
TEST(JournalCodecTest, ExtremeAndAwkwardValuesSurviveAWriteAndARead)
{
    MoveBatch batch = sampleBatch();
    // The smallest device and birth seconds, the largest inode, and the last nanosecond of a
    // second. One more nanosecond would be refused on reading.
    batch.identity = {std::numeric_limits<int32_t>::min(), std::numeric_limits<uint64_t>::max(),
                      std::numeric_limits<int64_t>::min(), 999'999'999};
    // Quotes and a backslash have to be escaped in JSON, and so does the tab in the second item's
    // name below.
    batch.items[0].name = R"(报告 "最终版" \ 备份.txt)";
    batch.items[0].bytes = std::numeric_limits<int64_t>::max();
    batch.items[0].modified = 0; // long before the journal's epoch
    // The copy is taken after the changes above, so the second item starts with the same size and
    // identity. A vector may be given one of its own elements here, even when it has to grow.
    batch.items.push_back(batch.items[0]);
    batch.items[1].name = "文件夹\t\u00e9";
    batch.items[1].isDirectory = true;
    // The fraction survives because the epoch is a whole number and the difference, about
    // 1021692799.99, still fits a double exactly; adding the epoch back gives the same value.
    batch.items[1].modified = 1999999999.987654321;
    batch.items[1].identity.device = std::numeric_limits<int32_t>::max();
    // Two is the highest count this batch can have, since moved may not exceed the number of
    // items.
    batch.moved = 2;

    const std::string text = journal::encode(batch);
    // This is 2^64-1. Passing it through a double or a signed integer on the way would change its
    // digits.
    EXPECT_NE(text.find("18446744073709551615"), std::string::npos) << text;
    EXPECT_NE(text.find("报告"), std::string::npos) << "non-ASCII is written as itself";
    EXPECT_EQ(decodeText(text), batch);
}

// Checks the written URL and the path read back separately, so that an encoder and a decoder with
// the same mistake do not hide each other.
TEST(JournalCodecTest, RootIsAPercentEncodedFileUrlThatReadsBackToTheSamePath)
{
    struct Case {
        const char* path;
        const char* url;
    };
    // Non-ASCII characters are escaped byte by byte in UTF-8, so 桌 becomes %E6%A1%8C. The
    // characters %, # and ? must be escaped too, or they would read as an escape, a fragment and a
    // query. The root directory keeps its single slash.
    const Case cases[] = {
        {"/home/ann/My Desktop", "file:///home/ann/My%20Desktop"},
        {"/home/ann/桌面", "file:///home/ann/%E6%A1%8C%E9%9D%A2"},
        {"/tmp/a%b#c?d", "file:///tmp/a%25b%23c%3Fd"},
        {"/tmp/x-y_z.~1", "file:///tmp/x-y_z.~1"},
        {"/", "file:///"},
    };
    for (const Case& c : cases) {
        MoveBatch batch = sampleBatch();
        batch.root = c.path;
        const std::string text = journal::encode(batch);
        // The search includes the closing quote, so a URL with anything added, such as a trailing
        // slash, does not match.
        EXPECT_NE(text.find(std::string("\"root\":\"") + c.url + "\""), std::string::npos) << text;
        EXPECT_EQ(decodeText(text).root, batch.root) << c.path;
    }
}

// Lists texts that differ from what encode writes but must still be read, each with a check of the
// value that matters.
TEST(JournalCodecTest, AcceptedVariantsReadAsExpected)
{
    const std::string plain = batchText("[" + sampleItem + "]");
    struct Case {
        const char* label;
        std::string text;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*check)(const MoveBatch&);
    };
    // The count in moved may come before the items it counts: insert(1, ...) puts it right after
    // the opening brace. Its range can therefore be judged only once the items are known.
    const Case cases[] = {
        {"moved missing is absent", plain, [](const MoveBatch& b) { EXPECT_FALSE(b.moved); }},
        {"moved null is absent", batchText("[]", R"(,"moved":null,"isRestored":true)"),
         [](const MoveBatch& b) {
             // A null here means the same as a missing key. For isRestored, by contrast, null is
             // refused.
             EXPECT_FALSE(b.moved);
             EXPECT_TRUE(b.isRestored);
         }},
        {"moved present", batchText("[" + sampleItem + "]", R"(,"moved":1,"isRestored":false)"),
         [](const MoveBatch& b) { EXPECT_EQ(b.moved, 1); }},
        {"moved of none", batchText("[" + sampleItem + "]", R"(,"moved":0,"isRestored":false)"),
         [](const MoveBatch& b) { EXPECT_EQ(b.moved, 0); }},
        {"moved of none without items", batchText("[]", R"(,"moved":0,"isRestored":false)"),
         [](const MoveBatch& b) { EXPECT_EQ(b.moved, 0); }},
        {"moved before the items it counts", batchText("[" + sampleItem + "]", R"(,"isRestored":false)").insert(1, R"("moved":1,)"),
         [](const MoveBatch& b) { EXPECT_EQ(b.moved, 1); }},
        {"a size of zero and the last nanosecond of a second",
         batchText("[" + replaced(replaced(sampleItem, "2048", "0"), "\"birthNanoseconds\":4", "\"birthNanoseconds\":999999999") + "]"),
         [](const MoveBatch& b) {
             // Zero is the smallest size allowed, and 999999999 the largest nanosecond value; the
             // values just outside both limits are refused in a later test.
             EXPECT_EQ(b.items.at(0).bytes, 0);
             EXPECT_EQ(b.items.at(0).identity.birthNanoseconds, 999999999);
         }},
        {"names with dots, spaces and backslashes",
         batchText("[" + replaced(replaced(sampleItem, "\"a.png\"", R"(".hidden ...\\ \u00e9")"), "\"图片\"", R"("...")") + "]"),
         [](const MoveBatch& b) {
             EXPECT_EQ(b.items.at(0).name, ".hidden ...\\ \u00e9");
             // Three dots are an ordinary name; the special ones are a single dot and two dots.
             EXPECT_EQ(b.items.at(0).group, "...");
         }},
        {"empty items", batchText("[]"), [](const MoveBatch& b) { EXPECT_TRUE(b.items.empty()); }},
        {"whole createdAt", plain,
         [](const MoveBatch& b) { EXPECT_EQ(b.createdAt, journal::referenceEpoch + 737000000); }},
        {"createdAt zero is the epoch itself", replaced(plain, "737000000", "0"),
         [](const MoveBatch& b) { EXPECT_EQ(b.createdAt, 978307200.0); }},
        {"negative createdAt lies before the epoch", replaced(plain, "737000000", "-86400.5"),
         [](const MoveBatch& b) { EXPECT_EQ(b.createdAt, 978307200.0 - 86400.5); }},
        {"lower-case id", replaced(plain, "0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B", "0f8e1d2c-3b4a-4958-8a7b-6c5d4e3f2a1b"),
         [](const MoveBatch& b) { EXPECT_EQ(b.id.text(), "0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B"); }},
        {"keys in another order and unknown keys at every level",
         R"({"isRestored":false,"future":{"x":[1,2]},"items":[{"identity":{"birthNanoseconds":4,"extra":null,)"
         R"("birthSeconds":3,"inode":2,"device":1},"conflict":false,"isDirectory":false,"bytes":2048,)"
         R"("modified":1.5,"group":"图片","name":"a.png","tag":"blue"}],"identity":{"birthNanoseconds":5,)"
         R"("birthSeconds":1700000000,"inode":131073,"device":2049,"volume":"x"},"root":"file:///home/ann/Desktop",)"
         R"("createdAt":737000000,"id":"0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B"})",
         [](const MoveBatch& b) { EXPECT_EQ(b, journal::decode(batchText("[" + sampleItem + "]"), someFile)); }},
        {"a whole number written with a fraction where an integer is needed",
         batchText(R"([{"name":"n","group":"g","modified":0,"bytes":3.0,"isDirectory":true,"conflict":false,)"
                   R"("identity":{"device":-7.0,"inode":1e3,"birthSeconds":-2,"birthNanoseconds":0}}])"),
         [](const MoveBatch& b) {
             // A number with a fraction part or an exponent passes as an integer when its value is
             // whole: 3.0 gives 3, -7.0 gives -7 and 1e3 gives 1000.
             EXPECT_EQ(b.items.at(0).bytes, 3);
             EXPECT_EQ(b.items.at(0).identity.device, -7);
             EXPECT_EQ(b.items.at(0).identity.inode, 1000u);
             // A modified of 0 is the journal's epoch, not 1970.
             EXPECT_EQ(b.items.at(0).modified, journal::referenceEpoch);
         }},
        {"root with localhost, a trailing slash and an encoded space",
         replaced(plain, "file:///home/ann/Desktop", "FILE://localhost/home/ann/My%20Desktop/"),
         [](const MoveBatch& b) { EXPECT_EQ(b.root, "/home/ann/My Desktop"); }},
        {"root without an authority", replaced(plain, "file:///home", "file:/home"),
         [](const MoveBatch& b) { EXPECT_EQ(b.root, "/home/ann/Desktop"); }},
        {"byte-order mark and white space", "\xEF\xBB\xBF \n" + plain + "\n",
         [](const MoveBatch& b) { EXPECT_EQ(b.items.size(), 1u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Declared outside the assertion because the check below still needs it.
        MoveBatch batch;
        // If decoding throws, the text is decoded once more just to show its message, and the test
        // ends there.
        ASSERT_NO_THROW(batch = journal::decode(c.text, someFile)) << decodeError(c.text);
        c.check(batch);
    }
}

// Each text has one fault, and the message must name the field with its full path, such as
// items[0].identity.inode.
TEST(JournalCodecTest, RefusedFilesSayWhichFileAndWhatIsWrong)
{
    const std::string plain = batchText("[" + sampleItem + "]");
    // Changes the item before it is put into the batch, so a key such as inode is replaced in the
    // item and not in the batch's own identity.
    const auto withItem = [](const std::string& from, const std::string& to) {
        return batchText("[" + replaced(sampleItem, from, to) + "]");
    };
    struct Case {
        const char* label;
        std::string text;
        const char* problem;
    };
    // These two strings are named variables because the table keeps pointers into them; a
    // temporary would be gone before the loop runs.
    const std::string notJson = "内容不是有效的 JSON";
    const std::string badRoot = "字段“root”不是有效的文件网址";
    // Limits are tested one step outside: 2147483648 is 2^31, one above the largest device. The
    // size 9007199254740993.0 is 2^53+1, which a double cannot hold exactly, so it is refused
    // although it would fit 64 bits; written without the fraction, large integers are read
    // exactly. The text cut at 40 characters ends inside the id.
    const Case cases[] = {
        {"empty file", "", "内容不是有效的 JSON（第 1 个字节附近）"},
        {"cut short", plain.substr(0, 40), notJson.c_str()},
        {"two values", plain + "{}", notJson.c_str()},
        {"array at the top", "[" + plain + "]", "内容应为一个 JSON 对象"},
        {"invalid UTF-8 in a name", withItem("a.png", "a\xFF.png"), notJson.c_str()},
        {"lone surrogate in a name", withItem("a.png", "\\ud800"), notJson.c_str()},
        {"isRestored missing", batchText("[]", ""), "缺少字段“isRestored”"},
        {"isRestored null", batchText("[]", R"(,"isRestored":null)"), "字段“isRestored”为空"},
        {"isRestored as a number", batchText("[]", R"(,"isRestored":0)"), "字段“isRestored”应为布尔值（true 或 false）"},
        {"id null", replaced(plain, "\"0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B\"", "null"), "字段“id”为空"},
        {"id not a UUID", replaced(plain, "0F8E1D2C-", "0F8E1D2C"), "字段“id”不是有效的 UUID"},
        {"createdAt as text", replaced(plain, "737000000", "\"737000000\""), "字段“createdAt”应为数字"},
        {"createdAt beyond a double", replaced(plain, "737000000", "1e999"), "内容里有一个超出范围的数字"},
        {"identity as an array", replaced(plain, R"("identity":{"device":2049,"inode":131073,"birthSeconds":1700000000,"birthNanoseconds":5})",
                  R"("identity":[])"),
         "字段“identity”应为对象"},
        {"items as an object", batchText("{}"), "字段“items”应为数组"},
        {"item that is not an object", batchText("[1]"), "字段“items[0]”应为对象"},
        {"item without identity", batchText(R"([{"name":"n","group":"g","modified":0,"bytes":1,)"
                                            R"("isDirectory":false,"conflict":false}])"),
         "缺少字段“items[0].identity”"},
        {"item name as a number", withItem("\"a.png\"", "7"), "字段“items[0].name”应为文本"},
        {"device of 2^31", replaced(plain, "\"device\":2049", "\"device\":2147483648"),
         "字段“identity.device”应为 32 位有符号整数范围内的整数"},
        {"device below -2^31", replaced(plain, "\"device\":2049", "\"device\":-2147483649"),
         "字段“identity.device”应为 32 位有符号整数范围内的整数"},
        {"negative inode", withItem("\"inode\":2", "\"inode\":-1"),
         "字段“items[0].identity.inode”应为 64 位无符号整数范围内的整数"},
        {"inode of 2^64", withItem("\"inode\":2", "\"inode\":18446744073709551616"),
         "字段“items[0].identity.inode”应为 64 位无符号整数范围内的整数"},
        {"bytes of 2^63", withItem("2048", "9223372036854775808"),
         "字段“items[0].bytes”应为 64 位有符号整数范围内的整数"},
        {"bytes with a fraction", withItem("2048", "2048.5"), "字段“items[0].bytes”应为整数，不能带小数"},
        {"whole float too large to be exact", withItem("2048", "9007199254740993.0"),
         "字段“items[0].bytes”应为 64 位有符号整数范围内的整数"},
        {"moved with a fraction", batchText("[]", R"(,"moved":0.5,"isRestored":false)"),
         "字段“moved”应为整数，不能带小数"},
        {"moved as text", batchText("[]", R"(,"moved":"1","isRestored":false)"), "字段“moved”应为数字"},
        {"root as a plain path", replaced(plain, "file:///home", "/home"), badRoot.c_str()},
        {"root on another host", replaced(plain, "file:///home", "file://server/home"), badRoot.c_str()},
        {"root of another scheme", replaced(plain, "file:///home", "http:///home"), badRoot.c_str()},
        {"root with a cut escape", replaced(plain, "Desktop", "Desktop%2"), badRoot.c_str()},
        {"root with a bad escape", replaced(plain, "Desktop", "Desk%zztop"), badRoot.c_str()},
        {"root with an encoded NUL", replaced(plain, "Desktop", "Desk%00top"), badRoot.c_str()},
        {"root with a raw space", replaced(plain, "Desktop", "My Desktop"), badRoot.c_str()},
        {"root with a query", replaced(plain, "Desktop", "Desktop?x=1"), badRoot.c_str()},
        {"root with a relative path", replaced(plain, "file:///home", "file:home"), badRoot.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An accepted text gives "(no error)" here, which fails both checks below.
        const std::string message = decodeError(c.text);
        // Only the start is compared, because a JSON error goes on to say where it occurred. The
        // empty file's row spells that position out.
        EXPECT_TRUE(message.starts_with("整理记录“/journal/batch.json”无法读取：" + std::string(c.problem))) << message;
        EXPECT_TRUE(message.ends_with("。")) << message;
    }
}

// Damage that leaves valid JSON no version of the program writes: each file is
// named with its problem, read by the journal's own reader and by nlohmann's
// parser (a byte order mark sends it there) alike.
TEST(JournalCodecTest, ImpossibleContentIsNamedByItsProblem)
{
    const std::string plain = batchText("[" + sampleItem + "]");
    // The second item differs from the first in name alone, so a wrong index in a reported field
    // shows up as items[0] instead of items[1].
    const std::string twoItemList = "[" + sampleItem + "," + replaced(sampleItem, "a.png", "b.png") + "]";
    const std::string twoItems = batchText(twoItemList);
    const auto withItem = [](const std::string& from, const std::string& to) {
        return batchText("[" + replaced(sampleItem, from, to) + "]");
    };
    const auto ending = [](const std::string& items, const std::string& tail) { return batchText(items, tail); };
    // Besides the message, each row gives the parts of the Problem: its code, the path of the
    // field, and a detail, which is the highest moved allowed when the count is out of range and
    // empty otherwise.
    struct Case {
        const char* label;
        std::string text;
        ProblemCode code;
        const char* field;
        const char* detail;
        const char* message;
    };
    // A repeated key is refused whatever its values: alike, null the first time, or of the wrong
    // type the second time. For moved, a positive count without items has its own code, while -1
    // without items is out of range with the limit 0. With two items, a moved of 3 is refused and
    // the detail is 2.
    const Case cases[] = {
        {"isRestored written twice, the later true", ending("[" + sampleItem + "]", R"(,"isRestored":false,"isRestored":true)"),
         ProblemCode::journalDuplicateKey, "isRestored", "", "键 isRestored 出现了两次"},
        {"isRestored written twice alike", ending("[]", R"(,"isRestored":false,"isRestored":false)"),
         ProblemCode::journalDuplicateKey, "isRestored", "", "键 isRestored 出现了两次"},
        {"moved written twice, first null", ending("[" + sampleItem + "]", R"(,"moved":null,"moved":1,"isRestored":false)"),
         ProblemCode::journalDuplicateKey, "moved", "", "键 moved 出现了两次"},
        {"isClosed written twice", ending("[]", R"(,"isRestored":false,"isClosed":true,"isClosed":false)"),
         ProblemCode::journalDuplicateKey, "isClosed", "", "键 isClosed 出现了两次"},
        {"id written twice", replaced(plain, R"("createdAt")", R"("id":"0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1C","createdAt")"),
         ProblemCode::journalDuplicateKey, "id", "", "键 id 出现了两次"},
        {"items written twice, the later empty", ending("[" + sampleItem + "]", R"(,"items":[],"isRestored":false)"),
         ProblemCode::journalDuplicateKey, "items", "", "键 items 出现了两次"},
        {"batch identity written twice", replaced(plain, R"("items":)", R"("identity":{},"items":)"),
         ProblemCode::journalDuplicateKey, "identity", "", "键 identity 出现了两次"},
        {"a key of the batch's identity written twice", replaced(plain, R"("inode":131073,)", R"("inode":131073,"inode":7,)"),
         ProblemCode::journalDuplicateKey, "identity.inode", "", "键 identity.inode 出现了两次"},
        {"an item's name written twice", withItem(R"("name":"a.png",)", R"("name":"a.png","name":"b.png",)"),
         ProblemCode::journalDuplicateKey, "items[0].name", "", "键 items[0].name 出现了两次"},
        {"a key of the second item's identity written twice",
         replaced(twoItems, R"("birthNanoseconds":4}}])", R"("birthNanoseconds":4,"device":1}}])"),
         ProblemCode::journalDuplicateKey, "items[1].identity.device", "", "键 items[1].identity.device 出现了两次"},
        {"an item's identity written twice", withItem(R"("birthNanoseconds":4}})", R"("birthNanoseconds":4},"identity":[]})"),
         ProblemCode::journalDuplicateKey, "items[0].identity", "", "键 items[0].identity 出现了两次"},
        {"moved above zero with no items", ending("[]", R"(,"moved":2,"isRestored":false)"),
         ProblemCode::journalMovedWithoutItems, "moved", "", "字段“moved”大于 0，记录里却没有项目"},
        {"moved negative", ending("[" + sampleItem + "]", R"(,"moved":-5,"isRestored":false)"),
         ProblemCode::journalMovedOutOfRange, "moved", "1", "字段“moved”应在 0 到 1 之间，即不超过记录里的项目数"},
        {"moved negative with no items", ending("[]", R"(,"moved":-1,"isRestored":true)"),
         ProblemCode::journalMovedOutOfRange, "moved", "0", "字段“moved”应在 0 到 0 之间，即不超过记录里的项目数"},
        {"moved above the items listed", ending(twoItemList, R"(,"moved":3,"isRestored":false)"),
         ProblemCode::journalMovedOutOfRange, "moved", "2", "字段“moved”应在 0 到 2 之间，即不超过记录里的项目数"},
        {"moved of 2^63-1", ending("[" + sampleItem + "]", R"(,"moved":9223372036854775807,"isRestored":false)"),
         ProblemCode::journalMovedOutOfRange, "moved", "1", "字段“moved”应在 0 到 1 之间，即不超过记录里的项目数"},
        {"moved before the items, above them", ending("[]", R"(,"isRestored":false)").insert(1, R"("moved":1,)"),
         ProblemCode::journalMovedWithoutItems, "moved", "", "字段“moved”大于 0，记录里却没有项目"},
        {"negative size", withItem("2048", "-1"), ProblemCode::journalNegativeSize, "items[0].bytes", "",
         "字段“items[0].bytes”不能为负数"},
        {"negative size written with a fraction", withItem("2048", "-2.0"), ProblemCode::journalNegativeSize,
         "items[0].bytes", "", "字段“items[0].bytes”不能为负数"},
        {"an item's birth nanoseconds negative", withItem(R"("birthNanoseconds":4)", R"("birthNanoseconds":-1)"),
         ProblemCode::journalInvalidNanoseconds, "items[0].identity.birthNanoseconds", "",
         "字段“items[0].identity.birthNanoseconds”应在 0 到 999999999 之间"},
        {"the batch's birth nanoseconds a whole second",
         replaced(plain, R"("birthNanoseconds":5)", R"("birthNanoseconds":1000000000)"),
         ProblemCode::journalInvalidNanoseconds, "identity.birthNanoseconds", "",
         "字段“identity.birthNanoseconds”应在 0 到 999999999 之间"},
        {"empty name", withItem(R"("a.png")", R"("")"), ProblemCode::journalInvalidName, "items[0].name", "",
         "字段“items[0].name”不是有效的文件名"},
        {"name that is a path", withItem(R"("a.png")", R"("Pictures/a.png")"), ProblemCode::journalInvalidName,
         "items[0].name", "", "字段“items[0].name”不是有效的文件名"},
        {"name that climbs out", withItem(R"("a.png")", R"("..")"), ProblemCode::journalInvalidName, "items[0].name", "",
         "字段“items[0].name”不是有效的文件名"},
        {"name with an escaped slash", withItem(R"("a.png")", R"("a\/b")"), ProblemCode::journalInvalidName,
         "items[0].name", "", "字段“items[0].name”不是有效的文件名"},
        {"name with a NUL", withItem(R"("a.png")", R"("a\u0000.png")"), ProblemCode::journalInvalidName, "items[0].name",
         "", "字段“items[0].name”不是有效的文件名"},
        {"group that is the folder itself", withItem(R"("图片")", R"(".")"), ProblemCode::journalInvalidName,
         "items[0].group", "", "字段“items[0].group”不是有效的文件名"},
        {"empty group", withItem(R"("图片")", R"("")"), ProblemCode::journalInvalidName, "items[0].group", "",
         "字段“items[0].group”不是有效的文件名"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same fault must give the same Problem and message on both ways of reading, so each
        // row runs twice.
        for (const std::string& text : {c.text, "\xEF\xBB\xBF" + c.text}) {
            try {
                journal::decode(text, someFile);
                // Decoding should have thrown. The failure is recorded without ending the test, so
                // the remaining rows still run.
                ADD_FAILURE() << "read as a batch: " << text;
            } catch (const PlatformError& error) {
                // Comparing the whole Problem also covers the parts shared by every row: the step
                // is none and the file is the path passed to decode.
                EXPECT_EQ(error.problem(),
                          (Problem{c.code, ProblemStep::none, someFile, 0, c.field, c.detail}));
                // The complete message is compared here, including the closing full stop, not just
                // its start.
                EXPECT_EQ(std::string(error.what()),
                          "整理记录“/journal/batch.json”无法读取：" + std::string(c.message) + "。");
            }
        }
    }
}

// Keys the program does not know stay ignored, even written twice: a later
// version's own business.
TEST(JournalCodecTest, AnUnknownKeyWrittenTwiceIsStillIgnored)
{
    // The unknown keys are repeated at two levels, inside the item and at the end of the batch,
    // with values of different types.
    const std::string text = batchText("[" + replaced(sampleItem, R"("name")", R"("tag":1,"tag":[2],"name")") + "]",
                                       R"(,"isRestored":false,"later":{},"later":null)");
    // Equality with the batch read from the text without those keys shows that they neither fail
    // nor change anything.
    EXPECT_EQ(decodeText(text), decodeText(batchText("[" + sampleItem + "]")));
}

TEST(JournalCodecTest, ANameThatIsNotUtf8CannotBeEncoded)
{
    MoveBatch batch = sampleBatch();
    // The byte FF cannot occur in UTF-8, though a Linux file name may contain it. Encoding must
    // throw rather than write a name that would read back differently.
    batch.items[0].name = "bad\xFF";
    EXPECT_THROW(journal::encode(batch), PlatformError);
}

// A closing is one key at the end of the object, written only once a batch is
// closed: a batch never closed is written byte for byte as before, and a
// reader that knows nothing of closings reads a closed batch unchanged.
TEST(JournalCodecTest, AClosingIsOneKeyThatOnlyAClosedBatchHas)
{
    MoveBatch batch = sampleBatch();
    batch.moved = 1;
    const std::string plain = journal::encode(batch);
    // A StoredBatch that is not closed gets no isClosed key at all, not one set to false.
    EXPECT_EQ(journal::encode(journal::StoredBatch{batch, false}), plain);
    const std::string closed = journal::encode(journal::StoredBatch{batch, true});
    // The expected text is the plain one without its last brace, then the new key and the brace
    // again.
    EXPECT_EQ(closed, plain.substr(0, plain.size() - 1) + R"(,"isClosed":true})");

    EXPECT_EQ(journal::decodeStored(plain, someFile), (journal::StoredBatch{batch, false}));
    EXPECT_EQ(journal::decodeStored(closed, someFile), (journal::StoredBatch{batch, true}));
    // MoveBatch has no place for the flag, so decode drops it; decodeStored is the call that keeps
    // it.
    EXPECT_EQ(journal::decode(closed, someFile), batch);
    // A written false is accepted as well and means the same as a missing key. The replaced text
    // "true}" occurs once, at the end, since isRestored is false here.
    EXPECT_FALSE(journal::decodeStored(replaced(closed, "true}", "false}"), someFile).closed);

    // decode checks the type of isClosed even though it does not return the flag, so a text value
    // is refused there too.
    const std::string wrongType = replaced(closed, R"("isClosed":true)", R"("isClosed":"yes")");
    EXPECT_EQ(decodeError(wrongType), "整理记录“/journal/batch.json”无法读取：字段“isClosed”应为布尔值（true 或 false）。");
}
