// System calls that fail for real: a full journal, a read-only journal, category
// folders that cannot be made, and moves across file systems.

#include "BatchFixtures.hpp"
#include "Journal.hpp"
#include "Reliability.hpp"

#include <sys/statvfs.h>

#include <cstring>

using namespace verandel;
using namespace verandel::reliability;

namespace {

// freePages counts in this unit and the second-write test rounds its batch size up to it, so both
// must go on sharing one value.
constexpr std::size_t page = 4096;

// Builds the expected text through OrganizerError::system itself, so a test pins the label and the
// errno without spelling out the message format.
std::string systemMessage(std::string_view label, int error)
{
    return OrganizerError::system(label, error).what();
}

std::size_t freePages(const fs::path& folder)
{
    struct statvfs status{};
    // A failed query reads as no free page at all.
    if (::statvfs(folder.c_str(), &status) != 0)
        return 0;
    // f_bavail counts blocks of f_frsize bytes, so the product comes first: an untouched 256k
    // tmpfs gives 262144 / 4096 = 64 pages.
    return std::size_t(status.f_bavail) * status.f_frsize / page;
}

// A macro, not a function, because GTEST_SKIP returns from the function it stands in, which has to
// be the test body. `call` yields 0 or an errno value and is evaluated once.
#define MOUNT_OR_SKIP(call)                                                                                           \
    do {                                                                                                              \
        if (const int refused = (call); refused != 0)                                                                 \
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(refused) << "); the fault needs one";     \
    } while (false)

// Keeps the order of the issues, which lets a test compare them one by one with the preview's
// items.
std::vector<std::string> reasonsOf(const OrganizationResult& result)
{
    std::vector<std::string> reasons;
    for (const auto& issue : result.issues)
        reasons.push_back(issue.reason);
    return reasons;
}

// The batch apply is about to write for `preview`, to know its size beforehand.
std::size_t batchSize(const OrganizationPreview& preview)
{
    // The time carries a fraction because its digits count towards the encoded size. Small
    // differences from the real batch are absorbed by the 100-byte margin in the test that uses
    // this.
    return journal::encode(test::batchOf(preview, 1.7e9 + 0.123456789)).size();
}

} // namespace

TEST(FaultTest, FullJournalStopsApplyBeforeAnythingMoves)
{
    Sandbox sandbox;
    for (int i = 0; i < 40; ++i)
        sandbox.add("full " + std::to_string(i) + (i % 2 ? ".txt" : ".png"));
    sandbox.adopt(sandbox.scan());
    MOUNT_OR_SKIP(sandbox.mountTmpfs(sandbox.journal(), "size=256k"));
    // Fill it to the last page.
    writeBytes(sandbox.journal() / "filler", std::string(freePages(sandbox.journal()) * page, 'f'));
    // One page left over could hold a small batch, and apply would then get past the write that
    // has to fail here.
    ASSERT_EQ(freePages(sandbox.journal()), 0u);

    const OrganizationPreview preview = sandbox.scan();
    const std::string failure = failureOf([&] { sandbox.organizer().apply(preview, Sandbox::namesOf(preview)); });
    ++Figures::faults;
    EXPECT_NE(failure.find(std::strerror(ENOSPC)), std::string::npos) << failure;
    EXPECT_NE(failure.find(sandbox.journal().string()), std::string::npos) << failure;
    EXPECT_TRUE(sandbox.batchFiles().empty());
    // The output folder must not exist either: the batch has to be on disk before apply makes any
    // folder.
    EXPECT_FALSE(fs::exists(sandbox.output()));
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(sandbox.journal()))
        left.insert(entry.path().filename());
    // The lock file can still appear on a full tmpfs because an empty file needs an inode but no
    // data page.
    EXPECT_EQ(left, (std::set<std::string>{"filler", "write.lock"})) << "a temporary file was left behind";
    EXPECT_EQ(sandbox.check(Placement::rootOnly, "full journal"), 0);
    ++Figures::rounds;
}

// Sizes the journal for exactly one copy of the batch. Apply writes the batch, moves the entries
// and then has to replace the file with one that records the count; that replacement needs a
// second copy beside the first and gets ENOSPC.
TEST(FaultTest, JournalFullForTheSecondWriteKeepsEveryEntryRestorable)
{
    Sandbox sandbox;
    int count = 0;
    // Keep the batch clear of a page boundary, so that it needs a known number of pages.
    OrganizationPreview preview;
    // Adds ten entries at a time until the size lies 100 to 3996 bytes into its last page. 8200
    // bytes leave a remainder of 8 and go round again; 9000 leave 808 and are accepted.
    do {
        // `count` runs on across the rounds, so a later round adds new names and does not reuse
        // old ones.
        for (int i = 0; i < 10; ++i, ++count)
            sandbox.add("second write " + std::to_string(count) + (count % 2 ? ".mp3" : ".pdf"));
        preview = sandbox.scan();
    } while (batchSize(preview) % page < 100 || batchSize(preview) % page > page - 100);
    sandbox.adopt(preview);
    // Rounds up to whole pages: 9000 bytes give (9000 + 4095) / 4096 = 3.
    const std::size_t pages = (batchSize(preview) + page - 1) / page;

    MOUNT_OR_SKIP(sandbox.mountTmpfs(sandbox.journal(), "size=512k"));
    // Made before the free pages are counted, so that the lock file is already there when the
    // filler is sized.
    writeBytes(sandbox.journal() / "write.lock", "");
    // Room for one copy of the batch: the first write fits, a replacement does not.
    writeBytes(sandbox.journal() / "filler", std::string((freePages(sandbox.journal()) - pages) * page, 'f'));
    ASSERT_EQ(freePages(sandbox.journal()), pages);

    const std::string applyFailure =
        failureOf([&] { sandbox.organizer().apply(preview, Sandbox::namesOf(preview)); });
    ++Figures::faults;
    EXPECT_NE(applyFailure.find(std::strerror(ENOSPC)), std::string::npos) << applyFailure;
    // The first write survived: a refused replacement must leave the old batch file readable under
    // its name, with no second one beside it.
    ASSERT_EQ(sandbox.batchFiles().size(), 1u);
    const fs::path file = sandbox.batchFiles().at(0);
    const MoveBatch batch = journal::decode(readBytes(file), file);
    // The moved count belongs to the second write, so its absence shows that this is the batch as
    // it stood before the moves.
    EXPECT_FALSE(batch.moved.has_value());
    EXPECT_EQ(sandbox.check(Placement::rootOrCategory, "second write refused"), 0);

    // Restore moves everything back, then cannot mark the batch: it says so.
    const std::string restoreFailure = failureOf([&] { sandbox.organizer().restore(batch.id); });
    ++Figures::faults;
    EXPECT_NE(restoreFailure.find(std::strerror(ENOSPC)), std::string::npos) << restoreFailure;
    // Marking a batch as restored also replaces its file, so it meets the same lack of space and
    // the old flag stays.
    EXPECT_FALSE(journal::decode(readBytes(file), file).isRestored);
    EXPECT_EQ(sandbox.check(Placement::rootOnly, "restore could not mark the batch"), 0);

    // With the filler gone a replacement fits. The entries are already back, so this restore moves
    // none, reports no issue and only has the mark left to write.
    fs::remove(sandbox.journal() / "filler");
    EXPECT_EQ(sandbox.organizer().restore(batch.id), OrganizationResult{});
    EXPECT_TRUE(journal::decode(readBytes(file), file).isRestored);
    EXPECT_EQ(sandbox.check(Placement::rootOnly, "restore after space was freed"), 0);
    ++Figures::rounds;
}

// One state of a journal on a read-only file system; the expected message follows from whether the
// journal folder exists.
struct ReadOnlyJournalCase {
    const char* testName;
    const char* description;
    const char* lockFile;    // created before the remount, or null
    const char* journalPath; // relative to the mounted folder
};

class ReadOnlyJournalTest : public ::testing::TestWithParam<ReadOnlyJournalCase> {};

TEST_P(ReadOnlyJournalTest, EveryCallFailsWithTheJournalErrorAndNothingMoves)
{
    const ReadOnlyJournalCase& row = GetParam();
    Sandbox sandbox;
    for (int i = 0; i < 20; ++i)
        sandbox.add("read-only " + std::to_string(i) + ".txt");
    const OrganizationPreview preview = sandbox.scan();
    sandbox.adopt(preview);
    MOUNT_OR_SKIP(sandbox.mountTmpfs(sandbox.journal(), "size=64k"));
    // The lock file has to be made between the mount, which would hide an earlier one, and the
    // remount, after which nothing can be created.
    if (row.lockFile != nullptr)
        writeBytes(sandbox.journal() / row.lockFile, "");
    MOUNT_OR_SKIP(sandbox.remountReadOnly(sandbox.journal()));

    const fs::path journal = sandbox.journal() / row.journalPath;
    const Organizer organizer(journal);
    // An existing folder fails when the journal is opened, with or without a lock file. A missing
    // folder fails one step earlier, when it is to be created, and that message names the folder.
    std::string expected = systemMessage(OrganizerError::openJournalLabel, EROFS);
    if (!fs::exists(journal))
        expected = "创建文件夹“" + journal.string() + "”失败：" + std::strerror(EROFS);
    EXPECT_EQ(failureOf([&] { organizer.apply(preview, Sandbox::namesOf(preview)); }), expected);
    // Reading the history fails too, with the same text as apply, so no call falls back to working
    // on an unwritable journal.
    EXPECT_EQ(failureOf([&] { organizer.history(); }), expected);
    // A random id is enough: the journal error has to come before the batch is looked up, or the
    // message would differ.
    EXPECT_EQ(failureOf([&] { organizer.restore(Uuid::random()); }), expected);
    Figures::faults += 3;
    EXPECT_FALSE(fs::exists(sandbox.output()));
    EXPECT_EQ(sandbox.check(Placement::rootOnly, row.description), 0);
    ++Figures::rounds;
}

INSTANTIATE_TEST_SUITE_P(Journal, ReadOnlyJournalTest,
                         ::testing::Values(ReadOnlyJournalCase{"LockFilePresent", "lock file present", "write.lock", ""},
                                           ReadOnlyJournalCase{"LockFileMissing", "lock file missing", nullptr, ""},
                                           ReadOnlyJournalCase{"JournalFolderMissing", "journal folder missing", nullptr, "Verandel/History"}), caseName<ReadOnlyJournalCase>);

// One way for a single step of apply to fail while the run goes on, with the issue that each
// affected entry must then carry.
struct EntryFaultCase {
    const char* testName;
    const char* description;
    const char* mountedFolder; // below the output folder; "" is the output folder itself
    const char* options;
    bool readOnly;
    const char* label;      // of the issue every affected entry gets
    int error;
    const char* affected;   // extension of the affected entries; null: all
};

class EntryFaultTest : public ::testing::TestWithParam<EntryFaultCase> {};

// Compares the whole list of reasons, then restores: entries that never moved must raise no issue
// on the way back.
TEST_P(EntryFaultTest, FailingStepBecomesTheExactIssueAndNothingIsLost)
{
    const EntryFaultCase& row = GetParam();
    Sandbox sandbox;
    for (int i = 0; i < 30; ++i)
        sandbox.add("entry fault " + std::to_string(i) + (i % 2 ? ".txt" : ".png"));
    const fs::path mounted = sandbox.output() / row.mountedFolder;
    MOUNT_OR_SKIP(sandbox.mountTmpfs(mounted, row.options));
    if (row.readOnly) {
        MOUNT_OR_SKIP(sandbox.remountReadOnly(mounted));
    }
    // Scanned after the mount, so the preview already describes the folders as apply will find
    // them.
    const OrganizationPreview preview = sandbox.scan();
    sandbox.adopt(preview);

    const OrganizationResult applied = sandbox.organizer().apply(preview, Sandbox::namesOf(preview));
    ++Figures::faults;
    std::vector<std::string> expected;
    std::size_t unaffected = 0;
    for (const auto& item : preview.items) {
        // Of the 30 entries 15 end in .txt, so the category case expects 15 issues and 15 moves; a
        // null `affected` expects 30 issues and no move.
        if (row.affected == nullptr || item.name.ends_with(row.affected))
            expected.push_back(systemMessage(row.label, row.error));
        else
            ++unaffected;
    }
    EXPECT_EQ(reasonsOf(applied), expected);
    EXPECT_EQ(applied.moved, long(unaffected));
    EXPECT_EQ(sandbox.check(Placement::rootOrCategory, std::string(row.description) + ", applied"), 0);

    // A batch is recorded even when no entry moved; its count is then 0, not missing.
    const MoveBatch batch = sandbox.organizer().history().at(0);
    EXPECT_EQ(batch.moved, long(unaffected));
    const OrganizationResult restored = sandbox.organizer().restore(batch.id);
    EXPECT_EQ(restored, (OrganizationResult{long(unaffected), {}}));
    EXPECT_EQ(sandbox.check(Placement::rootOnly, std::string(row.description) + ", restored"), 0);
    ++Figures::rounds;
}

// With nr_inodes=1 the root of the mount uses the only inode, so no category folder can be made.
// The EXDEV rows rely on rename refusing to cross mounts; in the last row just one category is a
// mount of its own, so the other entries still move.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryFaultTest,
    ::testing::Values(
        EntryFaultCase{"OutputWithoutInodes", "output folder without free inodes", "", "nr_inodes=1", false, "创建分类文件夹", ENOSPC, nullptr},
        EntryFaultCase{"ReadOnlyOutput", "read-only output folder", "", "size=64k", true, "创建分类文件夹", EROFS, nullptr},
        EntryFaultCase{"OutputOnAnotherFileSystem", "output folder on another file system", "", "size=64k", false, "移动文件", EXDEV, nullptr},
        EntryFaultCase{"CategoryOnAnotherFileSystem", "category folder on another file system", "文档", "size=64k", false, "移动文件", EXDEV, ".txt"}), caseName<EntryFaultCase>);

// Unlike a category folder that cannot be made, which gives an issue per entry, a missing output
// folder ends apply with an error.
TEST(FaultTest, OutputFolderThatCannotBeMadeEndsTheRunWithEverythingInPlace)
{
    Sandbox sandbox;
    // The mount's own root takes one inode, so 12 entries need 13 and the output folder would be
    // the fourteenth.
    constexpr int entries = 12;
    // The scanned folder itself on a tmpfs with an inode for each entry and none to spare.
    MOUNT_OR_SKIP(sandbox.mountTmpfs(sandbox.root(), "size=1m,nr_inodes=" + std::to_string(entries + 1)));
    for (int i = 0; i < entries; ++i)
        sandbox.add("no room " + std::to_string(i) + ".txt");
    const OrganizationPreview preview = sandbox.scan();
    ASSERT_EQ(preview.items.size(), std::size_t(entries));
    sandbox.adopt(preview);

    EXPECT_EQ(failureOf([&] { sandbox.organizer().apply(preview, Sandbox::namesOf(preview)); }),
              systemMessage(OrganizerError::makeFolderLabel, ENOSPC));
    ++Figures::faults;
    const std::vector<MoveBatch> history = sandbox.organizer().history();
    ASSERT_EQ(history.size(), 1u);
    // The batch was written before the output folder was tried, so it stays in the history without
    // a count and can still be restored.
    EXPECT_FALSE(history[0].moved.has_value());
    EXPECT_EQ(sandbox.check(Placement::rootOnly, "no room for the output folder"), 0);
    EXPECT_EQ(sandbox.organizer().restore(history[0].id), OrganizationResult{});
    EXPECT_TRUE(sandbox.organizer().history().at(0).isRestored);
    ++Figures::rounds;
}
