/*
 * Pins the small value types that the organizer passes around: the wording of its errors, the
 * equality of file identities, the defaults of a batch and the text form of a Uuid. It also checks
 * how findBatch picks one batch when several in a history share an id. Nothing here touches the
 * disk; the values are built in memory and compared with literals or with the C library's own
 * error text.
 */
#include <verandel/HistoryLookup.hpp>
#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace verandel;

TEST(OrganizerErrorTest, EveryMessageIsExact)
{
    const std::pair<OrganizerError, std::string> cases[] = {
        {OrganizerError::busy(), "另一个窗口正在写入整理记录，请稍后重试。"},
        {OrganizerError::changedFolder(), "原文件夹已变化，操作已停止。"},
        {OrganizerError::changedItem(), "源项目已移动或被替换，请重新扫描。"},
        {OrganizerError::missingItem(), "分类文件夹里找不到原项目。"},
        {OrganizerError::destinationExists(), "目标位置已有同名项目。"},
        {OrganizerError::invalidPath(), "文件名不适用于此操作。"},
    };
    for (const auto& [error, message] : cases) {
        // The expected value is a std::string, so this compares the text and not the pointer that
        // what() returns.
        EXPECT_EQ(error.what(), message);
        EXPECT_EQ(error.message(), message);
    }
}

TEST(OrganizerErrorTest, SystemMessageIsLabelThenReasonWithoutSpaces)
{
    const OrganizerError denied = OrganizerError::system("移动文件", EACCES);
    EXPECT_EQ(denied.kind(), OrganizerError::Kind::system);
    EXPECT_EQ(denied.label(), "移动文件");
    EXPECT_EQ(denied.errorNumber(), EACCES);
    // The reason is taken from strerror at run time, so the test holds whatever wording the C
    // library uses. Only the label, 失败 and the full-width colon are fixed.
    EXPECT_EQ(std::string(denied.what()), std::string("移动文件失败：") + std::strerror(EACCES));

    const OrganizerError notPermitted = OrganizerError::system("移动文件", EPERM);
    EXPECT_EQ(std::string(notPermitted.what()), std::string("移动文件失败：") + std::strerror(EPERM));
    // EACCES and EPERM are easily confused, so the two messages must stay distinguishable under
    // the same label.
    EXPECT_NE(std::string(denied.what()), std::string(notPermitted.what()));

    // Thrown and caught as a std::exception, the message is the same.
    try {
        // Catching by reference matters here: a std::exception caught by value would be sliced and
        // lose the message.
        throw OrganizerError::system(OrganizerError::openJournalLabel, ENOENT);
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), std::string("打开整理记录失败：") + std::strerror(ENOENT));
    }
}

TEST(FileIdentityTest, EqualOnlyWhenAllFourFieldsAre)
{
    // Each unequal case below changes exactly one field by one, so leaving any field out of the
    // comparison makes one of them fail.
    const FileIdentity base{7, 42, 1700000000, 5};
    EXPECT_EQ(base, (FileIdentity{7, 42, 1700000000, 5}));
    EXPECT_NE(base, (FileIdentity{7, 42, 1700000000, 6}));
    EXPECT_NE(base, (FileIdentity{7, 42, 1700000001, 5}));
    EXPECT_NE(base, (FileIdentity{7, 43, 1700000000, 5}));
    EXPECT_NE(base, (FileIdentity{8, 42, 1700000000, 5}));
}

TEST(RecordsTest, NewBatchHasNoMovedCountAndCountsItsItems)
{
    MoveBatch batch;
    EXPECT_FALSE(batch.moved.has_value());
    EXPECT_FALSE(batch.isRestored);
    batch.items.resize(3);
    // With three items and moved set to 1, a count of 3 can only come from the items.
    batch.moved = 1;
    EXPECT_EQ(batch.count(), 3);

    OrganizationItem item;
    item.name = "a.png";
    EXPECT_EQ(item.id(), "a.png");
    const OrganizationIssue issue{"a.png", OrganizerError::invalidPath().what()};
    EXPECT_EQ(issue.id(), "a.png");
    EXPECT_EQ(issue.reason, "文件名不适用于此操作。");
    EXPECT_EQ(Organizer::outputName, "桌面分类");
}

TEST(UuidTest, TextIsCanonicalUpperCaseAndParsesInEitherCase)
{
    const Uuid id = Uuid::random();
    const std::string text = id.text();
    // A fatal check, because the fixed positions read below would lie outside a shorter text.
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(text[i], '-');
    EXPECT_EQ(text[14], '4'); // version 4
    EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(Uuid::parse(text), id);

    const auto lower = Uuid::parse("0f8e1d2c-3b4a-4958-8a7b-6c5d4e3f2a1b");
    // Stops the test before an empty optional is dereferenced on the next line.
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(lower->text(), "0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B");
    EXPECT_NE(Uuid::random(), Uuid::random());

    // In order: empty, no hyphens, one digit short, a G that is no hex digit, an underscore for
    // the last hyphen, and braces around the text.
    for (const char* bad : {"", "0F8E1D2C3B4A49588A7B6C5D4E3F2A1B", "0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1",
                            "0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1G", "0F8E1D2C-3B4A-4958-8A7B_6C5D4E3F2A1B",
                            "{0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1}"})
        EXPECT_FALSE(Uuid::parse(bad).has_value()) << bad;
}

TEST(HistoryLookupTest, TheBatchThatCanStillBeUndoneCountsForAnId)
{
    const Uuid shared = *Uuid::parse("6F9619FF-8B86-D011-B42D-00C04FC964FF");
    const Uuid other = *Uuid::parse("0E984725-C51C-4BF4-9960-E1C80E27ABA0");
    const auto batch = [](Uuid id, double createdAt, bool isRestored) {
        MoveBatch result;
        result.id = id;
        result.createdAt = createdAt;
        result.isRestored = isRestored;
        return result;
    };
    // Newest first, as history() lists them: an undone copy before the original.
    const std::vector<MoveBatch> history{batch(shared, 3, true), batch(other, 2, false), batch(shared, 1, false)};
    ASSERT_NE(findBatch(history, shared), nullptr);
    // The batch created at 3 has the same id but is restored, so the lookup must go past it to the
    // one created at 1.
    EXPECT_EQ(findBatch(history, shared)->createdAt, 1);
    EXPECT_EQ(findBatch(history, other)->createdAt, 2);

    // Every copy undone: the newest stands for the id.
    const std::vector<MoveBatch> undone{batch(shared, 3, true), batch(shared, 1, true)};
    EXPECT_EQ(findBatch(undone, shared)->createdAt, 3);
    // An id without a batch, like an empty history on the next line, gives a null pointer, so
    // callers must test the result before using it.
    EXPECT_EQ(findBatch(undone, other), nullptr);
    EXPECT_EQ(findBatch({}, shared), nullptr);
}
