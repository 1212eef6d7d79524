/*
 * Exercises Directory on real folders in a temporary tree, comparing its results with what the
 * file system itself reports. Names are checked first, then opening by path or from a parent,
 * making, listing, moving and removing entries. Identities tie these together: one taken from an
 * opened folder must equal the one its parent reports for that entry, and it must outlast renames
 * but not a replacement. Failures are compared as whole OrganizerError values through errorOf, so
 * both the operation's label and the error number count. The last test counts open descriptors,
 * since each Directory owns one and may be moved.
 */
#include "../../core/src/Directory.hpp"
#include "TreeFixture.hpp"

#include <verandel/OrganizerError.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>

using namespace verandel;
using namespace std::string_literals;
using verandel::test::contentsOf;
using verandel::test::openDescriptorCount;
using verandel::test::TemporaryTree;

namespace {

class DirectoryTest : public verandel::test::TreeTest {};

// Catches OrganizerError and nothing else; another exception goes on to GoogleTest and fails the
// test there.
template <typename Call>
OrganizerError errorOf(Call&& call)
{
    try {
        call();
    } catch (const OrganizerError& error) {
        return error;
    }
    ADD_FAILURE() << "no OrganizerError was raised";
    // The failure is already recorded; this only supplies a value to return, and no test here
    // expects it.
    return OrganizerError::busy();
}

// Takes a copy to sort, because a folder's entries come in whatever order the file system gives
// them.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

struct NameCase {
    const char* label;
    // A std::string, since a const char* would end at the zero byte one of the cases holds.
    std::string name;
};

// The s suffix keeps all three bytes of the last name; without it the string would end after the
// first letter and be a valid name.
const NameCase refusedNames[] = {
    {"empty", ""},
    {"dot", "."},
    {"dot dot", ".."},
    {"slash inside", "a/b"},
    {"only a slash", "/"},
    {"zero byte inside", "a\0b"s},
};

// The check concerns the form of a name, not its length or encoding: 300 characters pass here, and
// it is left to the file system to refuse them.
const NameCase acceptedNames[] = {
    {"three dots", "..."},
    {"dot and letters", ".profile"},
    {"single space", " "},
    {"300 characters", std::string(300, 'x')},
    {"not UTF-8", "\xff\xfe"},
};

} // namespace

TEST(DirectoryValidateTest, RefusesNamesThatAreNotOneComponent)
{
    for (const NameCase& refused : refusedNames) {
        SCOPED_TRACE(refused.label);
        EXPECT_EQ(errorOf([&] { Directory::validate(refused.name); }), OrganizerError::invalidPath());
    }
}

TEST(DirectoryValidateTest, AcceptsEverythingElse)
{
    for (const NameCase& accepted : acceptedNames) {
        SCOPED_TRACE(accepted.label);
        EXPECT_NO_THROW(Directory::validate(accepted.name));
    }
}

// Runs each operation with each refused name, then compares the whole tree with its state before.
TEST_F(DirectoryTest, EveryOperationRefusesABadNameBeforeTouchingTheFolder)
{
    // Makes the refused name a/b lead to a real file, so the error cannot come from the entry
    // being absent.
    tree.file("a/b", "data");
    tree.folder("target");
    const Directory root = Directory::openPath(tree.root());
    const Directory target = Directory::openPath(tree / "target");
    const std::vector<std::string> before = tree.list();

    const std::pair<const char*, std::function<void(const std::string&)>> operations[] = {
        {"openChild", [&](const std::string& name) { root.openChild(name); }},
        {"makeChild", [&](const std::string& name) { root.makeChild(name); }},
        {"entryStatus", [&](const std::string& name) { root.entryStatus(name); }},
        {"moveEntry", [&](const std::string& name) { root.moveEntry(name, target); }},
        {"removeEmptyChild", [&](const std::string& name) { root.removeEmptyChild(name, target.identity()); }},
    };
    for (const auto& [operation, call] : operations) {
        for (const NameCase& refused : refusedNames) {
            SCOPED_TRACE(std::string(operation) + ", " + refused.label);
            EXPECT_EQ(errorOf([&] { call(refused.name); }), OrganizerError::invalidPath());
        }
    }
    EXPECT_EQ(tree.list(), before);
}

TEST_F(DirectoryTest, OpenPathFailsWithTheOpenFolderError)
{
    tree.folder("target");
    tree.symlink("link", "target");
    tree.file("file");
    // Linux answers ENOTDIR for a link when O_NOFOLLOW is joined by O_DIRECTORY; O_NOFOLLOW alone
    // would give ELOOP.
    const std::pair<const char*, int> cases[] = {
        {"missing", ENOENT},
        {"link", ENOTDIR}, // O_NOFOLLOW: a link as the last component is refused
        {"file", ENOTDIR},
    };
    for (const auto& [name, errorNumber] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorOf([&] { Directory::openPath(tree / name); }),
                  OrganizerError::system(OrganizerError::openFolderLabel, errorNumber));
    }
}

TEST_F(DirectoryTest, OpenPathFollowsLinksBeforeTheLastComponent)
{
    tree.folder("real/inner");
    tree.symlink("link", "real");
    // Two different paths, one folder: the identity belongs to the object and not to the path that
    // led to it.
    EXPECT_EQ(Directory::openPath(tree / "link/inner").identity(),
              Directory::openPath(tree / "real/inner").identity());
}

TEST_F(DirectoryTest, OpenChildIsAbsentOnlyForAMissingName)
{
    tree.folder("sub");
    tree.file("file");
    tree.symlink("link", "sub");
    const Directory root = Directory::openPath(tree.root());

    // A missing name is an ordinary answer, an empty optional; a name that exists but is no folder
    // raises an error instead.
    EXPECT_FALSE(root.openChild("missing").has_value());
    // The link points to a real folder and is refused all the same, so a child is never reached
    // through a link.
    for (const char* name : {"file", "link"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorOf([&] { root.openChild(name); }),
                  OrganizerError::system(OrganizerError::openFolderLabel, ENOTDIR));
    }
    const std::optional<Directory> sub = root.openChild("sub");
    ASSERT_TRUE(sub.has_value());
    // The opened folder and its entry in the parent must give the same identity, or comparing one
    // with the other would be useless.
    EXPECT_EQ(sub->identity(), root.entryStatus("sub")->identity);
}

TEST_F(DirectoryTest, MakeChildCreatesAFolderAndLeavesAnExistingNameAlone)
{
    tree.file("file", "kept");
    tree.file("folder/inside", "kept too");
    const Directory root = Directory::openPath(tree.root());

    // The mask belongs to the whole process. Setting it makes the expected mode independent of the
    // environment, and it is put back at once for the other tests. With 022, even a request for
    // 0777 gives 0755.
    const mode_t oldMask = ::umask(022);
    EXPECT_TRUE(root.makeChild("new"));
    ::umask(oldMask);
    struct stat status{};
    ASSERT_EQ(::lstat((tree / "new").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0755u);

    // An existing name gives false whether it is a file, a filled folder or the folder made just
    // above; the result means that this very call made the folder.
    EXPECT_FALSE(root.makeChild("file"));
    EXPECT_FALSE(root.makeChild("folder"));
    EXPECT_FALSE(root.makeChild("new"));
    EXPECT_EQ(contentsOf(tree / "file"), "kept");
    EXPECT_EQ(tree.list(), (std::vector<std::string>{"file", "folder/", "folder/inside", "new/"}));
}

// The identity noted when the folder was made decides whether it may go. Whatever else has taken
// the name, or been put inside, has to stay.
TEST_F(DirectoryTest, RemoveEmptyChildRemovesOnlyTheVeryFolderMadeWhileEmpty)
{
    struct Case {
        const char* label;
        // What happens to the made folder "made" before it is to be removed.
        std::function<void()> meanwhile;
        // The full listing of the tree afterwards, folders with a closing slash.
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"still empty", [] {}, {}},
        {"holds a file", [&] { tree.file("made/inside", "kept"); }, {"made/", "made/inside"}},
        {"holds an empty folder", [&] { tree.folder("made/sub"); }, {"made/", "made/sub/"}},
        {"replaced by another empty folder",
         [&] {
             // Renamed and not deleted: while the old folder exists, the new one cannot be given
             // its inode number, so the two surely differ.
             std::filesystem::rename(tree / "made", tree / "moved away");
             tree.folder("made");
         },
         {"made/", "moved away/"}},
        {"replaced by a file",
         [&] {
             std::filesystem::remove(tree / "made");
             tree.file("made", "kept");
         },
         {"made"}},
        {"gone", [&] { std::filesystem::remove(tree / "made"); }, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // Clears what the row before left; remove_all takes a file, a folder or nothing at all
        // under that name.
        std::filesystem::remove_all(tree / "made");
        std::filesystem::remove_all(tree / "moved away");
        const Directory root = Directory::openPath(tree.root());
        ASSERT_TRUE(root.makeChild("made"));
        // Has to be read before the row's change, as it stands for the folder originally made.
        const FileIdentity made = root.openChild("made")->identity();
        row.meanwhile();
        // Leaving the entry in place is not an error, nor is finding it gone already.
        EXPECT_NO_THROW(root.removeEmptyChild("made", made));
        EXPECT_EQ(tree.list(), row.left);
    }
}

TEST_F(DirectoryTest, SystemRefusalsCarryTheOperationLabel)
{
    // A name the name check accepts but the file system does not.
    const std::string tooLong(300, 'x');
    tree.folder("target");
    const Directory root = Directory::openPath(tree.root());
    const Directory target = Directory::openPath(tree / "target");

    // The same ENAMETOOLONG comes back under three labels, so the label alone tells which
    // operation was refused.
    EXPECT_EQ(errorOf([&] { root.makeChild(tooLong); }),
              OrganizerError::system(OrganizerError::makeFolderLabel, ENAMETOOLONG));
    EXPECT_EQ(errorOf([&] { root.entryStatus(tooLong); }),
              OrganizerError::system(OrganizerError::readFileLabel, ENAMETOOLONG));
    EXPECT_EQ(errorOf([&] { root.openChild(tooLong); }),
              OrganizerError::system(OrganizerError::openFolderLabel, ENAMETOOLONG));
    // entryStatus answers a missing name with an empty optional, but a move has nothing to move
    // and must raise the error.
    EXPECT_EQ(errorOf([&] { root.moveEntry("missing", target); }),
              OrganizerError::system(OrganizerError::moveFileLabel, ENOENT));
}

TEST_F(DirectoryTest, EntryStatusDescribesTheEntryItself)
{
    tree.file("file", "12345");
    tree.setModified("file", 1709800000, 123456789);
    tree.symlink("link", "file");
    const Directory root = Directory::openPath(tree.root());

    const std::optional<EntryStatus> file = root.entryStatus("file");
    ASSERT_TRUE(file.has_value());
    struct stat status{};
    ASSERT_EQ(::lstat((tree / "file").c_str(), &status), 0);
    // Just the file type bits, without the permissions that st_mode also holds.
    EXPECT_EQ(file->type, S_IFREG);
    EXPECT_EQ(file->bytes, 5);
    EXPECT_EQ(file->modifiedSeconds, 1709800000);
    EXPECT_EQ(file->modifiedNanoseconds, 123456789);
    // The raw device is compared with lstat, the identity's device only with that of the parent
    // folder; the two fields are not expected to be equal.
    EXPECT_EQ(file->rawDevice, status.st_dev);
    EXPECT_EQ(file->identity.inode, status.st_ino);
    EXPECT_EQ(file->identity.device, root.identity().device);

    const std::optional<EntryStatus> link = root.entryStatus("link");
    ASSERT_TRUE(link.has_value());
    ASSERT_EQ(::lstat((tree / "link").c_str(), &status), 0);
    // The link is described, not the file it points to, which is why the two identities must
    // differ.
    EXPECT_EQ(link->type, S_IFLNK);
    EXPECT_EQ(link->identity.inode, status.st_ino);
    EXPECT_NE(link->identity, file->identity);

    EXPECT_FALSE(root.entryStatus("missing").has_value());
}

TEST_F(DirectoryTest, AnIdentitySurvivesRenamesAndMoves)
{
    tree.file("a.txt", "data");
    tree.folder("target");
    const Directory root = Directory::openPath(tree.root());
    const Directory target = Directory::openPath(tree / "target");
    // Noted under the first name and compared after a rename and a move, so it cannot rest on the
    // name, the parent folder or the change time.
    const FileIdentity scanned = root.entryStatus("a.txt")->identity;

    std::filesystem::rename(tree / "a.txt", tree / "b.txt"); // changes ctime
    EXPECT_EQ(root.entryStatus("b.txt")->identity, scanned);

    root.moveEntry("b.txt", target);
    EXPECT_FALSE(root.entryStatus("b.txt").has_value());
    EXPECT_EQ(target.entryStatus("b.txt")->identity, scanned);
    EXPECT_EQ(contentsOf(tree / "target/b.txt"), "data");
}

TEST_F(DirectoryTest, MoveEntryNeverReplaces)
{
    tree.file("a.txt", "source");
    tree.file("target/a.txt", "already there");
    const Directory root = Directory::openPath(tree.root());
    const Directory target = Directory::openPath(tree / "target");

    // A plain rename would silently replace the target, so both contents are checked after the
    // refusal.
    EXPECT_EQ(errorOf([&] { root.moveEntry("a.txt", target); }), OrganizerError::destinationExists());
    EXPECT_EQ(contentsOf(tree / "a.txt"), "source");
    EXPECT_EQ(contentsOf(tree / "target/a.txt"), "already there");
}

TEST_F(DirectoryTest, IdentitiesTellFoldersApart)
{
    tree.folder("folder");
    tree.folder("other");
    const Directory first = Directory::openPath(tree / "folder");
    const Directory second = Directory::openPath(tree / "folder");
    EXPECT_EQ(first.identity(), second.identity());
    EXPECT_EQ(first.identity(), Directory::openPath(tree.root()).entryStatus("folder")->identity);
    EXPECT_NE(first.identity(), Directory::openPath(tree / "other").identity());

    // first and second still hold the removed folder open, which keeps its inode in use; the new
    // folder of the same name therefore cannot receive the same number.
    std::filesystem::remove(tree / "folder");
    tree.folder("folder");
    EXPECT_NE(Directory::openPath(tree / "folder").identity(), first.identity());
}

TEST_F(DirectoryTest, WithoutBirthTimesTheFileHandleTellsObjectsApart)
{
    // ext4 with 128-byte inodes has no room for a birth time.
    if (!tree.mountLoopImage("small-inodes", "mkfs.ext4 -q -F -I 128"))
        GTEST_SKIP() << "cannot mount an ext4 image through a loop device here (needs root and loop devices)";
    tree.file("small-inodes/a", "data");
    tree.folder("small-inodes/sub");
    struct statx status{};
    ASSERT_EQ(::statx(AT_FDCWD, (tree / "small-inodes/a").c_str(), 0, STATX_BTIME, &status), 0);
    // The kernel sets this bit in the returned mask only if it filled in a birth time. If it did,
    // the case meant here does not arise, so the test is skipped.
    if (status.stx_mask & STATX_BTIME)
        GTEST_SKIP() << "this kernel reports birth times even for 128-byte ext4 inodes";

    const Directory root = Directory::openPath(tree / "small-inodes");
    const FileIdentity first = root.entryStatus("a")->identity;
    // With no birth time to report, the seconds must still hold something nonzero that tells
    // objects apart, while the nanoseconds stay 0.
    EXPECT_NE(first.birthSeconds, 0);
    EXPECT_EQ(first.birthNanoseconds, 0);
    std::filesystem::rename(tree / "small-inodes/a", tree / "small-inodes/b");
    EXPECT_EQ(root.entryStatus("b")->identity, first);
    EXPECT_EQ(Directory::openPath(tree / "small-inodes/sub").identity(), root.entryStatus("sub")->identity);

    // The freed inode number is usually handed out again, with a new generation.
    std::filesystem::remove(tree / "small-inodes/b");
    tree.file("small-inodes/c");
    // Holds either way: a new inode number differs by itself, and a reused one must be told apart
    // by the birth fields.
    EXPECT_NE(root.entryStatus("c")->identity, first);
}

TEST_F(DirectoryTest, ListNamesTheOpenedFolderNotThePath)
{
    tree.file("folder/.hidden-file");
    tree.file("folder/a");
    tree.folder("folder/b");
    const Directory folder = Directory::openPath(tree / "folder");

    // From here on the path leads to a new folder holding only the impostor, while the opened
    // Directory still refers to the renamed one.
    std::filesystem::rename(tree / "folder", tree / "moved");
    tree.file("folder/impostor");

    // Hidden files are listed, but the entries for the folder itself and its parent are not.
    const std::vector<std::string> expected = {".hidden-file", "a", "b"};
    EXPECT_EQ(sorted(folder.list()), expected);
    EXPECT_EQ(sorted(folder.list()), expected) << "a second listing starts from the beginning again";
}

TEST_F(DirectoryTest, EachDescriptorIsClosedExactlyOnce)
{
    tree.folder("a/inner");
    tree.folder("b");
    tree.file("file");
    // Counted before the first Directory is opened, so descriptors held by the test program itself
    // cancel out.
    const std::size_t before = openDescriptorCount();
    {
        Directory a = Directory::openPath(tree / "a");
        Directory moved = std::move(a);
        Directory b = Directory::openPath(tree / "b");
        b = std::move(moved); // closes b's own descriptor
        // Three Directory objects, one descriptor: a and moved gave theirs away, and b now holds
        // the one opened for folder a.
        EXPECT_EQ(openDescriptorCount(), before + 1);

        std::map<std::string, Directory, std::less<>> cache;
        // b refers to folder a by now, hence the child inner. The emptied optional is destroyed
        // right after this line and must not close the descriptor the map has taken over.
        cache.emplace("inner", std::move(*b.openChild("inner")));
        EXPECT_EQ(openDescriptorCount(), before + 2);
        EXPECT_EQ(cache.at("inner").identity(), b.entryStatus("inner")->identity);

        const Directory root = Directory::openPath(tree.root());
        EXPECT_THROW(Directory::openPath(tree / "missing"), OrganizerError);
        EXPECT_THROW(root.openChild("file"), OrganizerError);
        EXPECT_FALSE(root.openChild("missing").has_value());
        root.list();
        // The three are b, the cached child and root; the failed openings, the missing child and
        // the listing have left none behind.
        EXPECT_EQ(openDescriptorCount(), before + 3);
    }
    EXPECT_EQ(openDescriptorCount(), before);
}
