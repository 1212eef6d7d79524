// A folder on a FUSE file system that has no exclusive rename (bindfs here; NFS,
// SMB, sshfs and gocryptfs behave alike): the scan says so, apply refuses every
// entry before it writes a batch, restore stops at the first refused move, and
// each says why for every entry and leaves the folder as it was.

#include "BatchFixtures.hpp"
#include "Hooks.hpp"
#include "Journal.hpp"
#include "Reliability.hpp"

#include <sys/stat.h>

using namespace verandel;
using namespace verandel::reliability;

namespace {

const std::string refusedReason = "此文件夹所在的文件系统无法保证移动时不覆盖同名项目，因此没有移动。";

#define FUSE_OR_SKIP(sandbox)                                                                                         \
    do {                                                                                                              \
        if (const std::string why = (sandbox).mountRefusingExclusiveRename((sandbox).base()); !why.empty())          \
            GTEST_SKIP() << "no FUSE file system that refuses the exclusive rename: " << why;                        \
    } while (false)

// Every path below `folder`, folders marked with a trailing "/".
std::set<std::string> listing(const fs::path& folder)
{
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.insert(entry.path().lexically_relative(folder).string() + (entry.is_directory() ? "/" : ""));
    return paths;
}

ino_t inodeOf(const fs::path& path)
{
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

const char* const entryNames[] = {"notes.txt", "photo.png", "report.pdf", "song.mp3", "unticked.txt"};

} // namespace

struct FuseApplyCase {
    const char* testName;
    bool outputExisted;
    bool categoryExisted; // the category folder of the first entry, inside the output folder
};

class FuseApplyTest : public ::testing::TestWithParam<FuseApplyCase> {};

TEST_P(FuseApplyTest, TheScanSaysSoAndApplyRefusesEveryEntryWithoutABatch)
{
    const FuseApplyCase& row = GetParam();
    Sandbox sandbox;
    FUSE_OR_SKIP(sandbox);
    for (const char* name : entryNames)
        sandbox.add(name);

    const std::string firstGroup = sandbox.scan().items.front().group;
    if (row.outputExisted)
        fs::create_directory(sandbox.output());
    if (row.categoryExisted)
        fs::create_directory(sandbox.output() / firstGroup);
    const ino_t outputBefore = inodeOf(sandbox.output());
    const ino_t categoryBefore = inodeOf(sandbox.output() / firstGroup);
    const std::set<std::string> before = listing(sandbox.root());

    const OrganizationPreview preview = sandbox.scan();
    sandbox.adopt(preview);
    // The scan says so before anything is ticked, and its question to the file
    // system leaves nothing behind.
    EXPECT_TRUE(preview.unsafeFileSystem);
    EXPECT_EQ(listing(sandbox.root()), before);
    std::set<std::string> names = Sandbox::namesOf(preview);
    names.erase("unticked.txt");
    std::vector<OrganizationIssue> expectedIssues;
    for (const OrganizationItem& item : preview.items) {
        if (names.contains(item.name))
            expectedIssues.push_back({item.name, refusedReason, Problem{ProblemCode::unsafeFileSystem}});
    }

    const int movesBefore = hooks::count(hooks::Call::move);
    const OrganizationResult result = sandbox.organizer().apply(preview, names);
    ++Figures::faults;
    EXPECT_EQ(result.moved, 0);
    EXPECT_EQ(result.issues, expectedIssues);
    EXPECT_FALSE(result.batch.has_value());
    // One rename: of the empty folder that asks the file system, not of an entry.
    EXPECT_EQ(hooks::count(hooks::Call::move) - movesBefore, 1) << "an entry was tried";

    // Nothing was made or moved, and no batch that moved nothing is in the history.
    EXPECT_EQ(listing(sandbox.root()), before);
    if (row.outputExisted) {
        EXPECT_EQ(inodeOf(sandbox.output()), outputBefore);
    }
    if (row.categoryExisted) {
        EXPECT_EQ(inodeOf(sandbox.output() / firstGroup), categoryBefore);
    }
    EXPECT_EQ(sandbox.check(Placement::rootOnly, "apply refused by the file system"), 0);
    EXPECT_TRUE(sandbox.organizer().readableHistory().batches.empty());
    ++Figures::rounds;
}

INSTANTIATE_TEST_SUITE_P(Fuse, FuseApplyTest,
                         ::testing::Values(FuseApplyCase{"NothingExisted", false, false},
                                           FuseApplyCase{"OutputFolderExisted", true, false},
                                           FuseApplyCase{"CategoryFolderExisted", true, true}),
                         caseName<FuseApplyCase>);

TEST(FuseRestoreTest, RestoreStopsAtTheRefusalAndTheBatchStaysToUndo)
{
    Sandbox sandbox;
    FUSE_OR_SKIP(sandbox);
    for (const char* name : entryNames)
        sandbox.add(name);
    const OrganizationPreview preview = sandbox.scan();
    sandbox.adopt(preview);

    // The batch an apply leaves where the exclusive rename works (the same
    // folder before it was on this file system), made here by plain renames.
    for (const OrganizationItem& item : preview.items) {
        fs::create_directories(sandbox.output() / item.group);
        fs::rename(sandbox.root() / item.name, sandbox.output() / item.group / item.name);
    }
    MoveBatch batch = test::batchOf(preview);
    batch.moved = batch.count();
    fs::create_directories(sandbox.journal());
    journal::save(sandbox.journal(), batch);
    // The first entry is already back, so it needs no move; the second is refused.
    const OrganizationItem& first = preview.items.front();
    fs::rename(sandbox.output() / first.group / first.name, sandbox.root() / first.name);
    const std::set<std::string> before = listing(sandbox.root());

    std::vector<OrganizationIssue> expectedIssues;
    for (auto item = preview.items.begin() + 1; item != preview.items.end(); ++item)
        expectedIssues.push_back({item->name, refusedReason, Problem{ProblemCode::unsafeFileSystem}});
    const int movesBefore = hooks::count(hooks::Call::move);
    EXPECT_EQ(sandbox.organizer().restore(batch.id), (OrganizationResult{0, expectedIssues}));
    ++Figures::faults;
    EXPECT_EQ(hooks::count(hooks::Call::move) - movesBefore, 1) << "entries after the refusal were tried";

    EXPECT_EQ(listing(sandbox.root()), before);
    for (auto item = preview.items.begin() + 1; item != preview.items.end(); ++item)
        EXPECT_TRUE(fs::is_regular_file(sandbox.output() / item->group / item->name)) << item->name;
    EXPECT_EQ(sandbox.check(Placement::rootOrCategory, "restore refused by the file system"), 0);
    const fs::path file = journal::batchFile(sandbox.journal(), batch.id);
    EXPECT_EQ(journal::load(file), batch) << "the batch must stay as it was, still to undo";
    ++Figures::rounds;
}
