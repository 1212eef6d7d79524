// Finding what the program moved across every batch by its name, and putting
// back only some entries of a batch: on real folders and a real journal.

#include "Journal.hpp"
#include "TreeFixture.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/FindEntries.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/SameName.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

const std::string output(Organizer::outputName);

class FindEntriesTest : public test::TreeTest {
protected:
    void SetUp() override
    {
        tree.folder("Desktop");
        tree.folder("Downloads");
    }

    fs::path desktop() const { return tree / "Desktop"; }
    fs::path downloads() const { return tree / "Downloads"; }
    fs::path journal() const { return tree / "share" / "Verandel" / "History"; }
    Organizer organizer() const { return Organizer(journal()); }

    // Writes the files into `folder` and tidies them as one batch, a second
    // later than the batch before.
    MoveBatch tidy(const fs::path& folder, const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            std::ofstream(folder / name) << "content of " << name;
        const OrganizationPreview preview = organizer().preview(folder, FolderRule::kind, false);
        const OrganizationResult result = organizer().apply(preview, {names.begin(), names.end()});
        MoveBatch batch = journal::load(journal::batchFile(journal(), *result.batch));
        batch.createdAt = ++clock_;
        journal::save(journal(), batch);
        return batch;
    }

    BatchProgress progressOf(const Uuid& id) const
    {
        for (const BatchSummary& batch : historySummary(organizer()).batches) {
            if (batch.id == id)
                return batch.progress;
        }
        ADD_FAILURE() << "no batch " << id.text();
        return {};
    }

private:
    double clock_ = 1.7e9;
};

// What a find says of one match: its name, its batch and where it is.
struct Match {
    std::string name;
    int batch; // the run, from 0
    ItemPlace place;

    bool operator==(const Match&) const = default;
};

void PrintTo(const Match& match, std::ostream* out)
{
    *out << match.name << " of run " << match.batch << " at " << int(match.place);
}

// Three runs over two folders, then a person's own moves: every pattern finds
// what every batch moved of that name, newest first, and where it is now.
TEST_F(FindEntriesTest, FindsWhatEveryRunMovedByNameWithWhereItIsNow)
{
    const std::vector<MoveBatch> runs{
        tidy(desktop(), {"Report.PDF", "photo 1.png", "报告.docx", "a\\b.txt"}),
        tidy(downloads(), {"report-final.pdf", "song.mp3"}),
        tidy(desktop(), {"report draft.txt", "notes.txt"}),
    };
    // Moved on by hand inside its category folder, deleted, and put back by hand.
    fs::rename(desktop() / output / "文档" / "notes.txt", desktop() / output / "文档" / "old notes.txt");
    fs::remove(downloads() / output / "音频" / "song.mp3");
    fs::rename(desktop() / output / "图片" / "photo 1.png", desktop() / "photo 1.png");

    struct Case {
        const char* name;
        std::vector<std::string> patterns;
        std::vector<Match> matches;
    };
    const std::vector<Case> cases{
        {"a glob, without regard to case",
         {"report*"},
         {{"report draft.txt", 2, ItemPlace::inCategoryFolder},
          {"report-final.pdf", 1, ItemPlace::inCategoryFolder},
          {"Report.PDF", 0, ItemPlace::inCategoryFolder}}},
        {"an extension in capitals", {"*.PDF"}, {{"report-final.pdf", 1, ItemPlace::inCategoryFolder}, {"Report.PDF", 0, ItemPlace::inCategoryFolder}}},
        {"a Chinese name", {"报告*"}, {{"报告.docx", 0, ItemPlace::inCategoryFolder}}},
        {"moved on inside its category folder", {"notes.txt"}, {{"notes.txt", 2, ItemPlace::missing}}},
        {"deleted", {"song.mp3"}, {{"song.mp3", 1, ItemPlace::missing}}},
        {"put back by hand", {"PHOTO ?.png"}, {{"photo 1.png", 0, ItemPlace::backInPlace}}},
        {"several patterns", {"song.mp3", "photo*"}, {{"song.mp3", 1, ItemPlace::missing}, {"photo 1.png", 0, ItemPlace::backInPlace}}},
        {"a name in no batch", {"old notes.txt", "nothing*"}, {}},
        {"a glob character taken as it is", {"report\\*"}, {}},
        {"a name that is no pattern of itself", {"a\\b.txt"}, {{"a\\b.txt", 0, ItemPlace::inCategoryFolder}}},
        {"brackets", {"[p]HOTO ?.png", "[!r]*.mp3"}, {{"song.mp3", 1, ItemPlace::missing}, {"photo 1.png", 0, ItemPlace::backInPlace}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FoundEntries found = findEntries(organizer(), NamePatterns{c.patterns});
        EXPECT_TRUE(found.unreadable.empty());
        std::vector<Match> matches;
        for (const FoundEntry& entry : found.matches) {
            const auto run = std::find_if(runs.begin(), runs.end(), [&](const MoveBatch& b) { return b.id == entry.batch; });
            ASSERT_NE(run, runs.end());
            EXPECT_EQ(entry.createdAt, run->createdAt);
            EXPECT_EQ(entry.root, run->root);
            matches.push_back({entry.entry.item.name, int(run - runs.begin()), entry.entry.place});
        }
        EXPECT_EQ(matches, c.matches);
    }

    // Where each one is now, as a path.
    const FoundEntries found = findEntries(organizer(), NamePatterns{{"Report.PDF", "photo 1.png", "song.mp3"}});
    const auto pathOf = [&](const std::string& name) {
        for (const FoundEntry& entry : found.matches) {
            if (entry.entry.item.name == name)
                return entry.path;
        }
        ADD_FAILURE() << name << " not found";
        return fs::path();
    };
    EXPECT_EQ(found.matches.size(), 3u);
    EXPECT_EQ(pathOf("song.mp3"), fs::path());
    EXPECT_EQ(pathOf("Report.PDF"), fs::canonical(desktop()) / output / "文档" / "Report.PDF");
    EXPECT_EQ(pathOf("photo 1.png"), fs::canonical(desktop()) / "photo 1.png");
    EXPECT_TRUE(fs::exists(pathOf("Report.PDF")));
}

// A batch undone, whatever came after it, has its entries back as the journal
// says; a file that does not read hides only itself.
TEST_F(FindEntriesTest, AnUndoneBatchHasItsEntriesBackAndAnUnreadableFileIsNamed)
{
    const MoveBatch first = tidy(desktop(), {"a.txt"});
    organizer().restore(first.id);
    const MoveBatch second = tidy(desktop(), {"a.txt"});
    std::ofstream(journal() / "broken.json") << "{";

    const FoundEntries found = findEntries(organizer(), NamePatterns{{"A.TXT"}});
    ASSERT_EQ(found.matches.size(), 2u);
    EXPECT_EQ(found.matches[0].batch, second.id);
    EXPECT_EQ(found.matches[0].entry.place, ItemPlace::inCategoryFolder);
    EXPECT_EQ(found.matches[1].batch, first.id);
    EXPECT_EQ(found.matches[1].entry.place, ItemPlace::backInPlace);
    ASSERT_EQ(found.unreadable.size(), 1u);
    EXPECT_EQ(found.unreadable[0].file, journal() / "broken.json");
}

// An entry kept beside another of its name is found where it went, under its
// new name; so is one set aside among the duplicates.
TEST_F(FindEntriesTest, FindsAnEntryMovedInUnderANewName)
{
    tree.file("Desktop/桌面分类/文档/report.pdf", "the first");
    tree.file("Desktop/report.pdf", "the second");
    tree.file("Desktop/桌面分类/文档/notes.txt", "same");
    tree.file("Desktop/notes.txt", "same");
    const OrganizationPreview preview = organizer().preview(desktop(), FolderRule::kind, false);
    const SameNameResult result =
        applyResolvingNames(organizer(), preview, {"report.pdf", "notes.txt"}, KeepList{},
                            {{"report.pdf", SameNameChoice::keepBoth}, {"notes.txt", SameNameChoice::setAside}},
                            std::nullopt, LockWait{});
    ASSERT_TRUE(result.controlled.result.batch);

    const FoundEntries found = findEntries(organizer(), NamePatterns{{"report.pdf", "notes.txt"}});
    ASSERT_EQ(found.matches.size(), 2u);
    for (const FoundEntry& match : found.matches) {
        EXPECT_EQ(match.entry.place, ItemPlace::inCategoryFolder) << match.entry.item.name;
        const fs::path expected = match.entry.item.name == "report.pdf"
            ? desktop() / output / "文档" / "report (2).pdf"
            : desktop() / output / "重复" / "notes.txt";
        EXPECT_EQ(match.path, expected);
        EXPECT_TRUE(fs::is_regular_file(match.path));
    }
}

// A search given way to the next one ends between two files, and says so.
TEST_F(FindEntriesTest, AFindStopsBetweenTwoFilesWhenAsked)
{
    tidy(desktop(), {"a.txt"});
    tidy(downloads(), {"a.txt"});
    WorkControl control;
    std::vector<std::size_t> told;
    control.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 2u);
        told.push_back(done);
        control.requestStop();
    };
    const FoundEntries stopped = findEntries(organizer(), NamePatterns{{"a.txt"}}, &control);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_TRUE(stopped.matches.empty());
    EXPECT_EQ(told.front(), 0u);

    WorkControl unstopped;
    const FoundEntries all = findEntries(organizer(), NamePatterns{{"a.txt"}}, &unstopped);
    EXPECT_FALSE(all.stopped);
    EXPECT_EQ(all.matches.size(), 2u);
}

// One entry put back, then the rest: the batch is partly undone, stays the one
// to undo, and reads as undone once everything is back, its emptied folders gone.
TEST_F(FindEntriesTest, PutsBackOneEntryThenTheRest)
{
    const MoveBatch older = tidy(downloads(), {"x.zip"});
    const MoveBatch batch = tidy(desktop(), {"a.txt", "b.png", "c.mp3"});

    const ControlledResult one = restoreEntries(organizer(), batch.id, {"b.png"}, EmptiedFolders::remove);
    EXPECT_FALSE(one.stopped);
    EXPECT_EQ(one.result.moved, 1);
    EXPECT_TRUE(one.result.issues.empty());
    EXPECT_TRUE(fs::exists(desktop() / "b.png"));
    EXPECT_FALSE(fs::exists(desktop() / output / "图片"));
    EXPECT_TRUE(fs::exists(desktop() / output / "文档" / "a.txt"));
    EXPECT_TRUE(fs::exists(desktop() / output / "音频" / "c.mp3"));
    EXPECT_FALSE(journal::load(journal::batchFile(journal(), batch.id)).isRestored);
    EXPECT_EQ(progressOf(batch.id), (BatchProgress{1, 2, 0, false}));
    EXPECT_EQ(newestBatchToUndo(organizer())->id, batch.id);

    // Asked again for the one already back: nothing to do.
    EXPECT_EQ(restoreEntries(organizer(), batch.id, {"b.png"}, EmptiedFolders::remove).result.moved, 0);

    const ControlledResult rest = restoreEntries(organizer(), batch.id, {"a.txt", "c.mp3"}, EmptiedFolders::remove);
    EXPECT_EQ(rest.result.moved, 2);
    EXPECT_TRUE(rest.result.issues.empty());
    EXPECT_TRUE(journal::load(journal::batchFile(journal(), batch.id)).isRestored);
    EXPECT_FALSE(fs::exists(desktop() / output));
    EXPECT_EQ(newestBatchToUndo(organizer())->id, older.id);
    EXPECT_TRUE(fs::exists(downloads() / output / "压缩包" / "x.zip"));
}

// Each entry asked for meets every check of an undo; those not asked for stay.
TEST_F(FindEntriesTest, EachEntryPutBackMeetsTheChecksOfAnUndo)
{
    const MoveBatch batch = tidy(desktop(), {"a.txt", "b.png", "c.mp3", "d.zip"});
    // Its old name taken, and gone from its category folder.
    std::ofstream(desktop() / "a.txt") << "another a.txt";
    fs::remove(desktop() / output / "图片" / "b.png");

    WorkControl control;
    std::vector<std::size_t> told;
    control.progress = [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 3u);
        told.push_back(done);
    };
    const ControlledResult result
        = restoreEntries(organizer(), batch.id, {"a.txt", "b.png", "c.mp3", "not in the batch"}, EmptiedFolders::remove, &control);
    EXPECT_EQ(result.result.moved, 1);
    ASSERT_EQ(result.result.issues.size(), 2u);
    EXPECT_EQ(result.result.issues[0].name, "a.txt");
    EXPECT_EQ(result.result.issues[0].problem.code, ProblemCode::nameTaken);
    EXPECT_EQ(result.result.issues[1].name, "b.png");
    EXPECT_EQ(result.result.issues[1].problem.code, ProblemCode::entryMissing);
    EXPECT_EQ(told.front(), 0u);
    EXPECT_EQ(told.back(), 3u);

    EXPECT_EQ(test::contentsOf(desktop() / "a.txt"), "another a.txt");
    EXPECT_TRUE(fs::exists(desktop() / output / "文档" / "a.txt"));
    EXPECT_TRUE(fs::exists(desktop() / "c.mp3"));
    EXPECT_TRUE(fs::exists(desktop() / output / "压缩包" / "d.zip"));
    // With an issue left, the folders stay as they are.
    EXPECT_TRUE(fs::exists(desktop() / output / "音频"));
    EXPECT_FALSE(journal::load(journal::batchFile(journal(), batch.id)).isRestored);

    // A batch undone already has nothing to put back.
    organizer().restore(batch.id);
    fs::remove(desktop() / "a.txt");
    const MoveBatch undone = tidy(desktop(), {"e.txt"});
    organizer().restore(undone.id);
    EXPECT_EQ(restoreEntries(organizer(), undone.id, {"e.txt"}, EmptiedFolders::remove).result, OrganizationResult{});
}

} // namespace
