// Tidying only what has settled: real files and folders whose modification
// times are set hours or days away from now, far enough that the time the
// test takes never decides.

#include "Directory.hpp"
#include "RecentChange.hpp"
#include "TreeFixture.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/Settled.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace verandel;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr int64_t hour = 60 * 60;
constexpr int64_t day = 24 * hour;

class SettledTest : public test::TreeTest {
protected:
    SettledTest() { tree.folder("Desktop"); }

    fs::path root() const { return tree / "Desktop"; }

    // A file modified `age` seconds ago (a negative age lies ahead).
    void file(const fs::path& relative, int64_t age) const
    {
        tree.file(fs::path("Desktop") / relative, "content");
        modifiedAgo(relative, age);
    }

    // Sets the modification time of `relative` and of every folder between
    // it and the Desktop, innermost first: making an entry inside a folder
    // changes the folder's own time.
    void modifiedAgo(const fs::path& relative, int64_t age) const
    {
        for (fs::path path = relative; !path.empty(); path = path.parent_path())
            tree.setModified(fs::path("Desktop") / path, now_ - age, 0);
    }

    OrganizationPreview scan(std::chrono::seconds settledFor, bool includeFolders = true) const
    {
        return previewSettled(organizer_, root(), FolderRule::kind, includeFolders, {}, {}, settledFor);
    }

    static std::set<std::string> offered(const OrganizationPreview& preview)
    {
        std::set<std::string> names;
        for (const OrganizationItem& item : preview.items)
            names.insert(item.name);
        return names;
    }

    static std::map<std::string, SkipReason> skipped(const OrganizationPreview& preview)
    {
        std::map<std::string, SkipReason> entries;
        for (const SkippedEntry& entry : preview.skippedEntries)
            entries.emplace(entry.name, entry.reason);
        return entries;
    }

    const int64_t now_ = static_cast<int64_t>(std::time(nullptr));
    const test::TemporaryTree journal_;
    const Organizer organizer_{journal_.root()};
};

} // namespace

// Files by their own time; a folder by the newest time of anything in it at
// any depth, its own included (an entry taken out of it changes only that).
TEST_F(SettledTest, OnlyWhatHasNotChangedForTheTimeAskedIsOffered)
{
    file("old.pdf", 3 * day);
    file("recent.png", hour);
    file("ahead.txt", -day); // a time in the future has not settled either
    file("Settled/a/b/old.txt", 5 * day);
    file("Busy/a/b/c/old.txt", 5 * day);
    file("Busy/a/b/recent.txt", 2 * hour);
    modifiedAgo("Busy/a/b/c/old.txt", 5 * day); // every folder old again, the file inside still recent
    tree.folder("Desktop/Emptied");
    modifiedAgo("Emptied", hour);

    const OrganizationPreview settled = scan(24h);
    EXPECT_EQ(offered(settled), (std::set<std::string>{"Settled", "old.pdf"}));
    EXPECT_EQ(skipped(settled), (std::map<std::string, SkipReason>{{"Busy", SkipReason::changedRecently},
                                                                   {"Emptied", SkipReason::changedRecently},
                                                                   {"ahead.txt", SkipReason::changedRecently},
                                                                   {"recent.png", SkipReason::changedRecently}}));
    EXPECT_EQ(settled.skipped, 4);

    // A shorter time lets more through; the plain preview asks for none.
    EXPECT_EQ(offered(scan(30min)), (std::set<std::string>{"Busy", "Emptied", "Settled", "old.pdf", "recent.png"}));
    EXPECT_EQ(offered(organizer_.preview(root(), FolderRule::kind, true)),
              (std::set<std::string>{"Busy", "Emptied", "Settled", "ahead.txt", "old.pdf", "recent.png"}));
    // Folders left out for being folders say so, whatever their time.
    EXPECT_EQ(skipped(scan(24h, false)).at("Busy"), SkipReason::folder);
}

// A folder that cannot be looked through in full has not settled: what lies
// past the bound could have changed.
TEST_F(SettledTest, AFolderTooDeepToLookThroughHasNotSettled)
{
    fs::path deep = "Deep";
    for (int level = 0; level < 70; ++level)
        deep /= "d";
    file(deep / "old.txt", 5 * day);
    const Directory desktop = Directory::openPath(root());
    const std::optional<EntryStatus> status = desktop.entryStatus("Deep");
    ASSERT_TRUE(status);
    EXPECT_EQ(unsettled(desktop, "Deep", *status, now_ - day), SkipReason::folderNotChecked);

    fs::remove_all(root() / "Deep" / "d" / "d");
    modifiedAgo("Deep/d", 5 * day);
    EXPECT_EQ(unsettled(desktop, "Deep", *desktop.entryStatus("Deep"), now_ - day), std::nullopt);
}

// What was modified between the scan and the move has not settled any more:
// it stays, told as an issue, and the rest moves.
TEST_F(SettledTest, AnEntryModifiedAfterTheScanStaysAtTheMove)
{
    file("old.pdf", 3 * day);
    file("touched.txt", 3 * day);
    file("Folder/inner/deep.txt", 3 * day);
    const OrganizationPreview plan = scan(24h);
    ASSERT_EQ(offered(plan), (std::set<std::string>{"Folder", "old.pdf", "touched.txt"}));

    modifiedAgo("touched.txt", 0);
    tree.setModified("Desktop/Folder/inner/deep.txt", now_, 0);
    const OrganizationResult result = applySettled(organizer_, plan, offered(plan), {}, 24h);
    EXPECT_EQ(result.moved, 1);
    ASSERT_EQ(result.issues.size(), 2u);
    for (const OrganizationIssue& issue : result.issues)
        EXPECT_EQ(issue.problem.code, ProblemCode::entryChangedRecently) << issue.name;
    EXPECT_TRUE(fs::exists(root() / "touched.txt"));
    EXPECT_TRUE(fs::exists(root() / "Folder" / "inner" / "deep.txt"));
    EXPECT_TRUE(fs::exists(root() / Organizer::outputName / "文档" / "old.pdf"));

    // The same plan moved without a time asked for takes them.
    EXPECT_EQ(organizer_.apply(plan, {"touched.txt"}).moved, 1);
}
