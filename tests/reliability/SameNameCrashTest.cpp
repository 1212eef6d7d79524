// Runs that move entries whose name is taken, killed with SIGKILL before a
// chosen move or before the journal's last write: the new names are journaled
// before the entries take them, so nothing is lost and the undo puts every
// entry back under its own name.

#include "Hooks.hpp"
#include "Journal.hpp"
#include "Reliability.hpp"

#include <verandel/SameName.hpp>

#include <csignal>

using namespace verandel;
using namespace verandel::reliability;

namespace {

struct Kill {
    const char* testName;
    hooks::Call call;
    int nth; // of the run's calls of `call`
};

class SameNameCrashTest : public ::testing::TestWithParam<Kill> {};

constexpr int clashes = 12;

} // namespace

TEST_P(SameNameCrashTest, NothingIsLostAndTheUndoPutsEveryNameBack)
{
    const Kill kill = GetParam();
    test::TemporaryTree tree;
    const fs::path root = tree / "Desktop";
    const fs::path documents = root / outputName / "文档";
    std::map<std::string, SameNameChoice, std::less<>> choices;
    for (int i = 0; i < clashes; ++i) {
        const std::string name = "clash " + std::to_string(i) + ".txt";
        // Every third one a duplicate to set aside, the others kept beside the entry of their name.
        const bool duplicate = i % 3 == 0;
        tree.file("Desktop/" + name, "mine " + std::to_string(i));
        tree.file("Desktop/" + outputName + "/文档/" + name, duplicate ? "mine " + std::to_string(i) : "theirs");
        if (i % 4 == 1)
            tree.file("Desktop/" + outputName + "/文档/clash " + std::to_string(i) + " (2).txt", "older");
        choices.emplace(name, duplicate ? SameNameChoice::setAside : SameNameChoice::keepBoth);
    }
    tree.file("Desktop/plain.txt", "plain");
    const std::vector<std::string> before = tree.contents("Desktop");
    const Organizer organizer(tree / "History");
    const OrganizationPreview preview = organizer.preview(root, FolderRule::kind, false);
    std::set<std::string> names;
    for (const OrganizationItem& item : preview.items)
        names.insert(item.name);

    const pid_t child = spawn([&] {
        hooks::killBefore(kill.call, hooks::count(kill.call) + kill.nth);
        (void)applyResolvingNames(organizer, preview, names, KeepList{}, choices, std::nullopt, LockWait{});
        return 0;
    });
    ASSERT_EQ(reap(child), 128 + SIGKILL);
    EXPECT_EQ(tree.contents("Desktop"), before);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(tree / "History")) {
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    ASSERT_EQ(files.size(), 1u);
    const MoveBatch batch = journal::decode(readBytes(files[0]), files[0]);
    ASSERT_FALSE(batch.moved.has_value());
    const OrganizationResult undone = organizer.restore(batch.id);
    EXPECT_TRUE(undone.issues.empty()) << undone.issues.front().name << ": " << undone.issues.front().reason;
    for (const OrganizationItem& item : preview.items)
        EXPECT_TRUE(fs::exists(root / item.name)) << item.name;
    for (int i = 0; i < clashes; ++i)
        EXPECT_EQ(readBytes(root / ("clash " + std::to_string(i) + ".txt")), "mine " + std::to_string(i));
    EXPECT_EQ(tree.contents("Desktop"), before);
    ++Figures::rounds;
    ++Figures::faults;
}

INSTANTIATE_TEST_SUITE_P(Kills, SameNameCrashTest,
                         ::testing::Values(Kill{"beforeTheFirstMove", hooks::Call::move, 1},
                                           Kill{"betweenMoves", hooks::Call::move, clashes / 2},
                                           Kill{"beforeTheLastMove", hooks::Call::move, clashes + 1},
                                           Kill{"beforeTheLastJournalWrite", hooks::Call::journalReplace, 2}),
                         caseName<Kill>);
