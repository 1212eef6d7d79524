/*
 * Applies and undoes batches of 300 to 30000 files under a WorkControl and checks that the result,
 * the batch file and the folder agree, whether the work is stopped part way or runs to its end.
 * Each StopCase sets the size and the stop: SetUp fills the folder and keeps the names, stopAfter
 * arms the control, and expectNothingLost compares the names on disk with those kept. Every step
 * takes a new Organizer, so an undo finds its batch through the journal folder and the batch id.
 */
#include "Journal.hpp"
#include "TreeFixture.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/LongWork.hpp>
#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

const std::string output(Organizer::outputName);

// stopAfter has to be a multiple of every, or 0: the stop is asked from inside a telling, and the
// tests expect exactly stopAfter entries moved. For large_late that is 78 * 256 = 19968 of 20000,
// which leaves 32 entries after the stop.
struct StopCase {
    const char* name;
    std::size_t entries;
    std::size_t every;     // how often progress is told
    std::size_t stopAfter; // entries done when the progress asks the stop
};

// Large enough for the slices checked ahead, small enough for the entry by entry path, and a stop before any entry.
const StopCase stopCases[] = {
    {"large", 30000, 1000, 12000},
    {"large_late", 20000, 256, 19968},
    {"small", 300, 10, 40},
    {"before_any", 2000, 100, 0},
};

class LongWorkTest : public test::TreeTest, public ::testing::WithParamInterface<StopCase> {
protected:
    void SetUp() override
    {
        tree.folder("Desktop");
        const char* extensions[] = {".txt", ".png", ".pdf", ".mp3", ".zip"};
        // The index makes every name unique, and the five extensions take turns, so 300 entries
        // give 60 of each and the plan has several kinds to sort.
        for (std::size_t index = 0; index < GetParam().entries; ++index) {
            const std::string name = "entry-" + std::to_string(index) + extensions[index % 5];
            std::ofstream(root() / name) << name;
            names.insert(name);
        }
    }

    fs::path root() const { return tree / "Desktop"; }
    fs::path journal() const { return tree / "History"; }
    Organizer organizer() const { return Organizer(journal()); }

    // The entries at the top of the folder, and those in its category folders.
    std::pair<std::set<std::string>, std::set<std::string>> whereEntriesAre() const
    {
        std::set<std::string> inPlace;
        std::set<std::string> moved;
        for (const auto& entry : fs::directory_iterator(root())) {
            if (entry.path().filename() != output)
                inPlace.insert(entry.path().filename().string());
        }
        // With nothing moved, or all of it put back, there is no such folder, and
        // directory_iterator throws on a missing one.
        if (fs::exists(root() / output)) {
            for (const auto& group : fs::directory_iterator(root() / output)) {
                for (const auto& entry : fs::directory_iterator(group.path()))
                    moved.insert(entry.path().filename().string());
            }
        }
        return {inPlace, moved};
    }

    std::vector<fs::path> batchFiles() const
    {
        std::vector<fs::path> files;
        if (fs::exists(journal())) {
            for (const auto& entry : fs::directory_iterator(journal())) {
                if (entry.path().extension() == ".json")
                    files.push_back(entry.path());
            }
        }
        return files;
    }

    MoveBatch onlyBatch() const
    {
        const auto files = batchFiles();
        // ASSERT_EQ cannot be used in a function that returns a value; with no file at all, at(0)
        // throws and ends the test there.
        EXPECT_EQ(files.size(), 1u);
        return journal::decode(test::contentsOf(files.at(0)), files.at(0));
    }

    // A control that asks the stop once `after` entries are done.
    static void stopAfter(WorkControl& control, std::size_t every, std::size_t after,
                          std::vector<std::pair<std::size_t, std::size_t>>& told)
    {
        control.every = every;
        // The closure holds the control and the list by reference, so both must outlive the work.
        // A stop is asked at the first telling with done >= after; with after above the number of
        // entries it never is, and the control only records.
        control.progress = [&control, after, &told](std::size_t done, std::size_t total) {
            told.emplace_back(done, total);
            if (done >= after)
                control.requestStop();
        };
    }

    // Nothing lost: every entry is at the top or in a category folder, once.
    void expectNothingLost(std::size_t inCategoryFolders) const
    {
        const auto [inPlace, moved] = whereEntriesAre();
        EXPECT_EQ(moved.size(), inCategoryFolders);
        // The sum catches what the union below cannot: a file both moved and left in place would
        // make it names.size() + 1 while the union still equals names.
        EXPECT_EQ(inPlace.size() + moved.size(), names.size());
        std::set<std::string> all = inPlace;
        all.insert(moved.begin(), moved.end());
        EXPECT_EQ(all, names);
    }

    std::set<std::string> names;
};

TEST_P(LongWorkTest, aStoppedApplyJournalsWhatMovedAndUndoesInFull)
{
    const StopCase& stop = GetParam();
    const OrganizationPreview plan = organizer().preview(root(), FolderRule::kind, false);
    ASSERT_EQ(plan.items.size(), stop.entries);

    WorkControl control;
    std::vector<std::pair<std::size_t, std::size_t>> told;
    stopAfter(control, stop.every, stop.stopAfter, told);
    const ControlledResult applied =
        applyWithControl(organizer(), plan, names, KeepList{}, std::nullopt, LockWait{}, control);

    EXPECT_TRUE(applied.stopped);
    EXPECT_TRUE(applied.result.issues.empty());
    EXPECT_EQ(applied.result.moved, static_cast<int64_t>(stop.stopAfter));
    ASSERT_FALSE(told.empty());
    // Progress is told at 0 before any entry is moved, which is what lets the before_any case stop
    // with nothing done.
    EXPECT_EQ(told.front(), std::make_pair(std::size_t{0}, stop.entries));
    // No telling follows the one that asked the stop.
    EXPECT_EQ(told.back(), std::make_pair(stop.stopAfter, stop.entries));
    expectNothingLost(stop.stopAfter);

    if (stop.stopAfter == 0) {
        // Nothing moved: a record with nothing to put back, never the one an
        // undo takes, and no folder made for nothing.
        const MoveBatch empty = onlyBatch();
        EXPECT_EQ(empty.moved, 0);
        EXPECT_EQ(empty.count(), 0);
        EXPECT_EQ(newestBatchToUndo(organizer()), std::nullopt);
        EXPECT_FALSE(fs::exists(root() / output));
        return;
    }
    ASSERT_TRUE(applied.result.batch);
    const MoveBatch batch = onlyBatch();
    EXPECT_EQ(batch.id, *applied.result.batch);
    EXPECT_EQ(batch.moved, static_cast<int64_t>(stop.stopAfter));
    EXPECT_EQ(batch.count(), static_cast<int64_t>(stop.stopAfter));
    EXPECT_FALSE(batch.isRestored);

    // The undo puts back just the moved part, 12000 of 30000 for large, and takes the emptied
    // category folders and their parent away.
    const OrganizationResult undone = organizer().restore(batch.id, EmptiedFolders::remove);
    EXPECT_TRUE(undone.issues.empty());
    EXPECT_EQ(undone.moved, static_cast<int64_t>(stop.stopAfter));
    expectNothingLost(0);
    EXPECT_FALSE(fs::exists(root() / output));
    EXPECT_TRUE(onlyBatch().isRestored);
}

TEST_P(LongWorkTest, aStoppedUndoLeavesTheRestToBeUndoneAgain)
{
    const StopCase& stop = GetParam();
    const OrganizationResult applied = organizer().apply(organizer().preview(root(), FolderRule::kind, false), names);
    ASSERT_EQ(applied.moved, static_cast<int64_t>(stop.entries));
    ASSERT_TRUE(applied.batch);

    WorkControl control;
    std::vector<std::pair<std::size_t, std::size_t>> told;
    stopAfter(control, stop.every, stop.stopAfter, told);
    // For large this puts 12000 back and leaves 18000 in the category folders, under a batch not
    // marked restored; the second undo takes the same id and moves those 18000.
    const ControlledResult undone = restoreWithControl(organizer(), *applied.batch, EmptiedFolders::remove, control);

    EXPECT_TRUE(undone.stopped);
    EXPECT_TRUE(undone.result.issues.empty());
    EXPECT_EQ(undone.result.moved, static_cast<int64_t>(stop.stopAfter));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(stop.stopAfter, stop.entries));
    expectNothingLost(stop.entries - stop.stopAfter);
    // Still to be undone, its folders still there for the rest.
    EXPECT_FALSE(onlyBatch().isRestored);

    const OrganizationResult rest = organizer().restore(*applied.batch, EmptiedFolders::remove);
    EXPECT_TRUE(rest.issues.empty());
    EXPECT_EQ(rest.moved, static_cast<int64_t>(stop.entries - stop.stopAfter));
    expectNothingLost(0);
    EXPECT_FALSE(fs::exists(root() / output));
    EXPECT_TRUE(onlyBatch().isRestored);
}

TEST_P(LongWorkTest, workNobodyStopsRunsToTheEndAndTellsItsLastEntry)
{
    const StopCase& stop = GetParam();
    const OrganizationPreview plan = organizer().preview(root(), FolderRule::kind, false);
    WorkControl control;
    std::vector<std::pair<std::size_t, std::size_t>> told;
    stopAfter(control, stop.every, stop.entries + 1, told);
    const ControlledResult applied =
        applyWithControl(organizer(), plan, names, KeepList{}, std::nullopt, LockWait{}, control);

    EXPECT_FALSE(applied.stopped);
    EXPECT_EQ(applied.result.moved, static_cast<int64_t>(stop.entries));
    EXPECT_EQ(onlyBatch().count(), static_cast<int64_t>(stop.entries));
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(stop.entries, stop.entries));
    // The counts must rise strictly: when entries is a multiple of every, as 30000 is of 1000, the
    // final count must not be told twice. With 20000 and 256 the last step is the shorter one from
    // 19968 to 20000.
    for (std::size_t index = 1; index < told.size(); ++index)
        EXPECT_LT(told[index - 1].first, told[index].first);
    expectNothingLost(stop.entries);

    std::vector<std::pair<std::size_t, std::size_t>> toldBack;
    WorkControl back;
    stopAfter(back, stop.every, stop.entries + 1, toldBack);
    const ControlledResult undone = restoreWithControl(organizer(), *applied.result.batch, EmptiedFolders::remove, back);
    EXPECT_FALSE(undone.stopped);
    EXPECT_EQ(undone.result.moved, static_cast<int64_t>(stop.entries));
    EXPECT_EQ(toldBack.back(), std::make_pair(stop.entries, stop.entries));
    EXPECT_TRUE(onlyBatch().isRestored);
    expectNothingLost(0);
}

// Googletest allows only letters, digits and underscores in these names, hence large_late and
// before_any.
INSTANTIATE_TEST_SUITE_P(Stops, LongWorkTest, ::testing::ValuesIn(stopCases),
                         [](const ::testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

} // namespace
