/*
 * Runs apply and restore on real files and checks both the folder tree and the JSON batch kept in
 * the journal. The usual path is to fill the Desktop folder, scan it into a preview, change the
 * tree behind the preview's back, then apply chosen names or restore the batch by its id. A
 * preview goes stale as soon as the tree changes, so many tests depend on doing the scan before
 * the disturbance. The last test kills a forked apply at random moments and expects restore to
 * bring back every file.
 */
#include "Directory.hpp"
#include "JournalLockHolder.hpp"
#include "Journal.hpp"
#include "TreeFixture.hpp"

#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

const std::string output(Organizer::outputName);

// Truncates a file that already exists instead of replacing it, so the file keeps its inode. Tests
// that need a different file under an old name remove the old one first. The parent folder must
// exist, because ofstream creates none.
void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

class ApplyRestoreTest : public test::TreeTest {
protected:
    void SetUp() override { tree.folder("Desktop"); }

    fs::path root() const { return tree / "Desktop"; }
    // Lies beside the Desktop folder, not in it, so journal files never turn up in a scan of the
    // root.
    fs::path journal() const { return tree / "share" / "Verandel" / "History"; }
    fs::path category(const std::string& group) const { return root() / output / group; }
    // Each call builds a new organizer, so an apply and a later restore share no object. What
    // restore knows about the run has to come from the journal on disk.
    Organizer organizer() const { return Organizer(journal()); }

    // Empty content stands for a default text made from the name, such as "content of a.txt".
    // Different files thus differ in content, and a mix-up shows when they are read back.
    void file(const std::string& name, const std::string& content = "")
    {
        writeText(root() / name, content.empty() ? "content of " + name : content);
    }

    OrganizationPreview scan(bool includeFolders = false) const
    {
        return organizer().preview(root(), FolderRule::kind, includeFolders);
    }

    static std::set<std::string> allNames(const OrganizationPreview& preview)
    {
        std::set<std::string> names;
        for (const auto& item : preview.items)
            names.insert(item.name);
        return names;
    }

    // A journal folder that does not exist yet counts as no batches; without that check the
    // directory iterator would throw. The order is whatever the file system gives, so callers rely
    // on it only when a single batch is expected.
    std::vector<fs::path> batchFiles() const
    {
        std::vector<fs::path> files;
        if (!fs::exists(journal()))
            return files;
        for (const auto& entry : fs::directory_iterator(journal())) {
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
        }
        return files;
    }

    MoveBatch onlyBatch() const
    {
        const auto files = batchFiles();
        // An ASSERT cannot be used in a function that returns a value. With no batch at all, at(0)
        // below throws and ends the test instead of reading past the end.
        EXPECT_EQ(files.size(), 1u);
        return journal::decode(test::contentsOf(files.at(0)), files.at(0));
    }

    // Keeps the order of the issues, so comparing with a literal list checks the order as well as
    // the texts.
    static std::vector<std::string> reasons(const OrganizationResult& result)
    {
        std::vector<std::string> texts;
        for (const auto& issue : result.issues)
            texts.push_back(issue.name + ": " + issue.reason);
        return texts;
    }

    // The same issues by their problem's stable code.
    static std::vector<std::string> codes(const OrganizationResult& result)
    {
        std::vector<std::string> texts;
        for (const auto& issue : result.issues)
            texts.push_back(issue.name + ": " + std::string(problemCodeName(issue.problem.code)));
        return texts;
    }

};

std::string message(const OrganizerError& error)
{
    return error.what();
}

} // namespace

TEST_F(ApplyRestoreTest, MovesSelectedEntriesAndJournalsTheRun)
{
    file("a.txt");
    file("b.txt");
    file("photo.png");
    file("left.md");
    const OrganizationPreview preview = scan();
    ASSERT_EQ(preview.items.size(), 4u);

    // Three of the four scanned names are chosen, so left.md must stay. The fourth name matches no
    // item and is passed over: it is not counted as moved and raises no issue.
    const OrganizationResult result = organizer().apply(preview, {"a.txt", "b.txt", "photo.png", "no-such-entry"});
    EXPECT_EQ(result.moved, 3);
    EXPECT_TRUE(result.issues.empty());
    EXPECT_EQ(test::contentsOf(category("文档") / "a.txt"), "content of a.txt");
    EXPECT_TRUE(fs::exists(category("文档") / "b.txt"));
    EXPECT_TRUE(fs::exists(category("图片") / "photo.png"));
    EXPECT_TRUE(fs::exists(root() / "left.md"));
    EXPECT_FALSE(fs::exists(root() / "a.txt"));

    const MoveBatch batch = onlyBatch();
    EXPECT_EQ(batch.moved, 3);
    EXPECT_FALSE(batch.isRestored);
    EXPECT_EQ(batch.root, preview.root);
    EXPECT_EQ(batch.identity, preview.identity);
    // The batch lists the chosen entries only, so it holds 3 items although the preview has 4.
    ASSERT_EQ(batch.count(), 3);
    for (const auto& item : batch.items) {
        const auto inPreview = std::find_if(preview.items.begin(), preview.items.end(),
                                            [&](const auto& scanned) { return scanned.name == item.name; });
        ASSERT_NE(inPreview, preview.items.end());
        // Compares whole items, so the journal must give back what the scan saw, not just the
        // name.
        EXPECT_EQ(item, *inPreview);
    }
    // The file is named after the batch's id, which is also the key that restore takes.
    EXPECT_EQ(batchFiles().at(0).filename(), batch.id.text() + ".json");
    EXPECT_EQ(result.batch, std::optional<Uuid>(batch.id));
}

TEST_F(ApplyRestoreTest, NothingSelectedTouchesNothingEvenWhileLocked)
{
    file("a.txt");
    file("b.txt");
    fs::create_directories(category("文档"));
    file("b.txt");
    writeText(category("文档") / "b.txt", "older");
    const OrganizationPreview preview = scan();
    // Items come in name order, so index 1 is b.txt. It is marked as a conflict because the
    // category folder already held that name at the time of the scan.
    ASSERT_TRUE(preview.items.at(1).conflict);

    test::JournalLockHolder holder(journal());

    ASSERT_TRUE(holder.locked());
    // No selection, only a conflicting entry, or only an unknown name: each leaves nothing to
    // move. An empty result under a held lock shows that apply settles this before the lock can
    // stop it; otherwise it would end as busy, like the next test.
    for (const std::set<std::string>& names : {std::set<std::string>{}, {"b.txt"}, {"unknown"}}) {
        const OrganizationResult result = organizer().apply(preview, names);
        EXPECT_EQ(result, OrganizationResult{});
    }
    EXPECT_TRUE(batchFiles().empty());
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
    EXPECT_TRUE(fs::exists(root() / "b.txt"));
}

TEST_F(ApplyRestoreTest, BusyWhileAnotherProcessHoldsTheLock)
{
    file("a.txt");
    const OrganizationPreview preview = scan();
    test::JournalLockHolder holder(journal());
    ASSERT_TRUE(holder.locked());
    try {
        organizer().apply(preview, {"a.txt"});
        FAIL() << "apply ran under a foreign lock";
    } catch (const OrganizerError& error) {
        EXPECT_EQ(error.kind(), OrganizerError::Kind::busy);
    }
    EXPECT_TRUE(batchFiles().empty());
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
    // The lock is needed before the first write, so a busy run leaves neither a batch nor an
    // output folder.
    EXPECT_FALSE(fs::exists(root() / output));
}

TEST_F(ApplyRestoreTest, ReplacedRootStopsBeforeAnythingIsWritten)
{
    file("a.txt");
    const OrganizationPreview preview = scan();
    // The new folder has the same path and a file of the same name. Only the folder's identity,
    // recorded by the scan, can tell it from the old one.
    fs::rename(root(), tree / "Moved");
    fs::create_directories(root());
    file("a.txt");

    // Counted before the call and compared after the exception, so a descriptor left open on the
    // error path shows up as a difference.
    const std::size_t descriptors = test::openDescriptorCount();
    try {
        organizer().apply(preview, {"a.txt"});
        FAIL() << "apply went on in a replaced folder";
    } catch (const OrganizerError& error) {
        EXPECT_EQ(error.kind(), OrganizerError::Kind::changedFolder);
    }
    EXPECT_EQ(test::openDescriptorCount(), descriptors);
    EXPECT_TRUE(batchFiles().empty());
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
    EXPECT_TRUE(fs::exists(tree / "Moved" / "a.txt"));
}

TEST_F(ApplyRestoreTest, ChangedEntriesBecomeIssuesWithoutCategoryFolders)
{
    file("deleted.txt");
    file("replaced.png");
    file("kept.md");
    const OrganizationPreview preview = scan();
    // One entry disappears and another is removed and written anew. Writing over replaced.png in
    // place would keep its inode, and the test needs a different file under the scanned name.
    fs::remove(root() / "deleted.txt");
    fs::remove(root() / "replaced.png");
    file("replaced.png", "a different file");

    const std::size_t descriptors = test::openDescriptorCount();
    const OrganizationResult result = organizer().apply(preview, allNames(preview));
    EXPECT_EQ(test::openDescriptorCount(), descriptors);
    EXPECT_EQ(result.moved, 1);
    const std::string changed = message(OrganizerError::changedItem());
    EXPECT_EQ(reasons(result), (std::vector<std::string>{"deleted.txt: " + changed, "replaced.png: " + changed}));
    EXPECT_EQ(codes(result), (std::vector<std::string>{"deleted.txt: entry-changed", "replaced.png: entry-changed"}));
    EXPECT_EQ(test::contentsOf(root() / "replaced.png"), "a different file");
    // The only picture was refused, so its category folder must not be created for nothing.
    EXPECT_FALSE(fs::exists(category("图片")));
    EXPECT_TRUE(fs::exists(category("文档") / "kept.md"));

    const MoveBatch batch = onlyBatch();
    EXPECT_EQ(batch.moved, 1);
    // The batch records what the run set out to move, and its moved value records what was done: 3
    // items here, of which 1 moved.
    EXPECT_EQ(batch.count(), 3);
}

TEST_F(ApplyRestoreTest, TakenNameInCategoryFolderLeavesBothInPlace)
{
    file("a.txt", "new");
    file("b.txt");
    file("c.txt");
    const OrganizationPreview preview = scan();
    // Made after the scan, so the preview carries no conflict for a.txt and the clash has to be
    // found during the move. A rename that replaced its target would lose the old file here.
    fs::create_directories(category("文档"));
    writeText(category("文档") / "a.txt", "old");

    const OrganizationResult result = organizer().apply(preview, allNames(preview));
    EXPECT_EQ(result.moved, 2);
    EXPECT_EQ(reasons(result), (std::vector<std::string>{"a.txt: " + message(OrganizerError::destinationExists())}));
    EXPECT_EQ(test::contentsOf(root() / "a.txt"), "new");
    EXPECT_EQ(test::contentsOf(category("文档") / "a.txt"), "old");
    EXPECT_TRUE(fs::exists(category("文档") / "b.txt"));
    EXPECT_TRUE(fs::exists(category("文档") / "c.txt"));
}

TEST_F(ApplyRestoreTest, FileInPlaceOfTheOutputFolderEndsTheRunAfterTheFirstWrite)
{
    file("a.txt");
    const OrganizationPreview preview = scan();
    // Placed after the scan, so the run starts normally and fails only when it opens the output
    // folder.
    writeText(root() / output, "not a folder");
    try {
        organizer().apply(preview, {"a.txt"});
        FAIL() << "apply used a file as its output folder";
    } catch (const OrganizerError& error) {
        EXPECT_EQ(error.kind(), OrganizerError::Kind::system);
        EXPECT_EQ(error.label(), "打开文件夹");
        EXPECT_EQ(error.errorNumber(), ENOTDIR);
    }
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
    const MoveBatch batch = onlyBatch();
    // The batch is already on disk when the output folder fails to open, but no moved count was
    // added. A missing count marks a run that did not reach its end, which restore must still be
    // able to handle.
    EXPECT_FALSE(batch.moved.has_value());
    EXPECT_EQ(batch.count(), 1);
}

TEST_F(ApplyRestoreTest, FileInPlaceOfACategoryFolderFailsOnlyThatGroup)
{
    file("a.txt");
    file("b.txt");
    file("c.png");
    const OrganizationPreview preview = scan();
    fs::create_directories(root() / output);
    writeText(category("文档"), "not a folder");

    // The two text files share the blocked category folder and each gets its own issue, while the
    // picture goes to another folder and still moves. Unlike a blocked output folder, this does
    // not end the run.
    const OrganizationResult result = organizer().apply(preview, allNames(preview));
    EXPECT_EQ(result.moved, 1);
    const std::string openFailed = message(OrganizerError::system("打开文件夹", ENOTDIR));
    EXPECT_EQ(reasons(result), (std::vector<std::string>{"a.txt: " + openFailed, "b.txt: " + openFailed}));
    // The problem names the folder that could not be opened, which the message does not.
    const Problem blocked{ProblemCode::systemError, ProblemStep::openFolder, root() / output / "文档", ENOTDIR};
    EXPECT_EQ(result.issues.at(0).problem, blocked);
    EXPECT_TRUE(fs::exists(category("图片") / "c.png"));
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
}

TEST_F(ApplyRestoreTest, SymbolicLinkMovesAsTheLinkItself)
{
    file("target.txt");
    fs::create_symlink("target.txt", root() / "link.txt");
    OrganizationPreview preview = scan();
    // The scan never offers a link; an item made by hand for one still moves
    // the link, never what it points to.
    const Directory folder = Directory::openPath(root());
    OrganizationItem link;
    link.name = "link.txt";
    link.group = "文档";
    // Must be the identity of the link itself. That of target.txt would not match the entry found
    // under this name.
    link.identity = folder.entryStatus("link.txt")->identity;
    preview.items.push_back(link);

    const OrganizationResult result = organizer().apply(preview, {"link.txt"});
    EXPECT_EQ(result.moved, 1);
    // The relative target does not exist beside the moved link, so a check that follows links
    // would report nothing there. The link's text must come through unchanged.
    EXPECT_TRUE(fs::is_symlink(category("文档") / "link.txt"));
    EXPECT_EQ(fs::read_symlink(category("文档") / "link.txt"), "target.txt");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root() / "target.txt")));
}

TEST_F(ApplyRestoreTest, RefusedNameBecomesAnIssue)
{
    file("a.txt");
    OrganizationPreview preview = scan();
    // Copies a valid item and alters only its name, so the name alone can be the cause of the
    // refusal. The good a.txt in the same run must still move.
    OrganizationItem bad = preview.items.at(0);
    bad.name = "../a.txt";
    preview.items.push_back(bad);
    const OrganizationResult result = organizer().apply(preview, {"a.txt", "../a.txt"});
    EXPECT_EQ(result.moved, 1);
    EXPECT_EQ(reasons(result), (std::vector<std::string>{"../a.txt: 文件名不适用于此操作。"}));
}

TEST_F(ApplyRestoreTest, OutputFolderOfferedByAPreviewStaysWhereItIs)
{
    file("a.txt");
    file("b.txt");
    // This first run creates the output folder that is offered as an entry below.
    ASSERT_EQ(organizer().apply(scan(), {"a.txt"}).moved, 1);
    // A preview made elsewhere offers the output folder, which cannot go into itself.
    OrganizationPreview preview = scan();
    // With a.txt already moved, the first item is b.txt, which serves only as a pattern for the
    // made-up one.
    OrganizationItem offered = preview.items.at(0);
    offered.name = output;
    offered.isDirectory = true;
    offered.identity = Directory::openPath(root()).entryStatus(output)->identity;
    // Put in front, so that the refused item is met before b.txt and the test shows that the run
    // goes on after it.
    preview.items.insert(preview.items.begin(), offered);

    const OrganizationResult result = organizer().apply(preview, {output, "b.txt"});
    EXPECT_EQ(result.moved, 1);
    EXPECT_EQ(reasons(result), (std::vector<std::string>{output + ": " + message(OrganizerError::invalidPath())}));
    EXPECT_TRUE(fs::exists(category("文档") / "a.txt"));
    EXPECT_TRUE(fs::exists(category("文档") / "b.txt"));
}

TEST_F(ApplyRestoreTest, RestoreBringsEverythingBackOnceAndMarksTheBatch)
{
    for (const char* name : {"a.txt", "b.png", "c.mp3", "d.zip"})
        file(name);
    fs::create_directories(root() / "Projects");
    // Folders are included so that Projects takes part. The five entries fall into five different
    // categories, which gives the counts and the folder names checked below.
    const OrganizationPreview preview = scan(true);
    organizer().apply(preview, allNames(preview));
    const MoveBatch applied = onlyBatch();

    const std::size_t descriptors = test::openDescriptorCount();
    const OrganizationResult first = organizer().restore(applied.id);
    EXPECT_EQ(test::openDescriptorCount(), descriptors);
    EXPECT_EQ(first.moved, 5);
    EXPECT_TRUE(first.issues.empty());
    for (const char* name : {"a.txt", "b.png", "c.mp3", "d.zip"})
        EXPECT_EQ(test::contentsOf(root() / name), std::string("content of ") + name);
    EXPECT_TRUE(fs::is_directory(root() / "Projects"));
    // The output folder and the category folders stay, empty.
    const std::vector<std::string> categories = test::namesIn(root() / output);
    EXPECT_EQ(std::set<std::string>(categories.begin(), categories.end()),
              (std::set<std::string>{"压缩包", "图片", "文件夹", "文档", "音频"}));
    for (const char* group : {"压缩包", "图片", "文件夹", "文档", "音频"})
        EXPECT_TRUE(test::namesIn(category(group)).empty()) << group;

    MoveBatch restored = onlyBatch();
    EXPECT_TRUE(restored.isRestored);
    // Clearing the mark and comparing the rest shows that restore changes nothing else in the
    // batch.
    restored.isRestored = false;
    EXPECT_EQ(restored, applied);

    const std::string before = test::contentsOf(batchFiles().at(0));
    // A batch already marked as restored gives an empty result, and its file stays the same byte
    // for byte.
    EXPECT_EQ(organizer().restore(applied.id), OrganizationResult{});
    EXPECT_EQ(test::contentsOf(batchFiles().at(0)), before);
}

TEST_F(ApplyRestoreTest, AskedToTheUndoThatPutsTheLastEntryBackTakesAwayTheEmptyFolders)
{
    for (const char* name : {"a.txt", "b.png", "c.mp3"})
        file(name);
    organizer().apply(scan(), {"a.txt", "b.png", "c.mp3"});
    const MoveBatch batch = onlyBatch();
    // Two obstacles for the undo: a file of the user's that keeps one category folder from
    // becoming empty, and a taken name in the root that holds back b.png.
    writeText(category("音频") / "mine.mp3", "the user's own");
    file("b.png", "someone else's");

    // A partial undo keeps every folder: the batch is still to be finished.
    const OrganizationResult partial = organizer().restore(batch.id, EmptiedFolders::remove);
    // The files a.txt and c.mp3 return, while b.png stays behind with the one issue, so the batch
    // is not finished yet.
    EXPECT_EQ(partial.moved, 2);
    EXPECT_EQ(partial.issues.size(), 1u);
    EXPECT_TRUE(fs::is_directory(category("文档")));

    // The one that finishes it removes the empty ones, those emptied earlier
    // too; a folder with something of the user's in it stays, and so does the
    // output folder around it.
    fs::remove(root() / "b.png");
    const OrganizationResult full = organizer().restore(batch.id, EmptiedFolders::remove);
    EXPECT_EQ(full.moved, 1);
    EXPECT_TRUE(full.issues.empty());
    EXPECT_FALSE(fs::exists(category("文档")));
    EXPECT_FALSE(fs::exists(category("图片")));
    EXPECT_EQ(test::contentsOf(category("音频") / "mine.mp3"), "the user's own");
    EXPECT_EQ(test::namesIn(root() / output), std::vector<std::string>{"音频"});

    // With its last folder emptied, the output folder goes as well.
    fs::remove(category("音频") / "mine.mp3");
    file("d.mp3");
    organizer().apply(scan(), {"d.mp3"});
    // The journal now holds two batches, so onlyBatch would fail. The history lists the newest
    // first, and that is the d.mp3 run.
    EXPECT_EQ(organizer().restore(organizer().history().front().id, EmptiedFolders::remove).moved, 1);
    EXPECT_FALSE(fs::exists(root() / output));
    EXPECT_TRUE(fs::exists(root() / "d.mp3"));
}

TEST_F(ApplyRestoreTest, WhereaboutsTellWhereEachEntryOfABatchIsNow)
{
    for (const char* name : {"a.txt", "b.png", "c.mp3"})
        file(name);
    organizer().apply(scan(), {"a.txt", "b.png", "c.mp3"});
    const MoveBatch batch = onlyBatch();
    // Sets up three states: a.txt is left where apply put it, b.png is moved back by hand, and
    // c.mp3 is replaced by another file. The last must count as missing although its name is
    // there, because an entry is known by its identity.
    fs::rename(category("图片") / "b.png", root() / "b.png");
    fs::remove(category("音频") / "c.mp3");
    writeText(category("音频") / "c.mp3", "another file of that name");

    // Asks again on each call, so the same batch can be checked against the tree as it changes.
    const auto places = [&] {
        std::vector<std::pair<std::string, ItemPlace>> found;
        for (const ItemWhereabouts& where : organizer().whereabouts(batch))
            found.emplace_back(where.item.name, where.place);
        return found;
    };
    using Places = std::vector<std::pair<std::string, ItemPlace>>;
    EXPECT_EQ(places(), (Places{{"a.txt", ItemPlace::inCategoryFolder},
                                {"b.png", ItemPlace::backInPlace},
                                {"c.mp3", ItemPlace::missing}}));

    organizer().restore(batch.id);
    EXPECT_EQ(places(), (Places{{"a.txt", ItemPlace::backInPlace},
                                {"b.png", ItemPlace::backInPlace},
                                {"c.mp3", ItemPlace::missing}}));

    // Another folder in the batch's place: nothing of the batch is there.
    fs::rename(root(), tree / "Moved");
    fs::create_directories(root());
    // The files still exist under the renamed folder, but the folder at the batch's path has
    // another identity, so none of them counts as found.
    EXPECT_EQ(places(), (Places{{"a.txt", ItemPlace::missing},
                                {"b.png", ItemPlace::missing},
                                {"c.mp3", ItemPlace::missing}}));
}

TEST_F(ApplyRestoreTest, RestoreOfAnUnknownBatchFailsWithTheReadError)
{
    // With the journal folder in place, only the batch's own file is absent, so the error comes
    // from reading it.
    fs::create_directories(journal());
    EXPECT_THROW(organizer().restore(Uuid::random()), PlatformError);
}

TEST_F(ApplyRestoreTest, RestoreRefusesAReplacedRoot)
{
    file("a.txt");
    organizer().apply(scan(), {"a.txt"});
    const MoveBatch batch = onlyBatch();
    fs::rename(root(), tree / "Moved");
    fs::create_directories(root());
    try {
        organizer().restore(batch.id);
        FAIL() << "restore went on in a replaced folder";
    } catch (const OrganizerError& error) {
        EXPECT_EQ(error.kind(), OrganizerError::Kind::changedFolder);
    }
    // The refusal comes before any change: the batch is not marked as restored, and the file stays
    // in the folder that was renamed.
    EXPECT_EQ(onlyBatch(), batch);
    EXPECT_TRUE(fs::exists(tree / "Moved" / output / "文档" / "a.txt"));
}

TEST_F(ApplyRestoreTest, RestoreReportsEachEntryItCannotBringBack)
{
    // All six share one category, so each differs only in what happens to it after the apply.
    for (const char* name : {"back.txt", "taken.txt", "gone.txt", "swapped.txt", "lost.txt", "fine.txt"})
        file(name);
    organizer().apply(scan(), {"back.txt", "taken.txt", "gone.txt", "swapped.txt", "lost.txt", "fine.txt"});
    const MoveBatch batch = onlyBatch();

    fs::rename(category("文档") / "back.txt", root() / "back.txt");   // moved back by hand
    file("taken.txt", "someone else's");                               // name taken in the root
    fs::remove(category("文档") / "gone.txt");                          // entry gone
    file("gone.txt", "new one");                                        // ... and its name taken
    fs::remove(category("文档") / "swapped.txt");                       // a different file in its place
    writeText(category("文档") / "swapped.txt", "impostor");
    fs::remove(category("文档") / "lost.txt");                          // simply gone

    const OrganizationResult first = organizer().restore(batch.id);
    // Only fine.txt is moved. The file back.txt is already in its place, so it is neither counted
    // nor reported.
    EXPECT_EQ(first.moved, 1);
    const std::string missing = message(OrganizerError::missingItem());
    // Issues come in the batch's order, which is the scan's name order.
    EXPECT_EQ(reasons(first), (std::vector<std::string>{"gone.txt: " + missing, "lost.txt: " + missing,
                                                         "swapped.txt: " + missing,
                                                         "taken.txt: " + message(OrganizerError::destinationExists())}));
    EXPECT_EQ(codes(first), (std::vector<std::string>{"gone.txt: entry-missing", "lost.txt: entry-missing",
                                                       "swapped.txt: entry-missing", "taken.txt: name-taken"}));
    EXPECT_EQ(test::contentsOf(root() / "fine.txt"), "content of fine.txt");
    EXPECT_EQ(test::contentsOf(root() / "taken.txt"), "someone else's");
    EXPECT_EQ(test::contentsOf(category("文档") / "taken.txt"), "content of taken.txt");
    EXPECT_EQ(test::contentsOf(category("文档") / "swapped.txt"), "impostor");
    EXPECT_EQ(onlyBatch(), batch); // not rewritten

    // Once the user clears the taken name and the lost ones are accepted as
    // gone, the next restore moves what is left.
    fs::remove(root() / "taken.txt");
    const OrganizationResult second = organizer().restore(batch.id);
    EXPECT_EQ(second.moved, 1);
    // The entries gone.txt, lost.txt and swapped.txt are still missing, and these 3 issues keep
    // the batch from being marked as restored.
    EXPECT_EQ(second.issues.size(), 3u);
    EXPECT_EQ(test::contentsOf(root() / "taken.txt"), "content of taken.txt");
    EXPECT_FALSE(onlyBatch().isRestored);
}

TEST_F(ApplyRestoreTest, RestoreWithoutOutputFolderReportsMissingItems)
{
    file("a.txt");
    file("b.txt");
    organizer().apply(scan(), {"a.txt", "b.txt"});
    const MoveBatch batch = onlyBatch();
    // Taken out before the output folder is deleted, so a.txt counts as back in place and only
    // b.txt, deleted with the folder, is reported.
    fs::rename(category("文档") / "a.txt", root() / "a.txt");
    fs::remove_all(root() / output);

    const OrganizationResult result = organizer().restore(batch.id);
    EXPECT_EQ(result.moved, 0);
    EXPECT_EQ(reasons(result), (std::vector<std::string>{"b.txt: " + message(OrganizerError::missingItem())}));
    EXPECT_FALSE(onlyBatch().isRestored);
    EXPECT_FALSE(fs::exists(root() / output)); // restore creates no folder
}

TEST_F(ApplyRestoreTest, EntryMovedBackByHandCompletesTheBatch)
{
    file("a.txt");
    organizer().apply(scan(), {"a.txt"});
    const MoveBatch batch = onlyBatch();
    fs::rename(category("文档") / "a.txt", root() / "a.txt");
    // Nothing had to be moved, yet the batch becomes restored: what counts is that no entry is
    // left to bring back, not how many this call moved.
    EXPECT_EQ(organizer().restore(batch.id), OrganizationResult{});
    EXPECT_TRUE(onlyBatch().isRestored);
}

TEST_F(ApplyRestoreTest, BatchOfAnUnfinishedRunRestores)
{
    file("a.txt");
    file("b.txt");
    const OrganizationPreview preview = scan();
    organizer().apply(preview, {"a.txt"});
    // Rewrite the batch as a run that stopped before its end and meant to move b too.
    MoveBatch batch = onlyBatch();
    // Now lists b.txt too, though it never left the root. Restore must take it as already in
    // place, so it moves 1 entry, reports nothing and still completes the batch.
    batch.items = preview.items;
    batch.moved.reset();
    // The id is unchanged, so this replaces the batch's file and the journal still holds a single
    // batch.
    journal::save(journal(), batch);

    const OrganizationResult result = organizer().restore(batch.id);
    EXPECT_EQ(result.moved, 1);
    EXPECT_TRUE(result.issues.empty());
    EXPECT_TRUE(onlyBatch().isRestored);
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
    EXPECT_TRUE(fs::exists(root() / "b.txt"));
}

TEST_F(ApplyRestoreTest, ApplyKilledPartWayIsUndoneCompletely)
{
    // Enough entries for an apply to last a while, so that a random kill has a fair chance of
    // landing in the middle of the moves.
    constexpr int entries = 3000;
    std::map<std::string, std::string> contents;
    for (int i = 0; i < entries; ++i) {
        const std::string name = "file " + std::to_string(i) + (i % 3 == 0 ? ".txt" : i % 3 == 1 ? ".png" : ".mp3");
        // The payload differs for each file, so content that ends up under the wrong name is
        // noticed. The largest product, 2999 * 7919, fits in an int.
        contents[name] = "payload " + std::to_string(i * 7919);
        file(name, contents[name]);
    }
    const OrganizationPreview preview = scan();
    ASSERT_EQ(preview.items.size(), size_t(entries));

    // Each round kills a child's apply at a random moment within the time a
    // whole apply takes, measured by the first round, which runs to its end.
    std::mt19937 random(12345);
    int partialRuns = 0;
    std::chrono::microseconds wholeRun{0};
    for (int round = 0; round < 10; ++round) {
        // The child writes one byte once it is running and the parent blocks until it arrives, so
        // the time taken to fork is left out of the measurement and of the delay.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            (void)!::write(started[1], "s", 1);
            // An exception must not unwind into the test framework inside the child. Both ways out
            // use _exit, which skips destructors and exit handlers, so the child cannot clean up
            // the tree that the parent still uses.
            try {
                organizer().apply(preview, allNames(preview));
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        char byte;
        ASSERT_EQ(::read(started[0], &byte, 1), 1);
        ::close(started[0]);
        ::close(started[1]);
        const auto start = std::chrono::steady_clock::now();
        if (round == 0) {
            ::waitpid(child, nullptr, 0);
            wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        } else {
            // The delay may be close to zero or to the whole run, so a kill can come before the
            // batch is written or after the apply has ended. A child that has already ended stays
            // a zombie until waitpid, so its pid cannot belong to another process when the signal
            // is sent. Waiting afterwards makes sure that it no longer touches the tree.
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long>(0, long(wholeRun.count()))(random)));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }

        const auto files = batchFiles();
        ASSERT_LE(files.size(), 1u);
        // No batch means that the child died before writing it. Nothing may have moved then, and
        // the content check at the end of the round proves that without a restore.
        if (files.size() == 1) {
            const MoveBatch batch = journal::decode(test::contentsOf(files[0]), files[0]);
            // Counts the runs cut short between writing the batch and adding the moved count. A
            // finished apply, as in the first round, adds 0.
            partialRuns += batch.moved.has_value() ? 0 : 1;
            const OrganizationResult result = organizer().restore(batch.id);
            EXPECT_TRUE(result.issues.empty());
            EXPECT_TRUE(onlyBatch().isRestored);
            EXPECT_EQ(organizer().restore(batch.id), OrganizationResult{});
            // Removed so that the next round again finds at most one batch. The preview can be
            // used for all rounds because moving a file there and back keeps its identity.
            fs::remove(files[0]);
        }
        // Runs whether or not there was a batch: after each round, all 3000 files must be in the
        // root with their own content.
        for (const auto& [name, content] : contents)
            ASSERT_EQ(test::contentsOf(root() / name), content) << "round " << round << ": " << name;
    }
    std::cout << "a whole apply took " << wholeRun.count() << " us; killed applies that left an unfinished batch: "
              << partialRuns << " of 9\n";
}
