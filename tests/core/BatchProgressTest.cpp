// What became of each batch, which one an undo takes next, and the closing of
// a batch whose rest cannot be found: on real folders and a real journal.

#include "Journal.hpp"
#include "TreeFixture.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

const std::string output(Organizer::outputName);

class BatchProgressTest : public test::TreeTest {
protected:
    void SetUp() override { tree.folder("Desktop"); }

    fs::path root() const { return tree / "Desktop"; }
    fs::path journal() const { return tree / "share" / "Verandel" / "History"; }
    fs::path category(const std::string& group) const { return root() / output / group; }
    Organizer organizer() const { return Organizer(journal()); }
    fs::path batchFile(const MoveBatch& batch) const { return journal::batchFile(journal(), batch.id); }

    // Writes the files and tidies them as one batch, a second later than the
    // batch before.
    MoveBatch tidy(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            std::ofstream(root() / name) << "content of " << name;
        const OrganizationPreview preview = organizer().preview(root(), FolderRule::kind, false);
        const OrganizationResult result = organizer().apply(preview, {names.begin(), names.end()});
        MoveBatch batch = journal::load(journal::batchFile(journal(), *result.batch));
        batch.createdAt = ++clock_;
        journal::save(journal(), batch);
        return batch;
    }

    BatchProgress progressOf(const MoveBatch& batch) const
    {
        const TrackedHistory tracked = trackedHistory(organizer());
        for (std::size_t i = 0; i < tracked.history.batches.size(); ++i) {
            if (tracked.history.batches[i].id == batch.id)
                return tracked.progress[i];
        }
        ADD_FAILURE() << "no batch " << batch.id.text();
        return {};
    }

    std::optional<Uuid> nextToUndo() const
    {
        const std::optional<MoveBatch> batch = newestBatchToUndo(organizer());
        return batch ? std::optional(batch->id) : std::nullopt;
    }

private:
    double clock_ = 1.7e9;
};

} // namespace

// The newest batch whose rest is gone for good is passed over for the one
// before it; one whose way back is only blocked is not, since clearing the
// way finishes it.
TEST_F(BatchProgressTest, AnUndoTakesTheNewestBatchThatStillHasSomethingToPutBack)
{
    const MoveBatch older = tidy({"photo.png"});
    const MoveBatch newer = tidy({"a.txt", "b.txt"});
    EXPECT_EQ(nextToUndo(), newer.id);
    EXPECT_EQ(progressOf(newer), (BatchProgress{0, 2, 0, false}));

    // One entry deleted by the person: the undo puts back the other.
    fs::remove(category("文档") / "b.txt");
    EXPECT_EQ(nextToUndo(), newer.id);
    const OrganizationResult undone = organizer().restore(newer.id, EmptiedFolders::remove);
    EXPECT_EQ(undone.moved, 1);
    ASSERT_EQ(undone.issues.size(), 1u);
    EXPECT_EQ(undone.issues[0].problem.code, ProblemCode::entryMissing);

    const BatchProgress unfinished = progressOf(newer);
    EXPECT_EQ(unfinished, (BatchProgress{1, 0, 1, false}));
    EXPECT_TRUE(unfinished.cannotFinish());
    EXPECT_FALSE(unfinished.canUndo());
    EXPECT_FALSE(journal::load(batchFile(newer)).isRestored);
    EXPECT_EQ(nextToUndo(), older.id);

    // An entry whose old name is taken is still to be put back.
    const MoveBatch blocked = tidy({"c.txt"});
    std::ofstream(root() / "c.txt") << "someone else's";
    EXPECT_EQ(organizer().restore(blocked.id, EmptiedFolders::remove).issues.at(0).problem.code, ProblemCode::nameTaken);
    EXPECT_EQ(progressOf(blocked), (BatchProgress{0, 1, 0, false}));
    EXPECT_EQ(nextToUndo(), blocked.id);

    // Restored batches are never next; with none left, there is none.
    fs::remove(root() / "c.txt");
    organizer().restore(blocked.id);
    organizer().restore(older.id);
    EXPECT_EQ(progressOf(older), (BatchProgress{1, 0, 0, false}));
    EXPECT_EQ(nextToUndo(), std::nullopt);
}

// Two runs from one plan: the second finds every entry gone into the first's
// category folders and moves nothing. It has nothing of its own to put back,
// though the objects it names are there: the undo takes the first.
TEST_F(BatchProgressTest, ARunThatMovedNothingIsNeverTheOneToUndo)
{
    std::ofstream(root() / "a.txt") << "a";
    std::ofstream(root() / "b.png") << "b";
    const OrganizationPreview plan = organizer().preview(root(), FolderRule::kind, false);
    const OrganizationResult first = organizer().apply(plan, {"a.txt", "b.png"});
    const OrganizationResult second = organizer().apply(plan, {"a.txt", "b.png"});
    ASSERT_EQ(first.moved, 2);
    ASSERT_EQ(second.moved, 0);
    ASSERT_TRUE(second.batch.has_value());
    MoveBatch stale = journal::load(journal::batchFile(journal(), *second.batch));
    stale.createdAt = 2e9; // the newest, whatever the clock says
    journal::save(journal(), stale);

    EXPECT_EQ(progressOf(stale), (BatchProgress{2, 0, 0, false}));
    EXPECT_FALSE(progressOf(stale).canUndo());
    EXPECT_EQ(nextToUndo(), first.batch);
}

// The undo that puts back the last entries it can, while the rest are gone,
// takes away the category folders it leaves empty, as the one that puts back
// everything does; a folder with anything else in it stays.
TEST_F(BatchProgressTest, TheUndoThatLeavesOnlyWhatIsGoneTakesAwayTheEmptiedFolders)
{
    tidy({"photo.png"});
    const MoveBatch batch = tidy({"a.txt", "b.txt", "c.mp3", "d.zip"});
    fs::remove(category("文档") / "b.txt");
    fs::remove(category("压缩包") / "d.zip");
    std::ofstream(category("音频") / "mine.mp3") << "the person's own";

    const OrganizationResult undone = organizer().restore(batch.id, EmptiedFolders::remove);
    EXPECT_EQ(undone.moved, 2);
    EXPECT_EQ(undone.issues.size(), 2u);
    EXPECT_FALSE(fs::exists(category("文档")));
    EXPECT_FALSE(fs::exists(category("压缩包")));
    EXPECT_EQ(test::namesIn(category("音频")), std::vector<std::string>{"mine.mp3"});
    EXPECT_TRUE(fs::exists(category("图片") / "photo.png")); // another batch's
    EXPECT_TRUE(fs::exists(root() / "a.txt"));
    EXPECT_TRUE(fs::exists(root() / "c.mp3"));

    // Asked to leave them, it leaves them.
    const MoveBatch kept = tidy({"e.txt", "f.txt"});
    fs::remove(category("文档") / "f.txt");
    organizer().restore(kept.id, EmptiedFolders::stay);
    EXPECT_TRUE(fs::is_directory(category("文档")));
}

// Closing writes the journal and nothing else; the closed batch is no longer
// taken by an undo, and a second closing, or one of a restored batch, does
// nothing.
TEST_F(BatchProgressTest, ClosingABatchStopsItBeingUndoneAndTouchesNoFile)
{
    const MoveBatch older = tidy({"photo.png"});
    const MoveBatch batch = tidy({"a.txt", "b.txt"});
    fs::remove(category("文档") / "b.txt");
    organizer().restore(batch.id, EmptiedFolders::stay);
    const std::vector<std::string> before = tree.list("Desktop");

    EXPECT_TRUE(closeBatch(organizer(), batch.id));
    EXPECT_EQ(tree.list("Desktop"), before);
    EXPECT_TRUE(journal::loadStored(batchFile(batch)).closed);
    const BatchProgress closed = progressOf(batch);
    EXPECT_EQ(closed, (BatchProgress{1, 0, 1, true}));
    EXPECT_FALSE(closed.canUndo());
    EXPECT_FALSE(closed.cannotFinish());
    EXPECT_EQ(nextToUndo(), older.id);

    const std::string text = test::contentsOf(batchFile(batch));
    EXPECT_FALSE(closeBatch(organizer(), batch.id));
    EXPECT_EQ(test::contentsOf(batchFile(batch)), text);

    organizer().restore(older.id);
    EXPECT_FALSE(closeBatch(organizer(), older.id));
    EXPECT_FALSE(journal::loadStored(batchFile(older)).closed);
}

// A batch file written before closings existed reads as open; the closing a
// file has survives every rewrite of it, as the undo's that finishes it.
TEST_F(BatchProgressTest, TheClosingSurvivesARewriteAndAnOldFileReadsAsOpen)
{
    const MoveBatch batch = tidy({"a.txt", "b.txt"});
    EXPECT_EQ(test::contentsOf(batchFile(batch)).find("isClosed"), std::string::npos);
    EXPECT_FALSE(progressOf(batch).closed);

    // The person took b.txt away, closed the batch, then brought it back.
    fs::rename(category("文档") / "b.txt", tree / "b.txt");
    organizer().restore(batch.id);
    ASSERT_TRUE(closeBatch(organizer(), batch.id));
    fs::rename(tree / "b.txt", category("文档") / "b.txt");
    EXPECT_EQ(nextToUndo(), std::nullopt);

    // Asked for by its id, the undo still runs, and rewrites the file.
    EXPECT_EQ(organizer().restore(batch.id).moved, 1);
    const journal::StoredBatch stored = journal::loadStored(batchFile(batch));
    EXPECT_TRUE(stored.batch.isRestored);
    EXPECT_TRUE(stored.closed);
    EXPECT_EQ(progressOf(batch), (BatchProgress{2, 0, 0, true}));
}

// Each journal file keeps its own closing, and the history lists every batch
// with the progress of its own.
TEST_F(BatchProgressTest, TheTrackedHistoryIsTheReadableHistoryWithEachBatchsProgress)
{
    const MoveBatch first = tidy({"photo.png"});
    const MoveBatch second = tidy({"a.txt"});
    std::ofstream(journal() / "broken.json") << "{";
    fs::remove(category("文档") / "a.txt");
    closeBatch(organizer(), second.id);

    const TrackedHistory tracked = trackedHistory(organizer());
    EXPECT_EQ(tracked.history, organizer().readableHistory());
    ASSERT_EQ(tracked.history.batches.size(), 2u);
    EXPECT_EQ(tracked.history.batches[0].id, second.id);
    EXPECT_EQ(tracked.progress, (std::vector<BatchProgress>{{0, 0, 1, true}, {0, 1, 0, false}}));
    EXPECT_EQ(tracked.history.batches[1].id, first.id);
    EXPECT_EQ(tracked.history.unreadable.size(), 1u);
}

namespace {

// What the summary must say: the full history's batches with their progress.
HistorySummary summaryOfTracked(const TrackedHistory& tracked)
{
    HistorySummary summary;
    for (std::size_t i = 0; i < tracked.history.batches.size(); ++i)
        summary.batches.push_back(summaryOf(tracked.history.batches[i], tracked.progress[i]));
    summary.unreadable = tracked.history.unreadable;
    return summary;
}

void rewrite(const fs::path& file, const std::function<void(std::string&)>& change)
{
    std::string text;
    {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    change(text);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

void replaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

} // namespace

// Every state a batch can be in, each with a batch of every other kind
// beside it: the summary lists what the full history and its progress list.
TEST_F(BatchProgressTest, TheSummaryIsTheTrackedHistoryWithoutTheEntries)
{
    struct Case {
        const char* name;
        std::function<void()> make;
    };
    const std::vector<Case> cases{
        {"in their category folders", [&t = *this] { t.tidy({"a.txt", "b.png", "c.mp3"}); }},
        {"restored",
         [&t = *this] {
             const MoveBatch batch = t.tidy({"a.txt", "b.png"});
             t.organizer().restore(batch.id);
         }},
        {"partly undone by hand",
         [&t = *this] {
             t.tidy({"a.txt", "b.png", "c.mp3"});
             fs::rename(t.category("图片") / "b.png", t.root() / "b.png");
             fs::remove(t.category("音频") / "c.mp3");
         }},
        {"closed",
         [&t = *this] {
             const MoveBatch batch = t.tidy({"a.txt", "b.png"});
             fs::rename(t.category("文档") / "a.txt", t.root() / "a.txt");
             fs::remove(t.category("图片") / "b.png");
             closeBatch(t.organizer(), batch.id);
         }},
        {"unfinished: moved absent",
         [&t = *this] {
             const MoveBatch batch = t.tidy({"a.txt", "b.png"});
             rewrite(t.batchFile(batch), [](std::string& text) { replaceOnce(text, ",\"moved\":2", ""); });
         }},
        {"moved 0",
         [&t = *this] {
             const MoveBatch batch = t.tidy({"a.txt"});
             rewrite(t.batchFile(batch), [](std::string& text) { replaceOnce(text, "\"moved\":1", "\"moved\":0"); });
         }},
        {"its folder replaced",
         [&t = *this] {
             t.tidy({"a.txt", "b.png"});
             fs::rename(t.root(), t.tree / "Old Desktop");
             t.tree.folder("Desktop");
         }},
        {"its output folder gone", [&t = *this] {
             t.tidy({"a.txt", "b.png"});
             fs::remove_all(t.root() / output);
         }},
        {"a name the plain reader leaves to nlohmann's",
         [&t = *this] {
             const MoveBatch batch = t.tidy({"a.txt", "b.png"});
             rewrite(t.batchFile(batch), [](std::string& text) { replaceOnce(text, "\"a.txt\"", "\"\\u0061.txt\""); });
         }},
        {"an entry that does not read, late in its file",
         [&t = *this] {
             const MoveBatch batch = t.tidy({"a.txt", "b.png", "c.mp3"});
             rewrite(t.batchFile(batch), [&](std::string& text) {
                 const std::string bytes = "\"bytes\":";
                 const std::size_t last = text.rfind(bytes);
                 text.insert(last + bytes.size(), "-");
             });
         }},
        {"unreadable files beside",
         [&t = *this] {
             t.tidy({"a.txt"});
             std::ofstream(t.journal() / "broken.json") << "{";
             std::ofstream(t.journal() / "array.json") << "[]";
             fs::create_directory(t.journal() / "folder.json");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(journal());
        fs::remove_all(root());
        tree.folder("Desktop");
        // Each case beside a batch still in its category folders, made first.
        tidy({"older.zip"});
        c.make();
        // The quick listing, each batch it leaves for later then looked up.
        const auto filledIn = [&] {
            QuickHistory quick = quickHistorySummary(organizer());
            for (const LaterLookup& later : quick.later) {
                const BatchSummary& listed = quick.summary.batches.at(later.index);
                EXPECT_FALSE(listed.isRestored);
                EXPECT_EQ(listed.progress.inCategoryFolder, listed.moved.value_or(listed.count));
                if (std::optional<BatchSummary> lookedUp = fileSummary(organizer(), later.file))
                    quick.summary.batches.at(later.index) = std::move(*lookedUp);
            }
            return quick.summary;
        };
        // Before any summary is written.
        const HistorySummary quickFirst = filledIn();
        const TrackedHistory tracked = trackedHistory(organizer());
        const HistorySummary summary = historySummary(organizer());
        EXPECT_EQ(summary, summaryOfTracked(tracked));
        EXPECT_EQ(quickFirst, summary);
        EXPECT_EQ(filledIn(), summary);
        EXPECT_EQ(summary.batches.size(), tracked.history.batches.size());
        // Read again, from the summaries the first reading left.
        EXPECT_EQ(historySummary(organizer()), summary);
        // And one batch alone, by its id.
        for (const BatchSummary& batch : summary.batches)
            EXPECT_EQ(batchSummary(organizer(), batch.id), batch);
    }
}

// A summary is a shortcut the file can always overrule: one that is missing,
// damaged or made of the file as it was before is read past.
TEST_F(BatchProgressTest, ASummaryThatNoLongerFitsItsFileIsReadPast)
{
    const auto summaryFile = [&t = *this](const MoveBatch& batch) {
        return t.journal() / ".summaries" / t.batchFile(batch).filename();
    };
    struct Case {
        const char* name;
        std::function<void(const MoveBatch&)> change;
    };
    const std::vector<Case> cases{
        {"the batch file rewritten by hand",
         [&t = *this](const MoveBatch& batch) {
             rewrite(t.batchFile(batch), [](std::string& text) { replaceOnce(text, "\"isRestored\":true", "\"isRestored\":false"); });
         }},
        {"the batch file replaced by an older version's write",
         [&t = *this](const MoveBatch& batch) {
             MoveBatch older = journal::load(t.batchFile(batch));
             older.isRestored = false;
             journal::save(t.journal(), older);
         }},
        {"the summary cut short",
         [&](const MoveBatch& batch) { rewrite(summaryFile(batch), [](std::string& text) { text.resize(text.size() / 2); }); }},
        {"the summary not JSON", [&](const MoveBatch& batch) { std::ofstream(summaryFile(batch)) << "summary\n{"; }},
        {"the summary's count not a number",
         [&](const MoveBatch& batch) { rewrite(summaryFile(batch), [](std::string& text) { replaceOnce(text, "\"count\":2", "\"count\":\"2\""); }); }},
        {"the summary holding items",
         [&](const MoveBatch& batch) {
             const std::string items = journal::encode(journal::load(batchFile(batch)));
             std::string text = test::contentsOf(summaryFile(batch));
             std::ofstream(summaryFile(batch)) << text.substr(0, text.find('\n') + 1) << items;
         }},
        {"a folder in the summary's place",
         [&](const MoveBatch& batch) {
             fs::remove(summaryFile(batch));
             fs::create_directory(summaryFile(batch));
         }},
        {"a file in the place of the summaries' folder",
         [&t = *this](const MoveBatch&) {
             fs::remove_all(t.journal() / ".summaries");
             std::ofstream(t.journal() / ".summaries") << "not a folder";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(journal());
        fs::remove_all(root());
        tree.folder("Desktop");
        const MoveBatch batch = tidy({"a.txt", "b.png"});
        organizer().restore(batch.id);
        // Its summary says it is undone, and is enough for the history.
        ASSERT_EQ(historySummary(organizer()).batches.at(0).isRestored, true);
        ASSERT_TRUE(fs::is_regular_file(summaryFile(batch)));
        c.change(batch);
        const HistorySummary expected = summaryOfTracked(trackedHistory(organizer()));
        EXPECT_EQ(historySummary(organizer()), expected);
        EXPECT_EQ(historySummary(organizer()), expected);
    }
}

// The entries the page asks for are those of the file an undo reads.
TEST_F(BatchProgressTest, ABatchsEntriesAreReadByItsId)
{
    const MoveBatch first = tidy({"a.txt", "b.png"});
    const MoveBatch second = tidy({"c.mp3"});
    EXPECT_EQ(journaledBatch(organizer(), first.id), first);
    EXPECT_EQ(journaledBatch(organizer(), second.id), second);
    EXPECT_THROW(journaledBatch(organizer(), Uuid::random()), std::exception);
    EXPECT_EQ(batchSummary(organizer(), Uuid::random()), std::nullopt);
    // By its file's name, only inside the journal folder.
    const std::string name = batchFile(first).filename().string();
    EXPECT_EQ(fileSummary(organizer(), name), batchSummary(organizer(), first.id));
    ASSERT_TRUE(fileSummary(organizer(), name).has_value());
    fs::copy_file(batchFile(first), journal().parent_path() / "outside.json");
    for (const std::string& outside : {std::string("../outside.json"), std::string(".."), std::string("."), std::string()})
        EXPECT_EQ(fileSummary(organizer(), outside), std::nullopt) << outside;
}
