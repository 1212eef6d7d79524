/*
 * Builds small folder trees on disk and checks the preview that Organizer makes of them. A preview
 * sorts what it finds three ways: items, skipped entries with a reason, and entries that it does
 * not mention at all. A table of cases covers the kinds of entry, each in its own tree. The
 * fixture tests cover the fields of an item, conflicts with the output folder, failures, path
 * spellings, order and open descriptors. Cases that need special rights skip themselves where the
 * system refuses.
 */
#include "../../core/src/Directory.hpp"
#include "TreeFixture.hpp"

#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <functional>

using namespace verandel;
using verandel::test::openDescriptorCount;
using verandel::test::TemporaryTree;

namespace {

class ScanTest : public verandel::test::TreeTest {
protected:
    // The defaults leave folders out, so a test that expects a folder among the items must pass
    // true.
    OrganizationPreview scan(bool includeFolders = false, FolderRule rule = FolderRule::kind) const
    {
        return organizer.preview(tree.root(), rule, includeFolders);
    }

    // Returns a copy of the error a scan throws. If the scan succeeds, ADD_FAILURE marks the test
    // as failed but does not leave the function, so busy() is there to give it something to
    // return. An exception of another type passes through to GoogleTest.
    OrganizerError scanError(const std::filesystem::path& folder) const
    {
        try {
            organizer.preview(folder, FolderRule::kind, true);
        } catch (const OrganizerError& error) {
            return error;
        }
        ADD_FAILURE() << "the scan succeeded";
        return OrganizerError::busy();
    }

    const Organizer organizer{"/nonexistent/journal"}; // a scan never touches the journal
};

std::vector<std::string> namesOf(const OrganizationPreview& preview)
{
    std::vector<std::string> names;
    for (const OrganizationItem& item : preview.items)
        names.push_back(item.name);
    return names;
}

// The pointer leads into the preview's own items, so it is valid only while that preview lives
// unchanged. Null means that no item has the name.
const OrganizationItem* itemNamed(const OrganizationPreview& preview, std::string_view name)
{
    for (const OrganizationItem& item : preview.items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Kept as a std::string so that the tests can build paths with output + "/...".
const std::string output(Organizer::outputName);

// One tree and the preview expected of it. An entry that make creates but that is in neither items
// nor skipped must leave no trace in the preview. The items have to be written in byte order,
// because the test sorts the names that way before comparing; skipped is compared in the order the
// preview gives.
struct EntryCase {
    const char* label;
    std::function<void(TemporaryTree&)> make;
    bool includeFolders;
    std::vector<std::string> items;
    std::vector<SkippedEntry> skipped;
};

const EntryCase entryCases[] = {
    {"the output folder itself", [](TemporaryTree& t) { t.folder(output); }, true, {}, {}},
    {"hidden by a leading dot", [](TemporaryTree& t) { t.file(".profile"); }, true, {}, {}},
    {"hidden folder", [](TemporaryTree& t) { t.folder(".config"); }, true, {}, {}},
    {"hidden by the .hidden file",
     [](TemporaryTree& t) {
         t.file("secret.txt");
         t.folder("private");
         t.file("shown.txt");
         // Holds one name per line. The empty line and the name without an entry have no effect,
         // and the two names that match are left out without counting as skipped.
         t.file(".hidden", "secret.txt\nprivate\n\nnot-there\n");
     },
     true, {"shown.txt"}, {}},
    {"folder without includeFolders", [](TemporaryTree& t) { t.folder("Projects"); }, false, {}, {{"Projects", SkipReason::folder}}},
    {"folder with includeFolders", [](TemporaryTree& t) { t.folder("Projects"); }, true, {"Projects"}, {}},
    {"regular file", [](TemporaryTree& t) { t.file("notes.txt", "hi"); }, false, {"notes.txt"}, {}},
    {"empty regular file", [](TemporaryTree& t) { t.file("empty"); }, false, {"empty"}, {}},
    {"link to a file",
     [](TemporaryTree& t) {
         // The target's leading dot keeps it out of the preview, so the link is the only entry
         // that can show up in the result.
         t.file(".target.txt");
         t.symlink("link.txt", ".target.txt");
     },
     true, {}, {{"link.txt", SkipReason::symbolicLink}}},
    {"link to a folder",
     [](TemporaryTree& t) {
         t.folder(".target");
         t.symlink("link", ".target");
     },
     true, {}, {{"link", SkipReason::symbolicLink}}},
    {"dangling link", [](TemporaryTree& t) { t.symlink("dangling", "nowhere"); }, true, {}, {{"dangling", SkipReason::symbolicLink}}},
    {"named pipe", [](TemporaryTree& t) { t.fifo("pipe"); }, true, {}, {{"pipe", SkipReason::specialFile}}},
    {"socket", [](TemporaryTree& t) { t.socket("socket"); }, true, {}, {{"socket", SkipReason::specialFile}}},
    {"name that is not UTF-8", [](TemporaryTree& t) { t.file("caf\xe9.txt"); }, true, {}, {{"caf\xe9.txt", SkipReason::notUtf8}}},
    {"names differing only in normalisation stay two items",
     [](TemporaryTree& t) {
         // After "caf" this name goes on with byte 0xc3 and the other with "e", 0x65, so the
         // decomposed form comes first in the expected list.
         t.file("caf\xc3\xa9.txt");   // NFC
         t.file("cafe\xcc\x81.txt");  // NFD
     },
     false, {"cafe\xcc\x81.txt", "caf\xc3\xa9.txt"}, {}}, // byte order
};

} // namespace

TEST(ScanEntryKindsTest, EachKindOfEntryIsAnItemSkippedOrNotCounted)
{
    const Organizer organizer("/nonexistent/journal");
    for (const EntryCase& entry : entryCases) {
        SCOPED_TRACE(entry.label);
        // A new tree for each case, so no entry of one case can appear in the next.
        TemporaryTree tree;
        entry.make(tree);
        const OrganizationPreview preview = organizer.preview(tree.root(), FolderRule::kind, entry.includeFolders);
        std::vector<std::string> names = namesOf(preview);
        // The preview comes in the order of the user's locale. Sorting by bytes frees the table
        // from that; the order has a test of its own further down.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, entry.items);
        EXPECT_EQ(preview.skippedEntries, entry.skipped);
        EXPECT_EQ(preview.skipped, static_cast<int64_t>(entry.skipped.size()));
    }
}

TEST_F(ScanTest, AnEmptyFolderGivesAnEmptyPreview)
{
    const OrganizationPreview preview = scan(true);
    EXPECT_TRUE(preview.items.empty());
    EXPECT_EQ(preview.skipped, 0);
    EXPECT_EQ(preview.root, tree.root());
    // The identity is read afresh from the path, so it must be that of the scanned folder itself.
    EXPECT_EQ(preview.identity, Directory::openPath(tree.root()).identity());
}

TEST_F(ScanTest, ADeviceNodeIsSkipped)
{
    // Making a device node usually needs extra rights, so a refusal skips the test instead of
    // failing it.
    if (::mknod((tree / "null").c_str(), S_IFCHR | 0600, ::makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here: " << std::strerror(errno);
    const OrganizationPreview preview = scan(true);
    EXPECT_TRUE(preview.items.empty());
    EXPECT_EQ(preview.skipped, 1);
    EXPECT_EQ(preview.skippedEntries, (std::vector<SkippedEntry>{{"null", SkipReason::specialFile}}));
}

TEST_F(ScanTest, AFolderOnAnotherFileSystemIsSkipped)
{
    // The result is an errno value, with 0 for success.
    if (const int error = tree.mountTmpfs("mounted"); error != 0)
        GTEST_SKIP() << "cannot mount a tmpfs inside the test folder (needs root): " << std::strerror(error);
    tree.file("mounted/inside.txt");
    // An ordinary folder beside the mount point: folders are included in this scan, so only the
    // file system can account for the different outcome.
    tree.folder("local");
    const OrganizationPreview preview = scan(true);
    EXPECT_EQ(namesOf(preview), (std::vector<std::string>{"local"}));
    EXPECT_EQ(preview.skipped, 1);
    EXPECT_EQ(preview.skippedEntries, (std::vector<SkippedEntry>{{"mounted", SkipReason::otherFileSystem}}));
}

TEST_F(ScanTest, ItemsCarryTheEntrysStatusAndGroup)
{
    tree.file("report.pdf", "12345");
    // The nanoseconds are a quarter of a second, hence the 1710460800.25 expected below, which a
    // double holds exactly. A date in mid-month also keeps the group at 2024-03 in every time
    // zone.
    tree.setModified("report.pdf", 1710460800, 250000000); // 2024-03-15 00:00 UTC
    tree.folder("Projects");
    tree.setModified("Projects", 1710460800, 0);
    const Directory root = Directory::openPath(tree.root());

    const OrganizationPreview byKind = scan(true, FolderRule::kind);
    // Fatal, because the items are then taken by index. Projects comes first by its name, not for
    // being a folder.
    ASSERT_EQ(namesOf(byKind), (std::vector<std::string>{"Projects", "report.pdf"}));
    const OrganizationItem& folder = byKind.items[0];
    const OrganizationItem& file = byKind.items[1];
    EXPECT_EQ(folder.group, "文件夹");
    EXPECT_TRUE(folder.isDirectory);
    EXPECT_EQ(folder.identity, root.entryStatus("Projects")->identity);
    EXPECT_EQ(file.group, "文档");
    EXPECT_FALSE(file.isDirectory);
    EXPECT_EQ(file.bytes, 5);
    EXPECT_DOUBLE_EQ(file.modified, 1710460800.25);
    EXPECT_EQ(file.identity, root.entryStatus("report.pdf")->identity);
    EXPECT_FALSE(file.conflict);

    const OrganizationPreview byMonth = scan(true, FolderRule::month);
    // Under the month rule the folder is grouped by its date like the file, not under 文件夹.
    for (const OrganizationItem& item : byMonth.items)
        EXPECT_EQ(item.group, "2024-03") << item.name;
}

TEST_F(ScanTest, AConflictIsTheSameNameInItsOwnCategoryFolder)
{
    // Both a.png and e.png belong to 图片 and find their name taken there, e.png by a dangling link,
    // so the check must not follow links. The name c.png is taken only in 文档, which is not its
    // group.
    tree.file("a.png");
    tree.file("b.txt");
    tree.file("c.png");
    tree.file("d.mp3");
    tree.file("e.png");
    tree.file(output + "/图片/a.png");
    tree.symlink(output + "/图片/e.png", "nowhere"); // anything of that name counts
    tree.file(output + "/文档/c.png");               // another group's folder does not
    tree.folder(output + "/文档/other");

    const OrganizationPreview preview = scan();
    const std::pair<const char*, bool> expected[] = {
        {"a.png", true}, {"b.txt", false}, {"c.png", false}, {"d.mp3", false}, {"e.png", true},
    };
    // Together with the lookup by name below, the size check rules out extra items without relying
    // on their order.
    ASSERT_EQ(preview.items.size(), std::size(expected));
    for (const auto& [name, conflict] : expected) {
        SCOPED_TRACE(name);
        const OrganizationItem* item = itemNamed(preview, name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->conflict, conflict);
    }
    // This scan leaves folders out and would report an ordinary one as skipped, so 0 shows that
    // the output folder is not treated as one.
    EXPECT_EQ(preview.skipped, 0);
}

TEST_F(ScanTest, WithoutAnOutputFolderNothingConflicts)
{
    tree.file("a.png");
    const OrganizationPreview preview = scan();
    ASSERT_EQ(preview.items.size(), 1u);
    EXPECT_FALSE(preview.items[0].conflict);
}

TEST_F(ScanTest, AnOutputOrCategoryNameThatIsNoFolderFailsTheScan)
{
    struct Case {
        const char* label;
        std::function<void(TemporaryTree&)> make;
    };
    // A link in place of the output folder fails just as a regular file does, even though it leads
    // to a real folder. The category case includes a.png so that the scan has an item belonging to
    // 图片.
    const Case cases[] = {
        {"output name is a regular file", [](TemporaryTree& t) { t.file(output, "not a folder"); }},
        {"output name is a link to a folder",
         [](TemporaryTree& t) {
             t.folder(".real");
             t.symlink(output, ".real");
         }},
        {"category name is a regular file",
         [](TemporaryTree& t) {
             t.file("a.png");
             t.file(output + "/图片");
         }},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.label);
        TemporaryTree fresh;
        failing.make(fresh);
        const OrganizerError error = scanError(fresh.root());
        EXPECT_EQ(error, OrganizerError::system(OrganizerError::openFolderLabel, ENOTDIR));
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(error.message().rfind("打开文件夹失败：", 0), 0u) << error.message();
    }
}

TEST_F(ScanTest, AMissingFolderFailsWithNoSuchFile)
{
    EXPECT_EQ(scanError(tree / "missing"), OrganizerError::system(OrganizerError::openFolderLabel, ENOENT));
    // Shortened as text, this path is also-missing; followed step by step, it already stops at
    // missing. Both end in ENOENT.
    EXPECT_EQ(scanError(tree / "missing/../also-missing/."),
              OrganizerError::system(OrganizerError::openFolderLabel, ENOENT));
}

TEST_F(ScanTest, AFolderIsNormalisedAndScannedThroughLinks)
{
    tree.file("real/target/a.txt");
    tree.symlink("link", "real/target");
    tree.symlink("parent", "real");
    const OrganizationPreview direct = organizer.preview(tree / "real/target", FolderRule::kind, false);

    // The last spelling passes through "other", which does not exist. The system would refuse that
    // path as written, so it works only if "other/.." is removed as text first.
    const std::filesystem::path spellings[] = {
        tree / "link",
        tree / "link/",
        tree / "parent/target",
        tree / "real/./other/../target/.",
    };
    for (const std::filesystem::path& spelling : spellings) {
        SCOPED_TRACE(spelling.string());
        const OrganizationPreview preview = organizer.preview(spelling, FolderRule::kind, false);
        EXPECT_EQ(preview.root, std::filesystem::canonical(tree / "real/target"));
        // Equality covers the root as well, so a preview must carry the resolved path and not the
        // spelling it was asked for.
        EXPECT_EQ(preview, direct);
    }
}

TEST_F(ScanTest, ItemsAreInTheFileManagersNameOrder)
{
    // The system returns directory entries in no fixed order, so the expected sequence has to come
    // from sorting.
    for (const char* name : {"notes.md", "file 10.txt", "File 2.txt"})
        tree.file(name);
    EXPECT_EQ(namesOf(scan()), (std::vector<std::string>{"File 2.txt", "file 10.txt", "notes.md"}));
}

TEST_F(ScanTest, TwoScansOfAnUnchangedFolderAreEqual)
{
    tree.file("a.png", "image");
    tree.file("b.txt", "text");
    tree.folder("c");
    tree.file(output + "/图片/a.png");
    tree.fifo("pipe");
    const OrganizationPreview first = scan(true);
    // The three are a.png, b.txt and c. The pipe is skipped and the output folder is not listed,
    // but both take part in the comparison of the two scans.
    EXPECT_EQ(first.items.size(), 3u);
    EXPECT_EQ(scan(true), first);
}

TEST_F(ScanTest, AHiddenFileThatIsAPipeDoesNotStallTheScan)
{
    // Opening a pipe for reading normally blocks until something opens it for writing. A scan that
    // read .hidden that way would hang here rather than fail.
    tree.fifo(".hidden");
    tree.file("a.txt");
    EXPECT_EQ(namesOf(scan()), (std::vector<std::string>{"a.txt"}));
}

TEST_F(ScanTest, NoDescriptorOutlivesAScan)
{
    tree.file("a.png");
    tree.file(output + "/图片/a.png");
    tree.file(".hidden", "x\n");
    scan(); // the type database and the collator keep their files open once loaded
    // Taken after the first scan, so that files opened once and then kept do not count as leaks.
    const std::size_t before = openDescriptorCount();
    scan();
    EXPECT_EQ(openDescriptorCount(), before);

    // The name 文档 is now taken by a regular file, and b.txt belongs to that category, so the next
    // scan throws partway. The descriptors it holds must then be closed as the stack unwinds,
    // which the final count checks.
    tree.file(output + "/文档");
    tree.file("b.txt");
    EXPECT_THROW(scan(), OrganizerError); // fails with the root and the output folder open
    EXPECT_EQ(openDescriptorCount(), before);
}
