// The journal's own reader of plain JSON against nlohmann's parser: for every
// text it takes, the same events in the same order; anything else it leaves
// to nlohmann. Checked on a table of texts and on many damaged journal files.

#include "Journal.hpp"
#include "JsonEvents.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

using namespace verandel;

namespace {

using Json = nlohmann::json;

// Every event as one line of text; numbers with their kind, doubles by their bits.
struct Recorder {
    std::vector<std::string> events;
    bool failed = false;

    bool null() { return add("null"); }
    bool boolean(bool value) { return add(value ? "true" : "false"); }
    bool number_integer(int64_t value) { return add("int " + std::to_string(value)); }
    bool number_unsigned(uint64_t value) { return add("unsigned " + std::to_string(value)); }
    bool number_float(double value, const std::string&) { return add("double " + std::to_string(std::bit_cast<uint64_t>(value))); }
    bool string(std::string& text) { return add("string " + text); }
    bool binary(Json::binary_t&) { return add("binary"); }
    bool start_object(std::size_t) { return add("{"); }
    bool end_object() { return add("}"); }
    bool start_array(std::size_t) { return add("["); }
    bool end_array() { return add("]"); }
    bool key(std::string& name) { return add("key " + name); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&)
    {
        failed = true;
        return false;
    }

private:
    bool add(std::string event)
    {
        events.push_back(std::move(event));
        return true;
    }
};

// Whether the journal's reader takes `text`; where it does, nlohmann must
// take it too, with the same events.
bool takenAlike(const std::string& text)
{
    Recorder ours;
    if (!journal::readJsonEvents(text, ours))
        return false;
    Recorder theirs;
    Json::sax_parse(text, &theirs);
    EXPECT_FALSE(theirs.failed) << "taken, though not JSON: " << text;
    EXPECT_EQ(ours.events, theirs.events) << text;
    return true;
}

MoveBatch batchWithHostileNames()
{
    MoveBatch batch;
    batch.id = Uuid::random();
    batch.createdAt = 1.7e9 + 0.25;
    batch.root = "/home/someone/桌面";
    batch.identity = {12, 34, 1700000000, 5};
    batch.moved = 5;
    const std::vector<std::string> names{"plain.txt", "quote \" and \\ back", "two\nlines\ttab\x01\x1f.txt",
                                         "照片 😀.png", "\u202Etxt.exe", "colon: and ? star*", "\x7f"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        OrganizationItem item;
        item.name = names[i];
        item.group = i % 2 ? "文档" : "其他";
        item.modified = 1.7e9 + double(i) + 0.123456789;
        item.bytes = int64_t(i) * 1'000'000'007;
        item.identity = {12, 100000 + i, 1700000000 + int64_t(i), 999999999};
        batch.items.push_back(item);
    }
    return batch;
}

} // namespace

TEST(JsonEventsTest, PlainJsonReadsAsNlohmannReadsIt)
{
    const std::vector<std::string> texts{
        "{}", "[]", " \n\t{ } \r\n", R"({"a":1,"b":-1,"c":0,"d":-0,"e":1.5,"f":-2.5e-3,"g":1E+2})",
        R"({"max":18446744073709551615,"over":18446744073709551616,"min":-9223372036854775808,"under":-9223372036854775809})",
        R"([true,false,null,"",[],{},[[[]]],{"k":{"k":{}}}])", R"({"dup":1,"dup":2})",
        R"(["\"\\\/\b\f\n\r\t","\u0000","\u00e9\u4e2d","\ud83d\ude00","tail\u0041"])", R"("just a string")", "12",
        "0.1", "1e308", "5e-324", R"({"名前":"照片 😀"})", R"([1 , 2 ,3])",
    };
    for (const std::string& text : texts)
        EXPECT_TRUE(takenAlike(text)) << text;
}

TEST(JsonEventsTest, AnythingElseIsLeftToNlohmann)
{
    const std::vector<std::string> texts{
        "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[01]", "[1.]", "[.5]", "[-]", "[1e]", "[+1]",
        "[1e400]", "[-1e400]", "[NaN]", "[tru]", "[nul]", "\"open", "\"bad \\x escape\"", "\"\\u12\"", "\"\\ud83d\"",
        "\"\\ude00\"", "\"\\ud83d\\u0041\"", "\"tab\there\"", "\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"",
        "\xEF\xBB\xBF{}", "{} {}", "{}x", "// c\n{}", "[1]]", "{\"a\":[}", "{\"a\":1]",
    };
    for (const std::string& text : texts) {
        Recorder ours;
        EXPECT_FALSE(journal::readJsonEvents(text, ours)) << text;
    }
}

// A journal file as written, then damaged in many ways: whatever of it the
// journal's reader takes, it reads exactly as nlohmann does.
TEST(JsonEventsTest, DamagedJournalFilesReadAlikeOrGoToNlohmann)
{
    const std::string text = journal::encode(batchWithHostileNames());
    ASSERT_TRUE(takenAlike(text));
    std::mt19937 random(20261217);
    const std::string inserts[] = {"\"", "\\", ",", "}", "]", "{", "[", " ", "0", "-", ".", "e", "\\u", "\xff", "\n", ":"};
    int taken = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string damaged = text;
        const std::size_t at = random() % damaged.size();
        switch (random() % 4) {
        case 0: damaged[at] = char(random() % 256); break;
        case 1: damaged.erase(at, 1 + random() % 3); break;
        case 2: damaged.insert(at, inserts[random() % std::size(inserts)]); break;
        case 3: damaged.resize(at); break;
        }
        taken += takenAlike(damaged) ? 1 : 0;
    }
    // Many of the damaged files are still JSON (a digit changed, a letter of
    // a name): those are read here, not handed on.
    EXPECT_GT(taken, 1000);
}

TEST(JsonEventsTest, JournalFilesAreReadBackWhole)
{
    const MoveBatch batch = batchWithHostileNames();
    const journal::StoredBatch stored = journal::decodeStored(journal::encode(journal::StoredBatch{batch, true}), "x.json");
    EXPECT_EQ(stored.batch, batch);
    EXPECT_TRUE(stored.closed);
}
