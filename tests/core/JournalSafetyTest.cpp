// The journal keeps every batch whatever the program is pointed at: the scan
// never offers the journal or a folder that holds it, apply never moves them,
// restore writes back only the file it read, and a journal write that put its
// file in place does not report failure.

#include "Journal.hpp"
#include "TreeFixture.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>

#include <linux/capability.h>
#include <sys/syscall.h>

using namespace verandel;
using namespace verandel::test;

namespace {

const std::string invalidPathReason = OrganizerError::invalidPath().what();

std::set<std::string> allNames(const OrganizationPreview& preview)
{
    std::set<std::string> names;
    for (const OrganizationItem& item : preview.items)
        names.insert(item.name);
    return names;
}

std::vector<std::string> offeredNames(const OrganizationPreview& preview)
{
    std::vector<std::string> names;
    for (const OrganizationItem& item : preview.items)
        names.push_back(item.name);
    return names;
}

// While alive, this thread is checked against file permissions like an ordinary
// user even when it runs as root: the capabilities that bypass them are dropped
// from the effective set (and taken back from the permitted set afterwards).
class PermissionsEnforced {
public:
    PermissionsEnforced()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            throw std::runtime_error("capget failed");
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (::syscall(SYS_capset, &header_, reduced) != 0)
            throw std::runtime_error("capset failed");
    }
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;
    ~PermissionsEnforced() { ::syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
};

class JournalSafetyTest : public TreeTest {
protected:
    void SetUp() override
    {
        tree.folder("home/Desktop");
        tree.folder("home/share/Other");
    }

    fs::path journal() const { return tree / "home/share/Verandel/History"; }
    Organizer organizer() const { return Organizer(journal()); }

    // Applies one file from the Desktop, so that the journal holds a batch.
    MoveBatch journalOneBatch(const std::string& name = "earlier.txt") const
    {
        tree.file("home/Desktop/" + name, "kept");
        const OrganizationPreview preview = organizer().preview(tree / "home/Desktop", FolderRule::kind, false);
        EXPECT_EQ(organizer().apply(preview, allNames(preview)).moved, 1);
        const std::vector<MoveBatch> batches = organizer().history();
        EXPECT_EQ(batches.size(), 1u);
        return batches.at(0);
    }
};

} // namespace

TEST_F(JournalSafetyTest, ScanNeverOffersTheJournalOrAFolderThatHoldsIt)
{
    const MoveBatch batch = journalOneBatch();
    tree.file("home/share/Verandel/History/notes.txt");
    tree.file("home/share/Verandel/readme.txt");
    tree.symlink("linked-share", "home/share");
    // The history leaves the batch's summary beside it.
    (void)historySummary(organizer());
    ASSERT_TRUE(fs::is_directory(journal() / ".summaries"));

    struct Case {
        const char* description;
        fs::path folder;
        std::vector<std::string> offered;
        int64_t skipped;
    };
    // Passed over like the output folder: neither offered nor counted as skipped.
    const std::vector<Case> cases = {
        {"a folder that holds the journal's parent", tree / "home/share", {"Other"}, 0},
        {"the same folder through a link", tree / "linked-share", {"Other"}, 0},
        {"the journal's parent", tree / "home/share/Verandel", {"readme.txt"}, 0},
        {"the journal folder itself", journal(), {"notes.txt"}, 0},
        {"a folder further up", tree / "home", {"Desktop"}, 0},
        {"the folder that holds everything", tree.root(), {}, 1}, // the link is skipped
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.description);
        const OrganizationPreview preview = organizer().preview(row.folder, FolderRule::kind, true);
        EXPECT_EQ(offeredNames(preview), row.offered);
        EXPECT_EQ(preview.skipped, row.skipped);
    }
    EXPECT_EQ(organizer().history(), std::vector<MoveBatch>{batch});
}

TEST_F(JournalSafetyTest, ApplyNeverMovesTheJournalEvenWhenAPreviewOffersIt)
{
    const MoveBatch earlier = journalOneBatch();
    tree.file("home/share/loose.txt");
    tree.file("home/share/Verandel/History/notes.txt");
    // An engine whose journal lives elsewhere offers the real journal's folders and files.
    const Organizer elsewhere(tree / "elsewhere/History");

    struct Case {
        const char* description;
        fs::path folder;
        std::set<std::string> moved;
        std::string journalEntry; // one of the entries that must stay
    };
    const std::vector<Case> cases = {
        {"a folder that holds the journal", tree / "home/share", {"Other", "loose.txt"}, "Verandel"},
        {"the journal folder", journal(), {"notes.txt"}, earlier.id.text() + ".json"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.description);
        const OrganizationPreview preview = elsewhere.preview(row.folder, FolderRule::kind, true);
        const std::set<std::string> offered = allNames(preview);
        ASSERT_TRUE(offered.contains(row.journalEntry));

        const OrganizationResult result = organizer().apply(preview, offered);
        EXPECT_EQ(result.moved, int64_t(row.moved.size()));
        std::set<std::string> refused;
        for (const OrganizationIssue& issue : result.issues) {
            EXPECT_EQ(issue.reason, invalidPathReason) << issue.name;
            EXPECT_FALSE(row.moved.contains(issue.name)) << issue.name;
            EXPECT_TRUE(fs::exists(fs::symlink_status(row.folder / issue.name))) << issue.name;
            refused.insert(issue.name);
        }
        EXPECT_EQ(refused.size() + row.moved.size(), offered.size());
        EXPECT_TRUE(refused.contains(row.journalEntry));
    }
    EXPECT_TRUE(fs::exists(journal() / "write.lock"));

    // Every batch is still there and the earliest one still undoes.
    EXPECT_EQ(organizer().history().size(), 3u);
    EXPECT_EQ(organizer().restore(earlier.id).moved, 1);
    EXPECT_TRUE(fs::exists(tree / "home/Desktop/earlier.txt"));
}

TEST_F(JournalSafetyTest, RestoreWritesBackOnlyTheFileItRead)
{
    const MoveBatch applied = journalOneBatch();
    const fs::path original = journal::batchFile(journal(), applied.id);
    const std::string originalBytes = contentsOf(original);
    // A copy of the batch put back under another name.
    const Uuid copyId = Uuid::random();
    const fs::path copy = journal::batchFile(journal(), copyId);
    fs::copy_file(original, copy);

    const OrganizationResult result = organizer().restore(copyId);
    EXPECT_EQ(result.moved, 1);
    EXPECT_TRUE(result.issues.empty());

    EXPECT_EQ(contentsOf(original), originalBytes);
    EXPECT_TRUE(journal::load(copy).isRestored);
    std::vector<std::string> files = namesIn(journal());
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected = {original.filename().string(), copy.filename().string(), "write.lock"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
}

// A journal folder that can be written but not read: the batch file could be put
// in place, but the folder cannot be opened again afterwards to flush it.
TEST_F(JournalSafetyTest, JournalWriteThatCannotFlushFailsBeforeItWritesAnything)
{
    const MoveBatch applied = journalOneBatch();
    tree.file("home/Desktop/later.txt", "later");
    const OrganizationPreview preview = organizer().preview(tree / "home/Desktop", FolderRule::kind, false);
    const fs::path appliedFile = journal::batchFile(journal(), applied.id);
    const std::string appliedBytes = contentsOf(appliedFile);

    ASSERT_EQ(::chmod(journal().c_str(), 0300), 0);
    {
        const PermissionsEnforced asAnOrdinaryUser;
        EXPECT_THROW(organizer().apply(preview, allNames(preview)), PlatformError);
        EXPECT_THROW(organizer().restore(applied.id), PlatformError);
    }
    ASSERT_EQ(::chmod(journal().c_str(), 0755), 0);

    // The failed apply wrote no batch and moved nothing.
    EXPECT_EQ(organizer().history(), std::vector<MoveBatch>{applied});
    EXPECT_TRUE(fs::exists(tree / "home/Desktop/later.txt"));
    // The failed restore moved its entry back but left the batch as it was, so
    // the failure it reported is true, and a second restore completes it.
    EXPECT_EQ(contentsOf(appliedFile), appliedBytes);
    EXPECT_TRUE(fs::exists(tree / "home/Desktop/earlier.txt"));
    EXPECT_EQ(organizer().restore(applied.id), OrganizationResult{});
    EXPECT_TRUE(journal::load(appliedFile).isRestored);
}
