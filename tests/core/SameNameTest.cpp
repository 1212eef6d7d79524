/*
 * Tries what happens to entries whose name is already taken in their category folder: they are
 * compared by content, moved under a free name, set aside among the duplicates or left where they
 * are, and then undone. The fixture's clash makes the two files, scan takes the plan and must run
 * after it, since the plan is where a conflict is found, and apply passes the selected names with
 * the choices for conflicting ones. What was done is checked on the disk, in the batch file and in
 * the SameNameResult; the undo, given just an id, learns new names from the batch file.
 */
#include "Journal.hpp"
#include "TreeFixture.hpp"

#include <verandel/BatchProgress.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/SameName.hpp>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

const std::string output(Organizer::outputName);
const std::string duplicates(duplicatesGroup);
using Choices = std::map<std::string, SameNameChoice, std::less<>>;

// A mebibyte of one letter except for its last byte: megabyte('a') and megabyte('b') first differ
// at offset 1048575, so only a comparison that reads to the end tells them apart.
std::string megabyte(char last)
{
    std::string text(1024 * 1024, 'v');
    text.back() = last;
    return text;
}

class SameNameTest : public test::TreeTest {
protected:
    void SetUp() override { tree.folder("Desktop"); }

    fs::path root() const { return tree / "Desktop"; }
    fs::path journal() const { return tree / "share" / "Verandel" / "History"; }
    Organizer organizer() const { return Organizer(journal()); }
    // A file on the Desktop, and one of the same name already in its category folder.
    void clash(const std::string& group, const std::string& name, const std::string& onDesktop,
               const std::string& inCategory) const
    {
        tree.file("Desktop/" + name, onDesktop);
        // The group has to be the one the plan gives the name, 文档 for .txt and .pdf or 图片 for
        // .png; in another folder the file would be no conflict.
        tree.file("Desktop/" + output + "/" + group + "/" + name, inCategory);
    }
    OrganizationPreview scan(bool includeFolders = false) const
    {
        return organizer().preview(root(), FolderRule::kind, includeFolders);
    }
    // names selects the entries to move and choices only settles conflicts, so a conflicting entry
    // needs to be in both. One in names alone is left in place.
    SameNameResult apply(const OrganizationPreview& preview, const std::set<std::string>& names,
                         const Choices& choices) const
    {
        return applyResolvingNames(organizer(), preview, names, KeepList{}, choices, std::nullopt, LockWait{});
    }
    // Takes the first .json file the iterator meets, in no fixed order, so it suits tests with a
    // single batch. Other files in the journal are passed over.
    std::string batchText() const
    {
        for (const auto& entry : fs::directory_iterator(journal())) {
            if (entry.path().extension() == ".json")
                return test::contentsOf(entry.path());
        }
        return {};
    }
    fs::path batchPath() const
    {
        for (const auto& entry : fs::directory_iterator(journal())) {
            if (entry.path().extension() == ".json")
                return entry.path();
        }
        return {};
    }
    // Turns issues into texts such as "draft.txt: entry-not-duplicate", so one comparison checks
    // the names, the reasons and that nothing else went wrong.
    static std::vector<std::string> codes(const OrganizationResult& result)
    {
        std::vector<std::string> texts;
        for (const auto& issue : result.issues)
            texts.push_back(issue.name + ": " + std::string(problemCodeName(issue.problem.code)));
        return texts;
    }
};

} // namespace

TEST_F(SameNameTest, ConflictsAreComparedByContentAndNeverCalledTheSameWhenTheyDiffer)
{
    struct Case {
        const char* what;
        std::string name;
        std::string onDesktop;
        std::string inCategory;
        bool same;
    };
    // Both size and content matter: the second row has equal lengths and differs in case only, and
    // two of the megabyte rows put the single difference at the far end and at the very start.
    // Replacing the first character, "A" + substr(1), keeps the length at 1048576, so the size
    // cannot give the answer.
    const std::vector<Case> cases{
        {"identical, same size", "same.txt", "the very same words", "the very same words", true},
        {"different, same size", "differ.txt", "the very same words", "the very SAME words", false},
        {"different sizes", "sizes.txt", "short", "rather longer", false},
        {"both empty", "empty.txt", "", "", true},
        {"one empty", "oneempty.txt", "", "x", false},
        {"differing only in the last byte of a megabyte", "last.txt", megabyte('a'), megabyte('b'), false},
        {"differing only in the first byte of a megabyte", "first.txt", "A" + megabyte('a').substr(1),
         "B" + megabyte('a').substr(1), false},
        {"a megabyte, identical", "big.txt", megabyte('a'), megabyte('a'), true},
    };
    for (const Case& item : cases)
        clash("文档", item.name, item.onDesktop, item.inCategory);
    tree.file("Desktop/alone.txt", "no clash");

    const OrganizationPreview preview = scan();
    const auto compared = compareConflicts(preview, std::chrono::hours(1));
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        // Three answers are possible: true, false, or no entry when nothing was compared. at()
        // would throw on the last, so it is checked first.
        ASSERT_TRUE(compared.contains(item.name));
        EXPECT_EQ(compared.at(item.name), item.same);
    }
    EXPECT_FALSE(compared.contains("alone.txt"));
    EXPECT_EQ(compared.size(), cases.size());
}

TEST_F(SameNameTest, FoldersCompareAsTrees)
{
    // Builds both sides of one conflict from maps of relative path to text. The folders are made
    // first because an empty map, as for the empty pair, would otherwise leave none.
    const auto folders = [&](const std::string& name, const std::map<std::string, std::string>& desktop,
                             const std::map<std::string, std::string>& category) {
        tree.folder("Desktop/" + name);
        tree.folder("Desktop/" + output + "/文件夹/" + name);
        for (const auto& [path, text] : desktop)
            tree.file("Desktop/" + name + "/" + path, text);
        for (const auto& [path, text] : category)
            tree.file("Desktop/" + output + "/文件夹/" + name + "/" + path, text);
    };
    folders("same", {{"a.txt", "a"}, {"sub/b.txt", "b"}, {".hidden", "h"}}, {{"a.txt", "a"}, {"sub/b.txt", "b"}, {".hidden", "h"}});
    folders("deep-content", {{"a.txt", "a"}, {"sub/b.txt", "b"}}, {{"a.txt", "a"}, {"sub/b.txt", "c"}});
    folders("extra-entry", {{"a.txt", "a"}}, {{"a.txt", "a"}, {"b.txt", "b"}});
    folders("renamed-entry", {{"a.txt", "a"}}, {{"b.txt", "a"}});
    folders("empty", {}, {});
    // Links are compared by what they point to. Both of these say a.txt and agree; in link-target
    // one says b.txt, which does not exist there, and the folders differ though their files are
    // equal.
    tree.symlink("Desktop/same/link", "a.txt");
    tree.symlink("Desktop/" + output + "/文件夹/same/link", "a.txt");
    folders("link-target", {{"a.txt", "a"}}, {{"a.txt", "a"}});
    tree.symlink("Desktop/link-target/link", "a.txt");
    tree.symlink("Desktop/" + output + "/文件夹/link-target/link", "b.txt");
    // A folder against a file of its name.
    tree.folder("Desktop/kind");
    tree.file("Desktop/" + output + "/文件夹/kind", "");

    const auto compared = compareConflicts(scan(true), std::chrono::hours(1));
    const std::map<std::string, bool, std::less<>> expected{
        {"same", true},          {"deep-content", false}, {"extra-entry", false}, {"renamed-entry", false},
        {"empty", true},         {"link-target", false},  {"kind", false},
    };
    EXPECT_EQ(compared, expected);
}

TEST_F(SameNameTest, WhatTheBudgetDoesNotReachIsNotCompared)
{
    // Both pairs are identical, so an empty answer below can come only from the budget. It must
    // not turn into false, which would call them different.
    clash("文档", "a.txt", "same", "same");
    clash("文档", "b.txt", "same", "same");
    EXPECT_TRUE(compareConflicts(scan(), std::chrono::milliseconds(0)).empty());
    // A pipe has no content to compare, whatever the budget.
    tree.folder("Desktop/pipes");
    tree.folder("Desktop/" + output + "/文件夹/pipes");
    // Opening a pipe for reading can block until something writes to it, so the comparison has to
    // recognize it by its kind. The folder then gets no answer, and the two text files make the
    // expected 2.
    tree.fifo("Desktop/pipes/p");
    tree.fifo("Desktop/" + output + "/文件夹/pipes/p");
    const auto compared = compareConflicts(scan(true), std::chrono::hours(1));
    EXPECT_FALSE(compared.contains("pipes"));
    EXPECT_EQ(compared.size(), 2u);
}

TEST(NextFreeNameTest, KeepsTheExtensionAndGoesOnFromTheNumberTaken)
{
    struct Case {
        const char* what;
        std::string name;
        bool isDirectory;
        std::set<std::string, std::less<>> taken;
        std::string expected;
    };
    // With .txt this is 251 + 4 = 255 bytes, the limit. " (2)" takes 4 more, so the stem is cut to
    // 247, and 247 + 4 + 4 is 255 again.
    const std::string longStem(251, 'x');
    // Each of the two characters takes 3 bytes in UTF-8, so this is 245 + 6 = 251. A cut at 247
    // would leave 2 bytes of the first one; the cut goes back to 245 and the name ends up at 253
    // bytes.
    const std::string wideStem = std::string(245, 'x') + "文件"; // a character across the cut
    // A number goes before the extension, and .tar.gz counts as one. A leading dot starts no
    // extension, nor does a trailing one, and a folder has none. A name that already ends in (2)
    // goes on to 3 instead of gaining a second number, but (0) is not taken for a counter, so it
    // becomes part of the stem.
    const std::vector<Case> cases{
        {"a file", "report.pdf", false, {}, "report (2).pdf"},
        {"(2) taken already", "report.pdf", false, {"report (2).pdf", "report (3).pdf"}, "report (4).pdf"},
        {"no extension", "README", false, {}, "README (2)"},
        {"a dot-name", ".bashrc", false, {}, ".bashrc (2)"},
        {"a dot-name with an extension", ".config.json", false, {}, ".config (2).json"},
        {"a trailing dot", "notes.", false, {}, "notes. (2)"},
        {"a double extension", "backup.tar.gz", false, {}, "backup (2).tar.gz"},
        {"a folder keeps its dots", "my.photos", true, {}, "my.photos (2)"},
        {"a number of its own", "report (2).pdf", false, {}, "report (3).pdf"},
        {"a number that is no counter", "take (0).mp4", false, {}, "take (0) (2).mp4"},
        {"a name at the length limit", longStem + ".txt", false, {}, std::string(247, 'x') + " (2).txt"},
        {"cut at a character", wideStem + ".txt", false, {}, std::string(245, 'x') + " (2).txt"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        const auto free = nextFreeName(item.name, item.isDirectory,
                                       [&](std::string_view name) { return item.taken.contains(name); });
        ASSERT_TRUE(free.has_value());
        EXPECT_EQ(*free, item.expected);
        EXPECT_LE(free->size(), 255u);
    }
    EXPECT_FALSE(nextFreeName("a.txt", false, [](std::string_view) { return true; }).has_value());
}

TEST_F(SameNameTest, KeepBothMovesUnderTheNextFreeNameAndUndoPutsItBackUnderItsOwn)
{
    clash("文档", "report.pdf", "new report", "old report");
    tree.file("Desktop/" + output + "/文档/report (2).pdf", "older report");
    tree.folder("Desktop/Photos");
    tree.file("Desktop/Photos/a.png", "a");
    tree.file("Desktop/" + output + "/文件夹/Photos/b.png", "b");
    tree.file("Desktop/plain.txt", "plain");
    // The same list is expected after the apply and after the undo, while the files lie under
    // other paths, so it speaks of what the files hold and not of where they are. A file lost or
    // written over would change it.
    const std::vector<std::string> before = tree.contents("Desktop");

    const OrganizationPreview preview = scan(true);
    const SameNameResult result = apply(preview, {"report.pdf", "Photos", "plain.txt"},
                                        {{"report.pdf", SameNameChoice::keepBoth}, {"Photos", SameNameChoice::keepBoth}});
    EXPECT_EQ(result.controlled.result.moved, 3);
    EXPECT_TRUE(result.controlled.result.issues.empty());
    EXPECT_EQ(result.renamed(), 2);
    EXPECT_EQ(result.setAside(), 0);
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文档/report (3).pdf")), "new report");
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文档/report.pdf")), "old report");
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文件夹/Photos (2)/a.png")), "a");
    EXPECT_EQ(tree.contents("Desktop"), before);

    // The journal says where each went, beside the plan's own keys.
    const nlohmann::json batch = nlohmann::json::parse(batchText());
    std::map<std::string, std::string> movedAs;
    for (const auto& item : batch["items"]) {
        if (item.contains("movedAs"))
            movedAs[item["name"]] = item["movedAs"];
    }
    EXPECT_EQ(movedAs, (std::map<std::string, std::string>{{"Photos", "Photos (2)"}, {"report.pdf", "report (3).pdf"}}));
    const Uuid id = *result.controlled.result.batch;
    EXPECT_EQ(renamedEntries(organizer(), id).size(), 2u);

    // The history finds them under their new names.
    const HistorySummary summary = historySummary(organizer());
    ASSERT_EQ(summary.batches.size(), 1u);
    EXPECT_EQ(summary.batches[0].progress.inCategoryFolder, 3);
    EXPECT_EQ(trackedHistory(organizer()).progress.at(0).inCategoryFolder, 3);
    const MoveBatch journaled = journaledBatch(organizer(), id);
    // whereabouts needs the new names passed in, since the MoveBatch does not hold them;
    // journaledWhereabouts gets to the same answer from the id alone.
    for (const ItemWhereabouts& place : whereabouts(organizer(), journaled, renamedEntries(organizer(), id)))
        EXPECT_EQ(place.place, ItemPlace::inCategoryFolder) << place.item.name;
    EXPECT_EQ(journaledWhereabouts(organizer(), id), whereabouts(organizer(), journaled, renamedEntries(organizer(), id)));
    // By its own name alone the renamed entries are not found: the other
    // entries of their names are not them.
    int missing = 0;
    // The bool adds 1 for each missing entry: report.pdf and Photos, whose places are held by
    // other entries with other identities. plain.txt is found.
    for (const ItemWhereabouts& place : organizer().whereabouts(journaled))
        missing += place.place == ItemPlace::missing;
    EXPECT_EQ(missing, 2);
    EXPECT_TRUE(renamedEntries(organizer(), Uuid::random()).empty());
    ASSERT_TRUE(newestBatchToUndo(organizer()).has_value());

    const OrganizationResult undone = organizer().restore(id);
    EXPECT_EQ(undone.moved, 3);
    EXPECT_TRUE(undone.issues.empty());
    EXPECT_EQ(test::contentsOf(root() / "report.pdf"), "new report");
    EXPECT_EQ(test::contentsOf(root() / "Photos/a.png"), "a");
    EXPECT_FALSE(fs::exists(tree / ("Desktop/" + output + "/文档/report (3).pdf")));
    EXPECT_EQ(tree.contents("Desktop"), before);
}

TEST_F(SameNameTest, AnOlderReaderRefusesARenamedEntryAndTouchesNothing)
{
    clash("文档", "report.pdf", "new report", "old report");
    tree.file("Desktop/plain.txt", "plain");
    const OrganizationPreview preview = scan();
    const SameNameResult result = apply(preview, {"report.pdf", "plain.txt"}, {{"report.pdf", SameNameChoice::keepBoth}});
    ASSERT_EQ(result.renamed(), 1);
    const std::vector<std::string> before = tree.contents("Desktop");

    // A version before the key skips it, as it skips every key it does not
    // know: the file without it is what such a version reads.
    nlohmann::json batch = nlohmann::json::parse(batchText());
    for (auto& item : batch["items"])
        item.erase("movedAs");
    // nlohmann::json keeps its keys sorted, so dump writes them in another order than encode did;
    // reading must not depend on the order. The temporary stream is closed at the end of the line,
    // before restore reads the file.
    std::ofstream(batchPath(), std::ios::trunc) << batch.dump();

    const OrganizationResult undone = organizer().restore(*result.controlled.result.batch);
    EXPECT_EQ(undone.moved, 1); // plain.txt
    EXPECT_EQ(codes(undone), std::vector<std::string>{"report.pdf: entry-missing"});
    // Its identity check failed on the other entry of the old name: both stay.
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文档/report.pdf")), "old report");
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文档/report (2).pdf")), "new report");
    EXPECT_FALSE(fs::exists(root() / "report.pdf"));
    EXPECT_EQ(tree.contents("Desktop"), before);
}

TEST_F(SameNameTest, DuplicatesGoAsideAndComeBack)
{
    clash("文档", "notes.txt", "same words", "same words");
    clash("文档", "draft.txt", "mine", "theirs");
    clash("图片", "shot.png", "pixels", "pixels");
    // The name is taken among the duplicates as well, so shot.png has to go there as shot (2).png,
    // while notes.txt keeps its name.
    tree.file("Desktop/" + output + "/" + duplicates + "/shot.png", "an earlier duplicate");
    const std::vector<std::string> before = tree.contents("Desktop");

    const OrganizationPreview preview = scan();
    const SameNameResult result
        = apply(preview, {"notes.txt", "draft.txt", "shot.png"},
                {{"notes.txt", SameNameChoice::setAside}, {"draft.txt", SameNameChoice::setAside},
                 {"shot.png", SameNameChoice::setAside}});
    // draft.txt was to be set aside but differs from the file in its category folder, so it is
    // reported and stays on the Desktop. setAside alone does not fall back to keeping both.
    EXPECT_EQ(result.controlled.result.moved, 2);
    EXPECT_EQ(codes(result.controlled.result), std::vector<std::string>{"draft.txt: entry-not-duplicate"});
    EXPECT_EQ(result.setAside(), 2);
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/" + duplicates + "/notes.txt")), "same words");
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/" + duplicates + "/shot (2).png")), "pixels");
    EXPECT_EQ(test::contentsOf(root() / "draft.txt"), "mine");
    EXPECT_EQ(tree.contents("Desktop"), before);

    const OrganizationResult undone = organizer().restore(*result.controlled.result.batch);
    EXPECT_EQ(undone.moved, 2);
    EXPECT_TRUE(undone.issues.empty());
    EXPECT_EQ(test::contentsOf(root() / "notes.txt"), "same words");
    EXPECT_EQ(test::contentsOf(root() / "shot.png"), "pixels");
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/" + duplicates + "/shot.png")), "an earlier duplicate");
    EXPECT_EQ(tree.contents("Desktop"), before);
}

TEST_F(SameNameTest, BothChoicesTogetherSetDuplicatesAsideAndKeepTheRest)
{
    clash("文档", "same.txt", "equal", "equal");
    clash("文档", "other.txt", "mine", "theirs");
    const OrganizationPreview preview = scan();
    // setAsideOrKeepBoth lets the content decide per entry: same.txt equals its counterpart and
    // goes to the duplicates, other.txt does not and becomes other (2).txt in its own category
    // folder.
    const SameNameResult result = apply(preview, {"same.txt", "other.txt"},
                                        {{"same.txt", SameNameChoice::setAsideOrKeepBoth},
                                         {"other.txt", SameNameChoice::setAsideOrKeepBoth}});
    EXPECT_EQ(result.controlled.result.moved, 2);
    EXPECT_EQ(result.setAside(), 1);
    EXPECT_EQ(result.renamed(), 1);
    EXPECT_TRUE(fs::exists(tree / ("Desktop/" + output + "/" + duplicates + "/same.txt")));
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文档/other (2).txt")), "mine");
}

TEST_F(SameNameTest, AFileThatChangedSinceTheScanIsComparedAgain)
{
    clash("文档", "a.txt", "equal!", "equal!");
    clash("文档", "b.txt", "equal!", "equal!");
    const OrganizationPreview preview = scan();
    EXPECT_EQ(compareConflicts(preview).at("a.txt"), true);
    // Written in place, same size, same inode: the scan's answer no longer holds.
    std::ofstream(root() / "a.txt", std::ios::trunc) << "DIFFER";
    std::ofstream(root() / "b.txt", std::ios::trunc) << "DIFFER";

    // The apply has to compare again itself. a.txt is no longer a duplicate and stays, reported;
    // b.txt may fall back and goes beside the old one as b (2).txt.
    const SameNameResult result = apply(preview, {"a.txt", "b.txt"},
                                        {{"a.txt", SameNameChoice::setAside}, {"b.txt", SameNameChoice::setAsideOrKeepBoth}});
    EXPECT_EQ(codes(result.controlled.result), std::vector<std::string>{"a.txt: entry-not-duplicate"});
    EXPECT_EQ(result.setAside(), 0);
    EXPECT_EQ(test::contentsOf(root() / "a.txt"), "DIFFER");
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文档/b (2).txt")), "DIFFER");
    EXPECT_FALSE(fs::exists(tree / ("Desktop/" + output + "/" + duplicates)));
}

TEST_F(SameNameTest, AConflictWithoutAChoiceStaysAsBefore)
{
    clash("文档", "a.txt", "mine", "theirs");
    clash("文档", "b.txt", "mine", "theirs");
    const OrganizationPreview preview = scan();
    const SameNameResult result = apply(preview, {"a.txt", "b.txt"}, {{"b.txt", SameNameChoice::keepBoth}});
    EXPECT_EQ(result.controlled.result.moved, 1);
    EXPECT_EQ(test::contentsOf(root() / "a.txt"), "mine");
    // Nothing chosen and nothing else selected: no batch at all.
    const SameNameResult none = apply(scan(), {"a.txt"}, {});
    // A new scan is taken because b.txt has gone. The result equals an empty one: no move, no
    // batch id and no issue.
    EXPECT_EQ(none.controlled.result, OrganizationResult{});
}

TEST_F(SameNameTest, TheNameUsedIsTheOneJournaled)
{
    clash("文档", "a.txt", "mine", "theirs");
    const OrganizationPreview preview = scan();
    // Taken after the scan: passed over, and the journal names the one used.
    tree.file("Desktop/" + output + "/文档/a (2).txt", "someone else's");
    // The free name is looked for at the move, not in the plan, which was made while a (2).txt was
    // still free.
    const SameNameResult result = apply(preview, {"a.txt"}, {{"a.txt", SameNameChoice::keepBoth}});
    ASSERT_EQ(result.moves.size(), 1u);
    EXPECT_EQ(result.moves[0].movedAs, "a (3).txt");
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/文档/a (2).txt")), "someone else's");
    EXPECT_EQ(renamedEntries(organizer(), *result.controlled.result.batch).at("a.txt"), "a (3).txt");
}

TEST(SameNameJournalTest, TheNewNameSurvivesAWriteAndARead)
{
    journal::StoredBatch stored;
    stored.batch.id = Uuid::random();
    stored.batch.root = "/tmp/Desktop";
    // A modified time of 0 is written as -978307200.0, since the journal counts from
    // referenceEpoch; the text searched for below holds that number.
    stored.batch.items.push_back(OrganizationItem{"report.pdf", "文档", 0, 3, false, true, {}});
    stored.batch.items.push_back(OrganizationItem{"plain.txt", "文档", 0, 3, false, false, {}});
    stored.movedAs["report.pdf"] = "report (2).pdf";
    const std::string text = journal::encode(stored);
    EXPECT_NE(text.find("\"movedAs\":\"report (2).pdf\""), std::string::npos);
    // plain.txt kept its name, so its item must end after the identity; this looks for a movedAs
    // right behind it.
    EXPECT_EQ(text.find("plain.txt\",\"group\":\"文档\",\"modified\":-978307200.0,\"bytes\":3,\"isDirectory\":false,"
                        "\"conflict\":false,\"identity\":{\"device\":0,\"inode\":0,\"birthSeconds\":0,"
                        "\"birthNanoseconds\":0},\"movedAs\""),
              std::string::npos);
    EXPECT_EQ(journal::decodeStored(text, "x.json"), stored);
    // The plain reader sees the Part's batch, as versions before the key did.
    EXPECT_EQ(journal::decode(text, "x.json"), stored.batch);

    std::string bad = text;
    // The first place where this text occurs is the movedAs value, as the item's own name is
    // report.pdf. Both texts have 14 characters. A new name with a slash would lead into another
    // folder, so reading has to refuse it.
    bad.replace(bad.find("report (2).pdf"), 14, "sub/report.pdf");
    EXPECT_THROW(journal::decodeStored(bad, "x.json"), std::exception);
}

TEST_F(SameNameTest, AnIdenticalFolderGoesAsideWholeAndADifferentOneStays)
{
    // The two folders are built alike but for cousin's sub/b.txt, "b" against "B", one level down
    // and of equal size. So a comparison of the top level or of sizes alone would call both
    // duplicates.
    for (const std::string name : {"twin", "cousin"}) {
        tree.file("Desktop/" + name + "/a.txt", "a");
        tree.file("Desktop/" + name + "/sub/b.txt", "b");
        tree.file("Desktop/" + output + "/文件夹/" + name + "/a.txt", "a");
        tree.file("Desktop/" + output + "/文件夹/" + name + "/sub/b.txt", name == "twin" ? "b" : "B");
    }
    const std::vector<std::string> before = tree.contents("Desktop");
    const SameNameResult result = apply(scan(true), {"twin", "cousin"},
                                        {{"twin", SameNameChoice::setAside}, {"cousin", SameNameChoice::setAside}});
    EXPECT_EQ(result.controlled.result.moved, 1);
    EXPECT_EQ(codes(result.controlled.result), std::vector<std::string>{"cousin: entry-not-duplicate"});
    // The folder moves as one entry, so one move takes its whole tree, and the undo below counts 1
    // again.
    EXPECT_EQ(test::contentsOf(tree / ("Desktop/" + output + "/" + duplicates + "/twin/sub/b.txt")), "b");
    EXPECT_TRUE(fs::exists(root() / "cousin/sub/b.txt"));
    EXPECT_EQ(tree.contents("Desktop"), before);
    EXPECT_EQ(organizer().restore(*result.controlled.result.batch).moved, 1);
    EXPECT_EQ(test::contentsOf(root() / "twin/sub/b.txt"), "b");
    EXPECT_EQ(tree.contents("Desktop"), before);
}
