// Identities that survive a re-mount: which file systems need them, how they
// are written and read, that batches anywhere else stay exactly as they were,
// and what a batch whose disk is not plugged in says. FAT32 and exFAT
// themselves are tried on their own kernel drivers by tests/vm.

#include "BatchFixtures.hpp"
#include "Directory.hpp"
#include "Journal.hpp"
#include "Recognition.hpp"
#include "TreeFixture.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/platform/PlatformError.hpp>
#include <verandel/platform/Volume.hpp>

#include <gtest/gtest.h>

#include <linux/magic.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

const std::string output(Organizer::outputName);

TEST(RemountIdentityTest, KnowsWhichFileSystemsKeepTheirInodeNumbers)
{
    struct Case {
        const char* name;
        long type;
        bool keeps;
    };
    const Case cases[] = {
        {"ext4", EXT4_SUPER_MAGIC, true},
        {"btrfs", BTRFS_SUPER_MAGIC, true},
        {"XFS", XFS_SUPER_MAGIC, true},
        {"tmpfs", TMPFS_MAGIC, true},
        {"F2FS", F2FS_SUPER_MAGIC, true},
        {"bcachefs", 0xCA451A4E, true},
        {"ZFS", 0x2FC12FC1, true},
        {"overlayfs", OVERLAYFS_SUPER_MAGIC, true},
        {"vfat and msdos", MSDOS_SUPER_MAGIC, false},
        {"exFAT", 0x2011BAB0, false},
        {"FUSE (ntfs-3g)", 0x65735546, false},
        {"ntfs3", 0x7366746E, false},
        {"NFS", NFS_SUPER_MAGIC, false},
        {"a file system not known here", 0x12345678, false},
    };
    // A type that is not known counts as not keeping its numbers, as the last row shows: the
    // answer is yes only for types known to keep them.
    for (const Case& c : cases)
        EXPECT_EQ(platform::keepsInodeNumbers(c.type), c.keeps) << c.name;
}

// Two times count as the same when they are at most 2 seconds apart, or an hour plus at most 2
// seconds. So 3602 passes, being 3600 + 2, and 3603 does not; 7200 would be two shifts and fails.
// The hour is there because FAT stores local time, which moves against UTC with daylight saving.
TEST(RemountIdentityTest, TimesAllowForFatsStepAndADaylightSavingHour)
{
    struct Case {
        const char* name;
        double apart;
        bool same;
    };
    const Case cases[] = {
        {"equal", 0, true},
        {"rounded to FAT's step", 1.99, true},
        {"a whole step", 2.0, true},
        {"more than a step", 2.5, false},
        {"a minute", 60, false},
        {"an hour later", 3600, true},
        {"an hour earlier", -3600, true},
        {"an hour and a step", 3602, true},
        {"an hour and more", 3603, false},
        {"two hours", 7200, false},
    };
    // The quarter second is exact in a double at this size, so 2.0 and 3602 are tried on the
    // boundary itself without rounding.
    const double recorded = 1.7e9 + 0.25;
    for (const Case& c : cases)
        EXPECT_EQ(sameRemountTime(recorded, recorded + c.apart), c.same) << c.name;
}

RemountIdentity fileOnStick()
{
    RemountIdentity identity;
    identity.volume = "1A2B-3C4D";
    identity.bytes = 300000;
    identity.modified = journal::referenceEpoch + 10;
    identity.birth = journal::referenceEpoch + 4.5;
    identity.fingerprint = std::string(64, 'a');
    return identity;
}

// A batch as it would be saved for a stick, built by hand so that no such disk is needed. The
// batch holds the plan's items; what outlasts a re-mount is kept beside it in remounts, once for
// the folder and once per entry under the entry's name, which is how encode puts it into the right
// item.
journal::StoredBatch batchOnStick(const fs::path& root)
{
    journal::StoredBatch stored;
    MoveBatch& batch = stored.batch;
    batch.id = *Uuid::parse("0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B");
    // Times are given from referenceEpoch because the journal writes them as seconds after it:
    // this one becomes 100.0.
    batch.createdAt = journal::referenceEpoch + 100;
    batch.root = root;
    batch.identity = {65024, 1, 0, 0};
    // No birth time and no fingerprint: encode leaves both keys out rather than writing them empty
    // or null.
    stored.remounts.folder = RemountIdentity{"1A2B-3C4D", 16384, journal::referenceEpoch, std::nullopt, {}};
    OrganizationItem file;
    file.name = "report.pdf";
    file.group = "文档";
    file.modified = journal::referenceEpoch + 10;
    file.bytes = 300000;
    file.identity = {65024, 3, 1700000000, 530000000};
    stored.remounts.entries[file.name] = fileOnStick();
    OrganizationItem folder;
    folder.name = "Project";
    folder.group = "文件夹";
    folder.isDirectory = true;
    folder.modified = journal::referenceEpoch;
    folder.identity = {65024, 4, 1700000001, 0};
    // Size and time differ from the item's own, 4096 against 0 and 20.0 against 0.0, so a mix-up
    // of the two would show in the text.
    stored.remounts.entries[folder.name] = RemountIdentity{"1A2B-3C4D", 4096, journal::referenceEpoch + 20, std::nullopt, {}};
    batch.items = {file, folder};
    batch.moved = 2;
    return stored;
}

TEST(RemountIdentityTest, IsWrittenBesideTheOtherKeysAndReadBackExactly)
{
    const journal::StoredBatch stored = batchOnStick("/media/ann/STICK");
    const MoveBatch& batch = stored.batch;
    const std::string text = journal::encode(stored);
    // The whole text is compared, so key order and number format are fixed too: times with a
    // decimal point, sizes without, and remountIdentity directly after the identity it goes with.
    EXPECT_EQ(text,
              R"({"id":"0F8E1D2C-3B4A-4958-8A7B-6C5D4E3F2A1B","createdAt":100.0,"root":"file:///media/ann/STICK",)"
              R"("identity":{"device":65024,"inode":1,"birthSeconds":0,"birthNanoseconds":0},)"
              R"("remountIdentity":{"volume":"1A2B-3C4D","bytes":16384,"modified":0.0},)"
              R"("items":[{"name":"report.pdf","group":"文档","modified":10.0,"bytes":300000,"isDirectory":false,)"
              R"("conflict":false,"identity":{"device":65024,"inode":3,"birthSeconds":1700000000,)"
              R"("birthNanoseconds":530000000},"remountIdentity":{"volume":"1A2B-3C4D","bytes":300000,)"
              R"("modified":10.0,"birth":4.5,"fingerprint":")" + std::string(64, 'a') + R"("}},)"
              R"({"name":"Project","group":"文件夹","modified":0.0,"bytes":0,"isDirectory":true,"conflict":false,)"
              R"("identity":{"device":65024,"inode":4,"birthSeconds":1700000001,"birthNanoseconds":0},)"
              R"("remountIdentity":{"volume":"1A2B-3C4D","bytes":4096,"modified":20.0}}],)"
              R"("moved":2,"isRestored":false})");
    EXPECT_EQ(journal::decodeStored(text, "batch.json"), stored);

    // What a version before these keys reads: the same batch, without them.
    const MoveBatch withoutThem = batch;
    // decode reads the same text as decodeStored but gives only the MoveBatch, and encoding that
    // has no remountIdentity to write, so a batch passed through the plain type loses the keys.
    EXPECT_EQ(journal::decode(text, "batch.json"), withoutThem);
    const std::string older = journal::encode(withoutThem);
    EXPECT_EQ(older.find("remountIdentity"), std::string::npos);
    EXPECT_EQ(journal::decode(older, "batch.json"), withoutThem);
}

// Each case spoils one value in a text that is otherwise right, and the message must name the full
// path of the key. The plain decode is used: it drops remount identities from what it returns, yet
// still has to reject a faulty one.
TEST(RemountIdentityTest, IsReadAsStrictlyAsTheOtherKeys)
{
    const std::string text = journal::encode(batchOnStick("/media/ann/STICK"));
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        std::string message;
    };
    // The fragments hit the remount identity and not the item around it. The item has modified
    // before bytes, the remount identity bytes before modified, so "bytes":300000,"modified":10.0
    // fits only the latter; 16384 occurs only in the folder's.
    const Case cases[] = {
        {"no volume", R"({"volume":"1A2B-3C4D","bytes":300000,)", R"({"bytes":300000,)",
         "缺少字段“items[0].remountIdentity.volume”"},
        {"a size below zero", R"("bytes":300000,"modified":10.0)", R"("bytes":-1,"modified":10.0)",
         "字段“items[0].remountIdentity.bytes”不能为负数"},
        {"a fingerprint that is no text", R"("fingerprint":")" + std::string(64, 'a') + R"(")", R"("fingerprint":7)",
         "字段“items[0].remountIdentity.fingerprint”应为文本"},
        {"the folder's, empty", R"("remountIdentity":{"volume":"1A2B-3C4D","bytes":16384,"modified":0.0})",
         R"("remountIdentity":null)", "字段“remountIdentity”为空"},
    };
    for (const Case& c : cases) {
        const std::string faulty = test::replaced(text, c.from, c.to);
        try {
            journal::decode(faulty, "batch.json");
            ADD_FAILURE() << c.name << ": read";
        } catch (const PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
    }
}

// The journal lies beside the folders to be organized, not in them, so with a mounted file system
// the batch file stays on the disk of the temporary tree.
class RemountIdentityFolderTest : public test::TreeTest {
protected:
    fs::path journal() const { return tree / "share" / "Verandel" / "History"; }
    Organizer organizer() const { return Organizer(journal()); }
};

struct KeepingFileSystem {
    const char* what;
    const char* mkfs; // empty: a tmpfs; null: the folder the tree is in
    const char* size;
};

// File systems that keep their inode numbers: their batches carry no new key,
// and read, show and undo as they always did.
TEST_F(RemountIdentityFolderTest, BatchesWhereInodeNumbersLastAreWrittenAndUndoneAsBefore)
{
    const KeepingFileSystem fileSystems[] = {
        {"this machine's temporary folder", nullptr, ""},
        {"tmpfs", "", ""},
        {"ext4", "mkfs.ext4 -q -F", "8M"},
        {"btrfs", "mkfs.btrfs -q -f", "128M"},
    };
    for (const KeepingFileSystem& fileSystem : fileSystems) {
        SCOPED_TRACE(fileSystem.what);
        const std::string name = std::string("on ") + (fileSystem.mkfs == nullptr ? "here" : fileSystem.what);
        if (fileSystem.mkfs != nullptr) {
            const bool mounted = *fileSystem.mkfs == '\0' ? tree.mountTmpfs(name) == 0
                                                         : tree.mountLoopImage(name, fileSystem.mkfs, fileSystem.size);
            if (!mounted) {
                std::cout << "[ SKIPPED  ] " << fileSystem.what
                          << ": cannot mount it here (needs root, loop devices and its mkfs)\n";
                continue;
            }
            // mkfs.ext4 makes this folder. The preview lists folders too, so it would stand in
            // preview.items but not in the batch, and the two are compared below.
            fs::remove(tree / name / "lost+found");
        }
        const fs::path root = tree.folder(name);
        tree.file(name + "/a.pdf", "document");
        tree.file(name + "/b.png", "picture");
        tree.folder(name + "/Project");
        // Without these two the rest would prove nothing: on a file system that loses its numbers
        // the batch would rightly carry the key.
        ASSERT_TRUE(Directory::openPath(root).keepsInodeNumbers());
        ASSERT_FALSE(Directory::openPath(root).remountIdentity());

        const OrganizationPreview preview = organizer().preview(root, FolderRule::kind, true);
        const OrganizationResult result = organizer().apply(preview, {"a.pdf", "b.png", "Project"});
        ASSERT_EQ(result.moved, 3);
        const fs::path file = journal::batchFile(journal(), *result.batch);
        const std::string text = test::contentsOf(file);
        EXPECT_EQ(text.find("remountIdentity"), std::string::npos);
        const MoveBatch batch = journal::load(file);
        EXPECT_EQ(batch.items, preview.items);
        EXPECT_EQ(journal::loadStored(file).remounts, journal::Remounts{});
        // Written back, the same bytes.
        EXPECT_EQ(journal::encode(batch), text);

        for (const ItemWhereabouts& place : organizer().whereabouts(batch))
            EXPECT_EQ(place.place, ItemPlace::inCategoryFolder) << place.item.name;
        const TrackedHistory tracked = trackedHistory(organizer());
        EXPECT_FALSE(diskNotConnected(tracked.history.batches.front(), tracked.progress.front()));
        EXPECT_EQ(organizer().restore(batch.id).moved, 3);
        EXPECT_TRUE(fs::is_regular_file(root / "a.pdf"));
        EXPECT_TRUE(fs::is_directory(root / "Project"));
        EXPECT_TRUE(journal::load(file).isRestored);
        // The undo may change one value in the file, isRestored, and no other byte.
        EXPECT_EQ(journal::encode(journal::load(file)), test::replaced(text, R"("isRestored":false)", R"("isRestored":true)"));
    }
}

// A batch of a stick that is not plugged in: its mount point is a bare folder
// of this machine's disk, or gone with the stick. Nothing counts as lost,
// and an undo waits without closing or changing anything.
TEST_F(RemountIdentityFolderTest, ABatchWhoseDiskIsNotPluggedInWaitsForIt)
{
    const fs::path stick = tree / "media" / "ann" / "STICK";
    for (const bool mountPointLeft : {true, false}) {
        SCOPED_TRACE(mountPointLeft ? "the bare mount point" : "no mount point");
        // Both rounds save a batch with the same id, and so under the same file name; the first
        // round's file and mount point have to go first.
        fs::remove_all(tree / "media");
        fs::remove_all(journal());
        fs::create_directories(journal());
        // Even the category folder exists below the bare mount point, empty, so finding the path
        // is not enough to take the stick for present.
        if (mountPointLeft)
            tree.folder("media/ann/STICK/" + output + "/文档");
        else
            tree.folder("media/ann");
        const journal::StoredBatch stored = batchOnStick(stick);
        const MoveBatch& batch = stored.batch;
        journal::saveTo(journal::batchFile(journal(), batch.id), stored);
        const fs::path file = journal::batchFile(journal(), batch.id);
        const std::string text = test::contentsOf(file);

        const TrackedHistory tracked = trackedHistory(organizer());
        ASSERT_EQ(tracked.progress.size(), 1u);
        // All counts stay 0 although neither entry can be found: the batch is not offered for
        // undo, but it is not given up as one that cannot finish either.
        EXPECT_EQ(tracked.progress[0], (BatchProgress{0, 0, 0, false}));
        EXPECT_TRUE(diskNotConnected(tracked.history.batches[0], tracked.progress[0]));
        EXPECT_FALSE(tracked.progress[0].canUndo());
        EXPECT_FALSE(tracked.progress[0].cannotFinish());
        // Read from the batch file, then from the summary kept beside it.
        for (int reading = 0; reading < 2; ++reading) {
            const HistorySummary summary = historySummary(organizer());
            ASSERT_EQ(summary.batches.size(), 1u);
            EXPECT_EQ(summary.batches[0].progress, tracked.progress[0]) << "reading " << reading;
            EXPECT_TRUE(diskNotConnected(summary.batches[0])) << "reading " << reading;
        }

        // "undo --last" takes it, and is told why it cannot go on.
        const std::optional<MoveBatch> next = newestBatchToUndo(organizer());
        ASSERT_TRUE(next);
        EXPECT_EQ(next->id, batch.id);
        try {
            organizer().restore(batch.id);
            ADD_FAILURE() << "restored";
        } catch (const ProblemError& error) {
            EXPECT_EQ(error.problem().code, ProblemCode::diskNotConnected);
            EXPECT_STREQ(error.what(), "这个文件夹所在的磁盘没有接上。");
        }
        // The file is byte for byte what was saved: still open, with its remount identities, for
        // when the stick is back.
        EXPECT_EQ(test::contentsOf(file), text);
    }
}

// The folder is there, on the right kind of disk as far as the path goes, but
// a batch recorded on a stick is never taken for one on this machine's disk.
TEST_F(RemountIdentityFolderTest, AStickEntryIsNeverTakenForOneWhereInodeNumbersLast)
{
    const fs::path root = tree.folder("Desktop");
    const Directory folder = Directory::openPath(root);
    tree.file("Desktop/report.pdf", std::string(300000, 'x'));
    const std::optional<EntryStatus> status = folder.entryStatus("report.pdf");
    ASSERT_TRUE(status);
    // The recorded identity is given the file's real volume and times, and its 300000 bytes fit
    // already.
    RemountIdentity recorded = fileOnStick();
    recorded.volume = folder.volume();
    recorded.modified = status->modified();
    recorded.birth = status->birth;
    // With the inode identity alone the file is recognized, which shows that status and identity
    // are right. Adding a recorded remount identity turns the answer to no, for the file and for
    // the folder: here the inode numbers last, so a batch made on this file system would have
    // none.
    EXPECT_TRUE(isRecordedEntry(folder, "report.pdf", *status, status->identity, std::nullopt));
    EXPECT_FALSE(isRecordedEntry(folder, "report.pdf", *status, status->identity, recorded));
    EXPECT_FALSE(holdsRecordedEntry(folder, "report.pdf", status->identity, recorded));
    EXPECT_FALSE(isRecordedFolder(folder, folder.identity(), RemountIdentity{folder.volume(), 0, 0, {}, {}}));
}

TEST(RemountIdentityTest, AFingerprintIsOfTheSizeAndBothEnds)
{
    test::TemporaryTree tree;
    // The big file has 340000 bytes in all, with the changed part from byte 70000 to 269999. For
    // the two prints to be equal, no more than 70000 bytes may be read at either end.
    const std::string middle(200000, 'm');
    const std::string head(70000, 'h');
    const std::string tail(70000, 't');
    tree.file("big", head + middle + tail);
    tree.file("middle changed", head + std::string(200000, 'M') + tail);
    tree.file("head changed", "H" + head.substr(1) + middle + tail);
    tree.file("small", "abc");
    tree.file("small too", "abd");
    const Directory folder = Directory::openPath(tree.root());
    const auto print = [&](const char* name) { return platform::contentFingerprint(folder.descriptor(), name); };
    ASSERT_TRUE(print("big"));
    EXPECT_EQ(print("big")->size(), 64u);
    // Only the ends are read: a change in the middle goes unseen, one at an end does not.
    EXPECT_EQ(print("big"), print("middle changed"));
    EXPECT_NE(print("big"), print("head changed"));
    // A file of three bytes is covered whole: a change of its last byte shows.
    EXPECT_NE(print("small"), print("small too"));
    tree.folder("a folder");
    // A folder and a missing name give an empty optional, not an exception.
    EXPECT_FALSE(print("a folder"));
    EXPECT_FALSE(print("nothing here"));
}

} // namespace
