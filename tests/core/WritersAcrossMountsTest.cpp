// Which files count as written by another program when file systems and
// mounts meet: a mapping counts for its own file only, whatever inode numbers
// other file systems hand out, and a mount inside the folder is never offered.
// These need root (mounts); each says why it is skipped otherwise.

#include "FileHolders.hpp"
#include "TreeFixture.hpp"

#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

using namespace verandel;
using verandel::test::MappingHolder;
namespace fs = std::filesystem;

namespace {

ino_t inodeOf(const fs::path& file)
{
    struct stat status{};
    if (::stat(file.c_str(), &status) != 0)
        throw std::runtime_error("stat failed: " + file.string());
    return status.st_ino;
}

std::set<std::string> offered(const OrganizationPreview& preview)
{
    std::set<std::string> names;
    for (const OrganizationItem& item : preview.items)
        names.insert(item.name);
    return names;
}

std::map<std::string, SkipReason> skipped(const OrganizationPreview& preview)
{
    std::map<std::string, SkipReason> entries;
    for (const SkippedEntry& entry : preview.skippedEntries)
        entries.emplace(entry.name, entry.reason);
    return entries;
}

class WritersAcrossMountsTest : public ::testing::Test {
protected:
    test::TemporaryTree tree;
    const test::TemporaryTree journal;
    const Organizer organizer{journal.root()};
};

TEST_F(WritersAcrossMountsTest, AMappingOnOneFileSystemLeavesTheSameInodeNumbersOfAnotherAlone)
{
    test::TemporaryTree mounts;
    if (const int error = mounts.mountTmpfs("desktop"); error != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(error) << "); root can";
    ASSERT_EQ(mounts.mountTmpfs("run"), 0);

    // Two fresh tmpfs mounts number their inodes alike: the same names made in
    // the same order share inode numbers across the two.
    std::vector<fs::path> desktopFiles;
    std::vector<fs::path> runFiles;
    for (int index = 0; index < 12; ++index) {
        const std::string name = "file " + std::to_string(index) + ".txt";
        desktopFiles.push_back(mounts.file(fs::path("desktop") / name, "on the desktop"));
        runFiles.push_back(mounts.file(fs::path("run") / name, "mapped by another program"));
    }
    std::set<ino_t> desktopInodes;
    for (const fs::path& file : desktopFiles)
        desktopInodes.insert(inodeOf(file));
    int shared = 0;
    for (const fs::path& file : runFiles)
        shared += desktopInodes.contains(inodeOf(file)) ? 1 : 0;
    if (shared == 0)
        GTEST_SKIP() << "this kernel numbers the inodes of two tmpfs mounts apart";

    const MappingHolder holder(runFiles);
    const OrganizationPreview desktop = organizer.preview(mounts / "desktop", FolderRule::kind, false);
    EXPECT_EQ(desktop.items.size(), desktopFiles.size()) << shared << " inode numbers shared";
    EXPECT_TRUE(desktop.skippedEntries.empty());

    // The mapped files themselves stay.
    const OrganizationPreview run = organizer.preview(mounts / "run", FolderRule::kind, false);
    EXPECT_TRUE(run.items.empty());
    for (const auto& [name, reason] : skipped(run))
        EXPECT_EQ(reason, SkipReason::beingWritten) << name;
    EXPECT_EQ(run.skippedEntries.size(), runFiles.size());
}

struct MappedFileSystem {
    const char* what;
    const char* mkfs; // empty: a tmpfs
    const char* size;
};

TEST_F(WritersAcrossMountsTest, ARealSharedWritableMappingStaysAtTheTopAndInsideAFolder)
{
    const MappedFileSystem fileSystems[] = {
        {"tmpfs", "", ""},
        {"ext4", "mkfs.ext4 -q -F", "8M"},
        // btrfs names its mappings by the file system's device, not the
        // subvolume's that stat reports.
        {"btrfs", "mkfs.btrfs -q -f", "128M"},
    };
    for (const MappedFileSystem& fileSystem : fileSystems) {
        SCOPED_TRACE(fileSystem.what);
        test::TemporaryTree mounts;
        const bool mounted = *fileSystem.mkfs == '\0' ? mounts.mountTmpfs("desktop") == 0
                                                      : mounts.mountLoopImage("desktop", fileSystem.mkfs, fileSystem.size);
        if (!mounted) {
            std::cout << "[ SKIPPED  ] " << fileSystem.what
                      << ": cannot mount it here (needs root, loop devices and its mkfs)\n";
            continue;
        }
        const fs::path desktop = mounts / "desktop";
        fs::remove(desktop / "lost+found");
        const fs::path journalFile = mounts.file("desktop/system.journal", "entries");
        const fs::path inside = mounts.file("desktop/Project/data/cache.db", "pages");
        mounts.file("desktop/quiet.txt", "nobody maps this");
        mounts.file("desktop/Quiet/notes.txt", "nor this");

        const MappingHolder holder({journalFile, inside});
        const OrganizationPreview preview = organizer.preview(desktop, FolderRule::kind, true);
        EXPECT_EQ(offered(preview), (std::set<std::string>{"Quiet", "quiet.txt"}));
        EXPECT_EQ(skipped(preview), (std::map<std::string, SkipReason>{{"Project", SkipReason::folderInUse},
                                                                       {"system.journal", SkipReason::beingWritten}}));
    }
}

TEST_F(WritersAcrossMountsTest, AMountInsideTheFolderIsAnotherDiskAtTheScanAndAtTheMove)
{
    tree.file("Shared/work.txt", "seen twice");
    tree.file("plain.txt", "ordinary");
    // The same file system mounted again inside the folder: its device is the
    // folder's, but no rename can take a mount point.
    if (const int error = tree.bindMount(tree / "Shared", "Shared again"); error != 0)
        GTEST_SKIP() << "cannot bind-mount here (" << std::strerror(error) << "); root can";

    const OrganizationPreview preview = organizer.preview(tree.root(), FolderRule::kind, true);
    EXPECT_EQ(offered(preview), (std::set<std::string>{"Shared", "plain.txt"}));
    EXPECT_EQ(skipped(preview), (std::map<std::string, SkipReason>{{"Shared again", SkipReason::otherFileSystem}}));

    // A plan that offers it anyway (made before the mount, or elsewhere) is
    // refused for that entry before any rename is tried.
    OrganizationPreview stale = preview;
    OrganizationItem mountPoint = stale.items.front();
    mountPoint.name = "Shared again";
    struct stat status{};
    ASSERT_EQ(::lstat((tree / "Shared again").c_str(), &status), 0);
    mountPoint.identity.inode = status.st_ino;
    stale.items.push_back(mountPoint);
    const OrganizationResult result = organizer.apply(stale, {"Shared again", "plain.txt"});
    EXPECT_EQ(result.moved, 1);
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].name, "Shared again");
    EXPECT_EQ(result.issues[0].problem.code, ProblemCode::entryOnOtherFileSystem);
    EXPECT_TRUE(fs::exists(tree / "Shared again" / "work.txt"));
}

} // namespace
