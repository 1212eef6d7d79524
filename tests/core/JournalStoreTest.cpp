/*
 * Exercises the journal folder on a real file system: how its lock is taken, refused, waited for
 * and let go, and how batch files are saved, listed and reported when they cannot be read. Lock
 * tests call journal::withJournalLock directly and use a child process where the holder must be
 * someone else. Listing tests plant files by hand or through journal::save, then read them back
 * through Organizer. history() fails as a whole on one bad batch file, while readableHistory()
 * returns the good batches and names the bad files beside them. Both take the lock themselves, so
 * neither can be called while it is held.
 */
#include "BatchFixtures.hpp"
#include "JournalLockHolder.hpp"
#include "Journal.hpp"
#include "TreeFixture.hpp"

#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

class JournalStoreTest : public test::TreeTest {
protected:
    // Names the folder without creating it. Tests that plant files create it first; the others
    // leave that to the code under test.
    fs::path journal() const { return tree / "Verandel" / "History"; }

    // The journal folder must exist already: an ofstream that cannot open its file reports
    // nothing, and the test would go on without the planted file. Binary mode keeps the bytes
    // exactly as given.
    void writeFile(const std::string& name, const std::string& content) const
    {
        std::ofstream(journal() / name, std::ios::binary) << content;
    }

    static std::string readFile(const fs::path& file) { return test::contentsOf(file); }
};

// The random id gives each batch a file of its own, so several can be saved side by side. Callers
// pass times such as 1700000000.5 and 1700000100.25, whose fractions a double holds exactly, so a
// batch read back can be compared with ==.
MoveBatch batchAt(double createdAt)
{
    MoveBatch batch;
    batch.id = Uuid::random();
    batch.createdAt = createdAt;
    batch.root = "/home/ann/Desktop";
    batch.identity = {1, 2, 3, 4};
    return batch;
}

// Turns the expected refusal into a value to compare. If the body runs after all, the test is
// marked as failed and system is returned, which also fails a comparison with busy. Exceptions of
// other types pass through to the test.
template <typename Body>
OrganizerError::Kind lockFailure(const fs::path& journal, Body&& body)
{
    try {
        journal::withJournalLock(journal, std::forward<Body>(body));
    } catch (const OrganizerError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "the lock was taken";
    return OrganizerError::Kind::system;
}

// Does not return false for a held lock: the refusal leaves as an exception, which fails the
// calling test just as well.
bool lockIsFree(const fs::path& journal)
{
    return journal::withJournalLock(journal, [] { return true; });
}

} // namespace

TEST_F(JournalStoreTest, FirstCallCreatesTheFolderAndAnEmptyPrivateLockFile)
{
    EXPECT_TRUE(Organizer(journal()).history().empty());

    // lstat does not follow links, so a link in place of the lock file would fail the regular file
    // check.
    struct stat status {};
    ASSERT_EQ(::lstat((journal() / "write.lock").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, 0);
    EXPECT_EQ(test::namesIn(journal()), std::vector<std::string>{"write.lock"});
}

// The second attempt comes from inside the first one's body. A lock owned by the process as a
// whole, such as a classic fcntl record lock, would let it in, so this pins down that two holders
// in one process exclude each other.
TEST_F(JournalStoreTest, SecondLockInTheSameProcessIsBusyAndTheFirstHoldsOn)
{
    const int result = journal::withJournalLock(journal(), [&] {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(lockFailure(journal(), [] {}), OrganizerError::Kind::busy);
        // Without a LockWait the refusal has to come at once; the second is generous room for a
        // slow machine.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_THROW(Organizer(journal()).history(), OrganizerError);
        return 42;
    });
    // The body's return value comes back through withJournalLock, and the refused attempts inside
    // did not disturb it.
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(lockIsFree(journal()));
}

TEST_F(JournalStoreTest, LockHeldByAnotherProcessIsBusyAtOnce)
{
    test::JournalLockHolder holder(journal());
    ASSERT_TRUE(holder.locked());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(lockFailure(journal(), [] {}), OrganizerError::Kind::busy);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    // Asking again shows that the first refusal, in closing whatever it had opened, did not free
    // the child's lock.
    EXPECT_EQ(lockFailure(journal(), [] {}), OrganizerError::Kind::busy) << "the child still holds it";

    EXPECT_TRUE(holder.release()) << "the child's lock was disturbed";
    EXPECT_TRUE(lockIsFree(journal()));
}

// Asked to wait, a writer takes the lock once its holder lets go: here the
// holder is let go as soon as the wait is told to have begun.
TEST_F(JournalStoreTest, WaitingWriterTakesTheLockOnceTheOtherLetsGo)
{
    test::JournalLockHolder holder(journal());
    ASSERT_TRUE(holder.locked());
    // Declared outside the callback so that it outlives the wait and can be joined below.
    std::thread letGo;
    bool heldUndisturbed = false;
    int began = 0;
    std::optional<std::chrono::milliseconds> waited;
    // Holds the longest wait, a callback for when waiting begins and one that receives the time
    // waited once the lock is taken. The minute is only an upper bound, since the holder lets go
    // right after the wait begins.
    LockWait wait{std::chrono::minutes(1),
                  [&] {
                      ++began;
                      // Releasing on another thread lets the callback return, so the wait runs
                      // while the child is still letting go.
                      letGo = std::thread([&] { heldUndisturbed = holder.release(); });
                  },
                  [&](std::chrono::milliseconds span) { waited = span; }};
    int result = 0;
    // An error must not leave the test before the join below: destroying a std::thread that is
    // still joinable ends the whole program.
    try {
        result = journal::withJournalLock(journal(), wait, [&] {
            EXPECT_EQ(lockFailure(journal(), [] {}), OrganizerError::Kind::busy) << "taken, and held";
            return 42;
        });
    } catch (const OrganizerError& error) {
        ADD_FAILURE() << error.what();
    }
    // Not joinable if the wait never began. The join also has to come before heldUndisturbed is
    // read, because the other thread writes it.
    if (letGo.joinable())
        letGo.join();
    EXPECT_EQ(result, 42);
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(heldUndisturbed) << "the lock was taken while the child still held it";
    ASSERT_TRUE(waited.has_value());
    EXPECT_LT(*waited, std::chrono::minutes(1));
    EXPECT_TRUE(lockIsFree(journal()));
}

// A lock that stays held past the wait is busy, as without waiting; a free
// lock is taken without a word about waiting.
TEST_F(JournalStoreTest, WaitThatRunsOutIsBusyAndAFreeLockIsNotWaitedFor)
{
    int began = 0;
    int ended = 0;
    const LockWait wait{std::chrono::milliseconds(500), [&] { ++began; }, [&](std::chrono::milliseconds) { ++ended; }};
    {
        test::JournalLockHolder holder(journal());
        ASSERT_TRUE(holder.locked());
        try {
            journal::withJournalLock(journal(), wait, [] {});
            ADD_FAILURE() << "the lock was taken";
        } catch (const OrganizerError& error) {
            EXPECT_EQ(error.kind(), OrganizerError::Kind::busy);
        }
        EXPECT_EQ(began, 1);
        // The closing callback belongs to a wait that succeeded; one that runs out reports itself
        // through the busy error alone.
        EXPECT_EQ(ended, 0);
        EXPECT_TRUE(holder.release()) << "the child's lock was disturbed";
    }
    // The child has let go, so the same wait object takes the lock directly and both counts stay
    // at 1 and 0.
    EXPECT_TRUE(journal::withJournalLock(journal(), wait, [] { return true; }));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 0);
}

// The body's own exception must arrive unchanged, and the lock must be let go while it unwinds.
TEST_F(JournalStoreTest, LockIsFreeAgainAfterAFailingBody)
{
    EXPECT_THROW(journal::withJournalLock(journal(), []() -> int { throw std::runtime_error("body failed"); }),
                 std::runtime_error);
    EXPECT_TRUE(lockIsFree(journal()));
}

TEST_F(JournalStoreTest, ExistingLockFileIsReusedUnchanged)
{
    fs::create_directories(journal());
    writeFile("write.lock", "left by someone");
    // Differs on purpose from the 0600 given to a new lock file, so that a call which resets the
    // mode is noticed.
    ASSERT_EQ(::chmod((journal() / "write.lock").c_str(), 0644), 0);
    struct stat before {};
    ASSERT_EQ(::stat((journal() / "write.lock").c_str(), &before), 0);

    EXPECT_TRUE(lockIsFree(journal()));

    struct stat after {};
    ASSERT_EQ(::stat((journal() / "write.lock").c_str(), &after), 0);
    // The same inode means the file was not replaced. With a replaced file, two callers could each
    // lock a different one and both believe they hold the journal.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(readFile(journal() / "write.lock"), "left by someone");
}

TEST_F(JournalStoreTest, LinkInPlaceOfTheLockFileIsRefused)
{
    fs::create_directories(journal());
    // The target does not exist and lies outside the journal folder. An open that followed the
    // link and created the file would leave it there, which the last check looks for.
    const fs::path target = journal().parent_path() / "elsewhere";
    fs::create_symlink(target, journal() / "write.lock");
    try {
        journal::withJournalLock(journal(), [] {});
        ADD_FAILURE() << "the lock was taken through a link";
    } catch (const OrganizerError& error) {
        EXPECT_EQ(error.kind(), OrganizerError::Kind::system);
        EXPECT_EQ(error.label(), "打开整理记录");
        // ELOOP is what open reports for a link when told not to follow one.
        EXPECT_EQ(error.errorNumber(), ELOOP);
        EXPECT_TRUE(std::string(error.what()).starts_with("打开整理记录失败："));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(target))) << "nothing was created behind the link";
}

TEST_F(JournalStoreTest, FolderThatCannotBeCreatedFailsWithoutALock)
{
    // Two steps up from Verandel/History is the tree's root, so this puts an empty file where the
    // folder Verandel would have to go.
    std::ofstream(journal().parent_path().parent_path() / "Verandel");
    EXPECT_THROW(journal::withJournalLock(journal(), [] {}), PlatformError);
}

TEST_F(JournalStoreTest, HistoryListsOnlyJsonFilesNewestFirst)
{
    fs::create_directories(journal());
    const MoveBatch older = batchAt(1700000000.5);
    const MoveBatch newer = batchAt(1700000100.25);
    journal::save(journal(), older);
    journal::save(journal(), newer);
    // The extension is matched with its case, and it must be the end of the name. None of these
    // files holds a batch, so reading one of them would make history() throw.
    for (const char* ignored : {"notes.txt", "CAPS.JSON", "Mixed.Json", "json", "a.json.bak", ".hidden.json~"})
        writeFile(ignored, "not a batch");

    EXPECT_EQ(Organizer(journal()).history(), (std::vector<MoveBatch>{newer, older}));
}

TEST_F(JournalStoreTest, HistoryFailsOnAnyUnreadableJsonEntry)
{
    // Each case plants one bad entry beside a good batch and gives a piece of the message expected
    // for it.
    const struct {
        const char* label;
        void (*plant)(const fs::path&);
        const char* problem;
    } cases[] = {
        {"invalid content", [](const fs::path& j) { std::ofstream(j / "broken.json") << "{\"id\":"; },
         "broken.json”无法读取：内容不是有效的 JSON"},
        {"valid JSON that is no batch", [](const fs::path& j) { std::ofstream(j / "other.json") << "{}"; },
         "缺少字段“id”"},
        {"sub-folder with the extension", [](const fs::path& j) { fs::create_directory(j / "x.json"); }, "x.json"},
        {"link named like a batch",
         [](const fs::path& j) {
             std::ofstream(j / "target.txt") << "{}";
             // The target is relative, so it resolves inside the journal. The entry is refused for
             // being a link before its content counts: reading the {} behind it would complain of
             // a missing id instead.
             fs::create_symlink("target.txt", j / "link.json");
         },
         "link.json”失败：不是普通文件"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from an empty journal, so an entry left by the case before cannot cause
        // the failure.
        fs::remove_all(journal());
        fs::create_directories(journal());
        journal::save(journal(), batchAt(1700000000));
        c.plant(journal());
        try {
            Organizer(journal()).history();
            ADD_FAILURE() << "history did not fail";
        } catch (const PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST_F(JournalStoreTest, ReadableHistoryListsEveryGoodBatchAndNamesEveryBadFile)
{
    fs::create_directories(journal());
    const MoveBatch older = batchAt(1700000000.5);
    const MoveBatch newer = batchAt(1700000100.25);
    journal::save(journal(), older);
    journal::save(journal(), newer);
    const std::string whole = journal::encode(older);
    writeFile("cut short.json", whole.substr(0, whole.size() / 2));
    // The explicit length keeps the two zero bytes at the end, which a plain conversion from a
    // literal would cut off.
    writeFile("garbage.json", std::string("\x89PNG\r\n\x1a\n\0\0", 10));
    writeFile("notes.json", R"({"title": "my notes", "done": false})");
    writeFile("empty.json", "");
    fs::create_directory(journal() / "x.json");
    // Holds a complete batch, so link.json can be refused only for being a link.
    writeFile("target.txt", whole);
    fs::create_symlink("target.txt", journal() / "link.json");
    writeFile("notes.txt", "not named like a batch");

    const ReadableHistory history = Organizer(journal()).readableHistory();
    EXPECT_EQ(history.batches, (std::vector<MoveBatch>{newer, older}));
    struct Expected {
        const char* file;
        const char* reason;
        ProblemCode code;
        std::string field;
    };
    // In name order, because the loop below pairs the entries with history.unreadable by index.
    const Expected expected[] = {
        {"cut short.json", "内容不是有效的 JSON", ProblemCode::journalNotJson, ""},
        {"empty.json", "内容不是有效的 JSON", ProblemCode::journalNotJson, ""},
        {"garbage.json", "内容不是有效的 JSON", ProblemCode::journalNotJson, ""},
        {"link.json", "不是普通文件", ProblemCode::notRegularFile, ""},
        {"notes.json", "缺少字段“id”", ProblemCode::journalMissingField, "id"},
        {"x.json", "x.json", ProblemCode::systemError, ""},
    };
    ASSERT_EQ(history.unreadable.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].file);
        const UnreadableJournalFile& unreadable = history.unreadable[i];
        EXPECT_EQ(unreadable.file, journal() / expected[i].file);
        EXPECT_NE(unreadable.reason.find(expected[i].reason), std::string::npos) << unreadable.reason;
        EXPECT_EQ(unreadable.problem.code, expected[i].code);
        EXPECT_EQ(unreadable.problem.path, unreadable.file);
        EXPECT_EQ(unreadable.problem.field, expected[i].field);
    }
    // The last entry is x.json, the folder: reading a folder as a file gives EISDIR.
    EXPECT_EQ(history.unreadable.back().problem.errorNumber, EISDIR);
    // The strict listing still fails as a whole, as callers of history() expect.
    EXPECT_THROW(Organizer(journal()).history(), PlatformError);
}

// Batch files that are valid JSON but hold what no run writes: each is named
// with its problem, and the batches beside it read as before.
TEST_F(JournalStoreTest, ImpossibleBatchFilesAreNamedAndHideOnlyThemselves)
{
    fs::create_directories(journal());
    const MoveBatch older = batchAt(1700000000.5);
    MoveBatch newer = batchAt(1700000100.25);
    for (const char* name : {"a.txt", "b.txt"}) {
        OrganizationItem item;
        item.name = name;
        item.group = "文档";
        item.bytes = 12;
        item.identity = {1, 2, 3, 4};
        newer.items.push_back(item);
    }
    // Matches the two items, which sets the range of 0 to 2 that the messages below quote.
    newer.moved = 2;
    journal::save(journal(), older);
    journal::save(journal(), newer);
    const std::string whole = journal::encode(newer);
    using test::replaced;
    // Each case changes the good text in one respect, so one rule is broken at a time. Case c cuts
    // from "[{" through "}]", the whole item list, and puts "[]" there while moved stays 2. Case e
    // uses the largest signed 64-bit number, which still parses and so has to be caught by the
    // range check. The letters in front keep name order equal to table order for the loop below.
    const struct {
        const char* file;
        std::string content;
        ProblemCode code;
        const char* field;
        const char* reason;
    } cases[] = {
        {"a isRestored twice.json", replaced(whole, R"("isRestored":false)", R"("isRestored":false,"isRestored":true)"),
         ProblemCode::journalDuplicateKey, "isRestored", "键 isRestored 出现了两次"},
        {"b inode twice.json", replaced(whole, R"("inode":2,)", R"("inode":2,"inode":2,)"),
         ProblemCode::journalDuplicateKey, "identity.inode", "键 identity.inode 出现了两次"},
        {"c moved without items.json", replaced(whole, whole.substr(whole.find("[{"), whole.find("}]") + 2 - whole.find("[{")), "[]"),
         ProblemCode::journalMovedWithoutItems, "moved", "字段“moved”大于 0，记录里却没有项目"},
        {"d moved negative.json", replaced(whole, R"("moved":2)", R"("moved":-5)"), ProblemCode::journalMovedOutOfRange,
         "moved", "字段“moved”应在 0 到 2 之间"},
        {"e moved too many.json", replaced(whole, R"("moved":2)", R"("moved":9223372036854775807)"),
         ProblemCode::journalMovedOutOfRange, "moved", "字段“moved”应在 0 到 2 之间"},
        {"f negative size.json", replaced(whole, R"("bytes":12)", R"("bytes":-12)"), ProblemCode::journalNegativeSize,
         "items[0].bytes", "字段“items[0].bytes”不能为负数"},
        {"g name a path.json", replaced(whole, R"("b.txt")", R"("../b.txt")"), ProblemCode::journalInvalidName,
         "items[1].name", "字段“items[1].name”不是有效的文件名"},
        {"h nanoseconds.json", replaced(whole, R"("birthNanoseconds":4})", R"("birthNanoseconds":4000000000})"),
         ProblemCode::journalInvalidNanoseconds, "identity.birthNanoseconds",
         "字段“identity.birthNanoseconds”应在 0 到 999999999 之间"},
    };
    for (const auto& c : cases)
        writeFile(c.file, c.content);

    const ReadableHistory history = Organizer(journal()).readableHistory();
    EXPECT_EQ(history.batches, (std::vector<MoveBatch>{newer, older}));
    ASSERT_EQ(history.unreadable.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].file);
        const UnreadableJournalFile& unreadable = history.unreadable[i];
        EXPECT_EQ(unreadable.file, journal() / cases[i].file);
        EXPECT_EQ(unreadable.problem.code, cases[i].code);
        EXPECT_EQ(unreadable.problem.path, unreadable.file);
        EXPECT_EQ(unreadable.problem.field, cases[i].field);
        EXPECT_NE(unreadable.reason.find(std::string("”无法读取：") + cases[i].reason), std::string::npos)
            << unreadable.reason;
    }
}

TEST_F(JournalStoreTest, AnEmptyOrMissingJournalReadsAsNoBatches)
{
    // The first call finds no folder and creates it; the second reads the folder that now exists.
    // Neither counts as a problem.
    EXPECT_EQ(Organizer(journal()).readableHistory(), ReadableHistory{});
    EXPECT_TRUE(fs::is_directory(journal()));
    EXPECT_EQ(Organizer(journal()).readableHistory(), ReadableHistory{});
}

TEST_F(JournalStoreTest, EqualCreationTimesKeepListingOrder)
{
    fs::create_directories(journal());
    std::vector<MoveBatch> saved;
    for (int i = 0; i < 6; ++i) {
        // Five batches share one time and the fourth is later. Their ids are random, so the order
        // of saving says nothing about the order of listing.
        saved.push_back(batchAt(i == 3 ? 1800000000.0 : 1700000000.0));
        journal::save(journal(), saved.back());
    }

    std::vector<std::string> expected = {saved[3].id.text()};
    for (const std::string& name : test::namesIn(journal()))
        if (name.ends_with(".json") && name != saved[3].id.text() + ".json")
            expected.push_back(name.substr(0, name.size() - 5));

    std::vector<std::string> listed;
    for (const MoveBatch& batch : Organizer(journal()).history())
        listed.push_back(batch.id.text());
    // The later batch comes first and the tied ones follow in folder order, which a sort that is
    // not stable could shuffle.
    EXPECT_EQ(listed, expected);
}

TEST_F(JournalStoreTest, SavingTwiceLeavesOneFileWithTheSecondContent)
{
    fs::create_directories(journal());
    MoveBatch batch = batchAt(1700000000);
    journal::save(journal(), batch);
    batch.moved = 0;
    batch.isRestored = true;
    journal::save(journal(), batch);

    // No temporary file stays behind. There is no write.lock either, since save is called here
    // without taking the lock.
    EXPECT_EQ(test::namesIn(journal()), std::vector<std::string>{batch.id.text() + ".json"});
    EXPECT_EQ(readFile(journal::batchFile(journal(), batch.id)), journal::encode(batch));
    EXPECT_EQ(journal::load(journal::batchFile(journal(), batch.id)), batch);
}

TEST_F(JournalStoreTest, FileWhoseNameDiffersFromItsIdIsListedByContent)
{
    fs::create_directories(journal());
    const MoveBatch batch = batchAt(1700000000);
    // The listing takes the id from the content, so the name needs only its extension.
    writeFile("renamed by hand.json", journal::encode(batch));
    EXPECT_EQ(Organizer(journal()).history(), std::vector<MoveBatch>{batch});
}
