// What a scan and an apply leave where it is because another program still
// needs it (downloads in progress, files being written, launchers) or the
// person wants it kept: on real folders, with real writers in child processes.

#include "FileHolders.hpp"
#include "TreeFixture.hpp"

#include "LeaveAlone.hpp"

#include <verandel/KeepList.hpp>
#include <verandel/KeepListFile.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/platform/OpenForWriting.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

using namespace verandel;
using verandel::test::OpenFileHolder;
namespace fs = std::filesystem;

namespace {

// Each fixture test lays out a real temporary folder, scans it into a preview and often hands that
// preview to apply, so a reason to leave an entry alone is checked at both moments. At the scan
// such an entry is skipped with a SkipReason; when the reason arises between scan and apply, the
// entry stays put and comes back as an issue with a ProblemCode. File holders keep files open
// while the organizer looks, so their scopes decide what counts as in use. The plain tests further
// down need no organizer: they cover editor lock names, keep list parsing and the keep list file.
class LeaveAloneTest : public verandel::test::TreeTest {
protected:
    // Folders are included here, so entries inside them can hold a folder back. With the default
    // empty keep list nothing is skipped as kept.
    OrganizationPreview scan(const KeepList& keep = {}) const
    {
        return organizer.preview(tree.root(), FolderRule::kind, true, keep);
    }

    // Whether this machine tells that a file is open for writing (its /proc can
    // be read); the checks that rely on it are skipped where it cannot.
    bool canTellWriters() const
    {
        // The probe lies in the scanned tree itself, so the answer holds for the file system the
        // test files will be on. It is removed before returning, or later scans would offer it as
        // one more entry.
        const fs::path probe = tree.file("probe");
        bool tells = false;
        {
            // The holder has to be alive while now() takes its picture of the open files; the
            // inner block then ends it before the probe is removed.
            const OpenFileHolder writer(probe, O_WRONLY);
            struct statx status{};
            ::statx(AT_FDCWD, probe.c_str(), 0, STATX_INO | STATX_MNT_ID, &status);
            // A file is looked up by device, inode and mount together. statx gives the device as
            // two halves, which makedev joins into the single number the lookup takes.
            tells = platform::OpenForWriting::now().contains(::makedev(status.stx_dev_major, status.stx_dev_minor),
                                                             status.stx_ino, status.stx_mnt_id);
        }
        fs::remove(probe);
        return tells;
    }

    // A set makes the comparison independent of the order in which the scan lists entries.
    static std::set<std::string> namesOf(const OrganizationPreview& preview)
    {
        std::set<std::string> names;
        for (const OrganizationItem& item : preview.items)
            names.insert(item.name);
        return names;
    }

    // emplace keeps the first reason for a name, so an entry reported twice would not show here.
    // The first test therefore compares the preview's own skipped count as well.
    static std::map<std::string, SkipReason> skippedOf(const OrganizationPreview& preview)
    {
        std::map<std::string, SkipReason> skipped;
        for (const SkippedEntry& entry : preview.skippedEntries)
            skipped.emplace(entry.name, entry.reason);
        return skipped;
    }

    // The journal has a temporary folder of its own, so its files do not turn up in the scanned
    // tree. It must be declared before organizer, because members are initialised in declaration
    // order and organizer is built from its root.
    const verandel::test::TemporaryTree journal;
    const Organizer organizer{journal.root()};
};

TEST_F(LeaveAloneTest, DownloadsLaunchersAndKeptEntriesAreShownAsSkippedWithTheirReason)
{
    // Some entries are recognised by their own name, others only by a neighbour: film.mkv and
    // archive.zip look ordinary and stay because of film.mkv.part and archive.zip.aria2.
    // SHOUTING.PART shows that the case of a suffix does not matter.
    const std::pair<const char*, SkipReason> leftAlone[] = {
        {"ubuntu-24.04.iso.crdownload", SkipReason::downloadInProgress},
        {"film.mkv.part", SkipReason::downloadInProgress},
        {"film.mkv", SkipReason::downloadInProgress}, // the browser's placeholder beside its .part
        {"SHOUTING.PART", SkipReason::downloadInProgress},
        {"page.download", SkipReason::downloadInProgress},
        {"data.partial", SkipReason::downloadInProgress},
        {"old.opdownload", SkipReason::downloadInProgress},
        {"linux.torrent-file.!qB", SkipReason::downloadInProgress},
        {"archive.zip", SkipReason::downloadInProgress}, // aria2's target ...
        {"archive.zip.aria2", SkipReason::downloadInProgress}, // ... and its control file
        {"firefox.desktop", SkipReason::desktopLauncher},
        {"keep-me.txt", SkipReason::kept},
        {"notes [draft].md", SkipReason::kept},
        {"Projects", SkipReason::kept},
    };
    for (const auto& [name, reason] : leftAlone) {
        // Projects is the one folder in the table, which shows that a keep pattern holds for
        // folders as it does for files.
        if (std::string_view(name) == "Projects")
            tree.folder(name);
        else
            tree.file(name, "x");
    }
    tree.file("plain.txt");
    tree.file("part");             // only a suffix's letters: an ordinary name
    tree.file("report.part.pdf");  // a suffix inside the name
    tree.folder("setup.download.d");
    // The name ends like a launcher's, yet the expected reason is symbolicLink: being a link
    // decides before the name does.
    tree.symlink("app.desktop", "plain.txt"); // a link stays a link

    KeepList keep;
    // Taken as a pattern, "[draft]" would stand for a single one of those letters, so the literal
    // name has to go through keepPatternFor. The other two hold no brackets and are written
    // directly, the first with a wildcard on purpose.
    keep.patterns = {"keep-*", keepPatternFor("notes [draft].md"), "Projects"};
    const OrganizationPreview preview = scan(keep);

    EXPECT_EQ(namesOf(preview), (std::set<std::string>{"part", "plain.txt", "report.part.pdf", "setup.download.d"}));
    // The table's 14 entries and the link make 15, which is also what preview.skipped must say.
    std::map<std::string, SkipReason> expected(std::begin(leftAlone), std::end(leftAlone));
    expected.emplace("app.desktop", SkipReason::symbolicLink);
    EXPECT_EQ(skippedOf(preview), expected);
    EXPECT_EQ(preview.skipped, static_cast<int64_t>(expected.size()));

    // Without the keep list the same entries are offered again.
    const std::set<std::string> offered = namesOf(scan());
    EXPECT_TRUE(offered.contains("keep-me.txt") && offered.contains("Projects") && offered.contains("notes [draft].md"));
}

TEST_F(LeaveAloneTest, AFileOpenForWritingIsNotOfferedWhileOneOpenForReadingMoves)
{
    if (!canTellWriters())
        GTEST_SKIP() << "this file system does not tell whether a file is open for writing";
    const fs::path recording = tree.file("recording.mp4", "frames");
    const fs::path reading = tree.file("reading.pdf", "pages");
    // Both holders live to the end of the test, so the apply below also runs with the files open:
    // reading.pdf is moved under a live reader.
    const OpenFileHolder writer(recording, O_WRONLY | O_APPEND);
    const OpenFileHolder reader(reading, O_RDONLY);

    const OrganizationPreview preview = scan();
    EXPECT_EQ(namesOf(preview), std::set<std::string>{"reading.pdf"});
    EXPECT_EQ(skippedOf(preview), (std::map<std::string, SkipReason>{{"recording.mp4", SkipReason::beingWritten}}));

    const OrganizationResult result = organizer.apply(preview, {"reading.pdf"});
    EXPECT_EQ(result.moved, 1);
    EXPECT_TRUE(fs::exists(tree / "桌面分类" / "文档" / "reading.pdf"));
    EXPECT_TRUE(fs::exists(recording));
}

TEST_F(LeaveAloneTest, AFileOpenedForWritingAfterTheScanStaysWithAnIssueUntilItIsClosed)
{
    if (!canTellWriters())
        GTEST_SKIP() << "this file system does not tell whether a file is open for writing";
    const fs::path video = tree.file("screen.mp4", "frames");
    tree.file("notes.txt", "text");
    // The preview is taken before any writer exists and offers both files, so only a check made by
    // apply itself can keep screen.mp4 in place.
    const OrganizationPreview preview = scan();
    ASSERT_EQ(namesOf(preview), (std::set<std::string>{"notes.txt", "screen.mp4"}));

    {
        // Opening for reading and writing counts as writing too. The end of this block closes the
        // file, which the second apply below depends on.
        const OpenFileHolder writer(video, O_RDWR);
        const OrganizationResult result = organizer.apply(preview, {"notes.txt", "screen.mp4"});
        EXPECT_EQ(result.moved, 1);
        ASSERT_EQ(result.issues.size(), 1u);
        EXPECT_EQ(result.issues[0].name, "screen.mp4");
        EXPECT_EQ(result.issues[0].reason, "正在被其他程序写入");
        EXPECT_EQ(result.issues[0].problem.code, ProblemCode::entryBeingWritten);
        EXPECT_TRUE(fs::exists(video));
    }

    // Closed again, the same file moves.
    const OrganizationResult again = organizer.apply(scan(), {"screen.mp4"});
    EXPECT_EQ(again.moved, 1);
    EXPECT_TRUE(again.issues.empty());
    EXPECT_TRUE(fs::exists(tree / "桌面分类" / "视频" / "screen.mp4"));
}

// How a program at work leaves its files: which entries say so, and what each
// visible one is left alone for when they lie in the scanned folder itself.
struct InUseConvention {
    // Used in the trace message, to tell which convention a failed check belongs to.
    const char* what;
    // Relative names and contents; the first is held open for writing by a
    // child process when `writing` is set.
    std::vector<std::pair<std::string, std::string>> files;
    // When this is set, files must not be empty, since its first entry is the one opened.
    bool writing;
    std::map<std::string, SkipReason> atTopLevel; // the visible entries and why they stay
};

// The letters a to w repeat every 23 bytes: byte 22 is 'w' and byte 23 is 'a' again. Contents that
// were cut short, zeroed or shifted by a few bytes therefore fail the comparison in
// expectUntouched.
std::string download(std::size_t bytes)
{
    std::string contents(bytes, '\0');
    for (std::size_t i = 0; i < bytes; ++i)
        contents[i] = static_cast<char>('a' + i % 23);
    return contents;
}

const std::vector<InUseConvention>& inUseConventions()
{
    // Microsoft Office's lock puts "~$" in place of the first two letters, so "Quarterly
    // report.docx" is locked by "~$arterly report.docx". That name does not start with a dot, so
    // the lock is a visible entry and needs a reason of its own, editorLock.
    static const std::vector<InUseConvention> conventions = {
        {"a browser's download and its placeholder",
         {{"debian.iso.part", download(300000)}, {"debian.iso", ""}},
         true,
         {{"debian.iso.part", SkipReason::downloadInProgress}, {"debian.iso", SkipReason::downloadInProgress}}},
        {"aria2's download and its control file",
         {{"archive.zip", download(200000)}, {"archive.zip.aria2", "control"}},
         true,
         {{"archive.zip", SkipReason::downloadInProgress}, {"archive.zip.aria2", SkipReason::downloadInProgress}}},
        {"a file being recorded", {{"recording.mp4", download(100000)}}, true,
         {{"recording.mp4", SkipReason::beingWritten}}},
        {"vim", {{"todo list.txt", "milk"}, {".todo list.txt.swp", "swap"}}, false,
         {{"todo list.txt", SkipReason::beingEdited}}},
        {"vim's second swap file", {{"plan.txt", "a"}, {".plan.txt.swo", "swap"}}, false,
         {{"plan.txt", SkipReason::beingEdited}}},
        {"LibreOffice", {{"会议纪要.docx", "doc"}, {".~lock.会议纪要.docx#", "lock"}}, false,
         {{"会议纪要.docx", SkipReason::beingEdited}}},
        {"Microsoft Office", {{"Quarterly report.docx", "doc"}, {"~$arterly report.docx", "lock"}}, false,
         {{"Quarterly report.docx", SkipReason::beingEdited}, {"~$arterly report.docx", SkipReason::editorLock}}},
        {"Kate", {{"readme.md", "text"}, {".readme.md.kate-swp", "swap"}}, false,
         {{"readme.md", SkipReason::beingEdited}}},
    };
    return conventions;
}

// Every byte of each file still where it was, read back from its place.
void expectUntouched(const fs::path& folder, const InUseConvention& convention)
{
    // Reading through the original path proves both that the file was not moved and that its
    // contents are the same.
    for (const auto& [name, contents] : convention.files)
        EXPECT_EQ(verandel::test::contentsOf(folder / name), contents) << name;
}

TEST_F(LeaveAloneTest, WhatAProgramIsWorkingOnStaysAtTheTopAndInsideFolders)
{
    if (!canTellWriters())
        GTEST_SKIP() << "this machine does not tell whether a file is open for writing";
    for (const InUseConvention& convention : inUseConventions()) {
        for (const bool includeFolders : {false, true}) {
            SCOPED_TRACE(std::string(convention.what) + (includeFolders ? ", folders included" : ""));
            // Each round gets a fresh folder instead of the fixture's tree, so files of one
            // convention cannot influence the next. The journal is still the fixture's and is
            // shared by all rounds.
            const verandel::test::TemporaryTree desktop;
            const fs::path top = desktop.root();
            // Three levels down, so a folder is found to be in use only if the check goes through
            // its subfolders and not just its first level.
            const fs::path inside = desktop.folder("ISOs/deep/deeper");
            // The writers must outlast the apply below. Being declared after desktop, they are
            // destroyed first, so the files are closed before their folder goes away.
            std::vector<std::unique_ptr<OpenFileHolder>> writers;
            for (const fs::path& folder : {top, inside}) {
                for (const auto& [name, contents] : convention.files) {
                    const fs::path file = folder / name;
                    // The fixture takes paths relative to its root, so the same loop serves the
                    // top, as "debian.iso", and the nested folder, as
                    // "ISOs/deep/deeper/debian.iso".
                    desktop.file(file.lexically_relative(top), contents);
                }
                if (convention.writing)
                    writers.push_back(std::make_unique<OpenFileHolder>(folder / convention.files[0].first,
                                                                       O_WRONLY | O_APPEND));
            }
            desktop.file("plain.txt", "ordinary");
            desktop.file("Quiet/notes.txt", "a folder nobody uses");

            // The fixture's scan() is tied to its own tree and always includes folders, so the
            // organizer is called directly here.
            const OrganizationPreview preview = organizer.preview(top, FolderRule::kind, includeFolders);
            std::map<std::string, SkipReason> expected = convention.atTopLevel;
            // ISOs stays in both rounds but for different reasons: without folders it is skipped
            // simply for being one, with them because of what lies deep inside it. Quiet is the
            // counterpart that moves as soon as folders are included.
            expected.emplace("ISOs", includeFolders ? SkipReason::folderInUse : SkipReason::folder);
            if (!includeFolders)
                expected.emplace("Quiet", SkipReason::folder);
            EXPECT_EQ(skippedOf(preview), expected);
            std::set<std::string> offered{"plain.txt"};
            if (includeFolders)
                offered.insert("Quiet");
            ASSERT_EQ(namesOf(preview), offered);

            const OrganizationResult result = organizer.apply(preview, offered);
            // One entry moves without folders, plain.txt, and two with them, plain.txt and Quiet.
            EXPECT_EQ(result.moved, static_cast<int64_t>(offered.size()));
            expectUntouched(top, convention);
            expectUntouched(inside, convention);
        }
    }
}

TEST_F(LeaveAloneTest, ALargeBatchChecksEveryEntryAsASmallOneDoes)
{
    if (!canTellWriters())
        GTEST_SKIP() << "this machine does not tell whether a file is open for writing";
    // Large enough to be checked a slice ahead of its moves.
    for (int i = 0; i < 700; ++i)
        tree.file("entry " + std::to_string(i) + ".txt", "text");
    const OrganizationPreview preview = scan();
    ASSERT_EQ(preview.items.size(), 700u);

    // After the scan: one file is opened for writing, one is replaced, and an
    // editor opens a third, all far into the batch.
    const OpenFileHolder writer(tree / "entry 650.txt", O_WRONLY | O_APPEND);
    // The new file has the old one's name, so only what the preview recorded besides the name can
    // tell them apart.
    fs::remove(tree / "entry 400.txt");
    tree.file("entry 400.txt", "another file of the same name");
    // The swap file appears after the scan and is not in the preview. Apply has to look at the
    // folder as it is now to learn that entry 699.txt is being edited.
    tree.file(".entry 699.txt.swp", "swap");

    const OrganizationResult result = organizer.apply(preview, namesOf(preview));
    // 700 planned entries less the replaced, the written and the edited one. One troubled entry
    // must not stop the others of its batch.
    EXPECT_EQ(result.moved, 697);
    // A vector and not a map, because the order of the issues is part of what is checked.
    std::vector<std::pair<std::string, ProblemCode>> problems;
    for (const OrganizationIssue& issue : result.issues)
        problems.emplace_back(issue.name, issue.problem.code);
    // In the plan's order, as the batch moved.
    EXPECT_EQ(problems, (std::vector<std::pair<std::string, ProblemCode>>{{"entry 400.txt", ProblemCode::entryChanged},
                                                                         {"entry 650.txt", ProblemCode::entryBeingWritten},
                                                                         {"entry 699.txt", ProblemCode::entryBeingEdited}}));
    for (const char* name : {"entry 400.txt", "entry 650.txt", "entry 699.txt"})
        EXPECT_TRUE(fs::exists(tree / name)) << name;
    EXPECT_EQ(verandel::test::namesIn(tree / "桌面分类" / "文档").size(), 697u);
}

TEST_F(LeaveAloneTest, AnEmacsLockInsideAFolderKeepsTheFolder)
{
    // Emacs's lock is a dangling link beside the file it edits.
    tree.file("Notes/journal.org", "text");
    // Following the link would find nothing, so the lock is noticed only if the directory entry
    // itself is looked at. No writer is involved, which is why this test runs without asking
    // canTellWriters.
    tree.symlink("Notes/.#journal.org", "someone@host.4242:1700000000");
    tree.file("Other/journal.org", "text");
    const OrganizationPreview preview = scan();
    EXPECT_EQ(namesOf(preview), std::set<std::string>{"Other"});
    EXPECT_EQ(skippedOf(preview), (std::map<std::string, SkipReason>{{"Notes", SkipReason::folderInUse}}));
}

TEST_F(LeaveAloneTest, AFolderTooDeepToLookThroughStays)
{
    // The two folders differ only in depth, 70 levels against 10, so the limit lies between them.
    // A folder that could not be looked through to its end counts as not checked and stays, since
    // something in use may lie further down.
    fs::path deep = "Deep";
    for (int level = 0; level < 70; ++level)
        deep /= "d";
    tree.file(deep / "file.txt", "far down");
    fs::path shallow = "Shallow";
    for (int level = 0; level < 10; ++level)
        shallow /= "d";
    tree.file(shallow / "file.txt", "near");

    const OrganizationPreview preview = scan();
    EXPECT_EQ(namesOf(preview), std::set<std::string>{"Shallow"});
    EXPECT_EQ(skippedOf(preview), (std::map<std::string, SkipReason>{{"Deep", SkipReason::folderNotChecked}}));
}

TEST_F(LeaveAloneTest, WhatComesIntoUseAfterTheScanStaysWithAnIssue)
{
    if (!canTellWriters())
        GTEST_SKIP() << "this machine does not tell whether a file is open for writing";
    // The log lies one level below Project, the entry that would be moved, so apply has to look
    // inside the folder again and not just at the folder itself.
    const fs::path inside = tree.file("Project/build/output.log", "started");
    tree.file("Thesis/chapter1.tex", "text");
    const fs::path edited = tree.file("letter.txt", "Dear");
    tree.file("other.txt", "moves");
    const OrganizationPreview preview = scan();
    ASSERT_EQ(namesOf(preview), (std::set<std::string>{"Project", "Thesis", "letter.txt", "other.txt"}));

    // After the scan: a build starts writing inside one folder, a download
    // starts in another, and an editor opens the letter.
    const OpenFileHolder writer(inside, O_WRONLY | O_APPEND);
    // Adding a file also changes the folder's modification time, yet the reason expected below is
    // folderInUse and not entryChanged.
    tree.file("Thesis/figure.png.crdownload", "partial");
    tree.file(".letter.txt.swp", "swap");

    const OrganizationResult result = organizer.apply(preview, namesOf(preview));
    // Of the four planned entries only other.txt moves; each of the other three is held back by a
    // different kind of use.
    EXPECT_EQ(result.moved, 1);
    std::map<std::string, ProblemCode> problems;
    for (const OrganizationIssue& issue : result.issues)
        problems.emplace(issue.name, issue.problem.code);
    EXPECT_EQ(problems, (std::map<std::string, ProblemCode>{{"Project", ProblemCode::folderInUse},
                                                            {"Thesis", ProblemCode::folderInUse},
                                                            {"letter.txt", ProblemCode::entryBeingEdited}}));
    EXPECT_TRUE(fs::exists(inside));
    EXPECT_TRUE(fs::exists(edited));
    EXPECT_TRUE(fs::exists(tree / "桌面分类" / "文档" / "other.txt"));
}

TEST_F(LeaveAloneTest, AnEntryKeptAfterTheScanStaysAndIsNoPartOfTheBatch)
{
    tree.file("keep-me.txt", "mine");
    tree.file("notes.txt", "moves");
    tree.file("photo.png", "moves");
    const OrganizationPreview preview = scan();
    ASSERT_EQ(namesOf(preview), (std::set<std::string>{"keep-me.txt", "notes.txt", "photo.png"}));

    const KeepList keepNow{{"keep-*"}};
    // The scan ran without a keep list, so the preview offers keep-me.txt and the list given to
    // apply is what holds it back.
    const OrganizationResult result = organizer.apply(preview, namesOf(preview), keepNow);
    EXPECT_EQ(result.moved, 2);
    EXPECT_EQ(result.issues, (std::vector<OrganizationIssue>{{"keep-me.txt", "在保留列表中", Problem{ProblemCode::entryKept}}}));
    EXPECT_TRUE(fs::exists(tree / "keep-me.txt"));
    const std::vector<MoveBatch> history = organizer.history();
    ASSERT_EQ(history.size(), 1u);
    // Two and not three: the batch counts what was moved, not what was asked for.
    EXPECT_EQ(history[0].count(), 2);

    // Everything kept: nothing is journaled.
    tree.file("keep-too.txt", "mine");
    const OrganizationResult none = organizer.apply(scan(), {"keep-me.txt", "keep-too.txt"}, keepNow);
    EXPECT_EQ(none.moved, 0);
    // With no move there is no batch to undo, and the history still holds just the one from
    // before.
    EXPECT_FALSE(none.batch.has_value());
    EXPECT_EQ(none.issues.size(), 2u);
    EXPECT_EQ(organizer.history().size(), 1u);
}

TEST(EditorLockTest, ALockOrSwapFileNamesTheFileBeingEditedAndNoOther)
{
    const std::vector<std::string> listing = {".todo.txt.swp", ".#notes.org", ".~lock.表格.xlsx#",
                                              "~$arterly report.docx", "~$short.doc", ".plan.md.kate-swp",
                                              ".icon.svg", ".x.swz", "~$"};
    const leaveAlone::Editing editing(listing);
    const std::pair<const char*, bool> cases[] = {
        {"todo.txt", true},         {"notes.org", true},       {"表格.xlsx", true},
        {"Quarterly report.docx", true}, {"Garterly report.docx", true}, {"arterly report.docx", true},
        {"short.doc", true},        {"plan.md", true},         {"icon", false},
        {"x", false},               {"abtodo.txt", false},     {"todo.txt.bak", false},
        {"notes.org~", false},      {"xyzarterly report.docx", false},
    };
    for (const auto& [name, edited] : cases)
        EXPECT_EQ(editing.beingEdited(name), edited) << name;
    for (const std::string_view lock : {".todo.txt.swp", ".#notes.org", ".~lock.表格.xlsx#", "~$arterly report.docx"})
        EXPECT_TRUE(leaveAlone::isEditorLock(lock)) << lock;
    // Each of these lacks one part of a lock: a known ending, a name after "~$", or the leading
    // dot before a swap suffix.
    for (const std::string_view plain : {".icon.svg", "~$", "todo.swp", ".bashrc"})
        EXPECT_FALSE(leaveAlone::isEditorLock(plain)) << plain;
}

TEST(KeepListTest, LinesArePatternsCommentsOrNamedProblems)
{
    const ParsedKeepList parsed = parseKeepList("# my keep list\n"
                                                "\n"
                                                "todo.txt\r\n"
                                                "   \n"
                                                "*.kdbx\n"
                                                "~/Desktop/secret.txt\n"
                                                "report[1.pdf\n"
                                                "draft\\\n"
                                                "\xff\xfe.txt\n"
                                                "[]x].md\n"
                                                "\\#hash\n"
                                                "last line without newline");
    EXPECT_EQ(parsed.list.patterns,
              (std::vector<std::string>{"todo.txt", "*.kdbx", "[]x].md", "\\#hash", "last line without newline"}));
    // Numbers start at 1 and count every line, blank ones and comments included, so they match
    // what an editor shows: the path with the slash is the sixth line though only the third with a
    // pattern's text.
    EXPECT_EQ(parsed.problems, (std::vector<KeepLineProblem>{{6, KeepLineFault::holdsSlash},
                                                             {7, KeepLineFault::unclosedBracket},
                                                             {8, KeepLineFault::trailingBackslash},
                                                             {9, KeepLineFault::notUtf8}}));
    EXPECT_TRUE(parsed.list.matches("secrets.kdbx"));
    // A "]" right after the opening bracket is a member of the set, so "[]x].md" means one of "]"
    // or "x" and then ".md".
    EXPECT_TRUE(parsed.list.matches("].md"));
    // The backslash keeps the line from being read as a comment and is not part of the name it
    // matches.
    EXPECT_TRUE(parsed.list.matches("#hash"));
    EXPECT_FALSE(parsed.list.matches("todo.txt.bak"));
}

TEST(KeepListTest, APatternForANameMatchesThatNameOnly)
{
    for (const std::string name : {"plain.txt", "a*b?.txt", "[draft] notes.md", "back\\slash", "#1 idea", "x#y", "]"}) {
        SCOPED_TRACE(name);
        const std::string pattern = keepPatternFor(name);
        EXPECT_TRUE(isValidKeepPattern(pattern));
        // The pattern has to survive being written as a line and read back. For "#1 idea" that
        // means it must not come back as a comment.
        EXPECT_EQ(parseKeepList(pattern + "\n").list.patterns, std::vector<std::string>{pattern});
        const KeepList keep{{pattern}};
        EXPECT_TRUE(keep.matches(name));
        EXPECT_FALSE(keep.matches(name + "x"));
        EXPECT_FALSE(keep.matches("ab.txt"));
    }
}

TEST(KeepListTest, TheFileIsReadAsRecordsAndChangedLineByLine)
{
    const test::TemporaryTree tree;
    const fs::path file = tree / "config" / "Verandel" / "keep";

    // Missing is empty; adding makes the folders and the file.
    EXPECT_TRUE(KeepListFile::load(file).usable());
    EXPECT_TRUE(KeepListFile::add("*.kdbx", file));
    // False says the pattern was already there; the check of the patterns below shows it was not
    // added a second time.
    EXPECT_FALSE(KeepListFile::add("*.kdbx", file));
    EXPECT_TRUE(KeepListFile::add("todo.txt", file));
    EXPECT_EQ(KeepListFile::usable(file).patterns, (std::vector<std::string>{"*.kdbx", "todo.txt"}));

    // A faulty line is a record naming the file and the line, and the list is
    // refused as a whole with every problem.
    {
        // Appending keeps the two patterns already in the file, and the end of the block closes
        // the stream, so the lines are on disk before they are loaded.
        std::ofstream out(file, std::ios::app);
        out << "# mine\nreport[1.pdf\n";
    }
    const KeepListFile::Loaded loaded = KeepListFile::load(file);
    Problem expected{ProblemCode::keepLineUnclosedBracket, ProblemStep::none, file};
    expected.line = 4;
    EXPECT_EQ(loaded.problems, std::vector<Problem>{expected});
    // load() reports problems beside whatever it could read, while usable() throws, so a caller
    // cannot go on with part of a list by mistake.
    try {
        KeepListFile::usable(file);
        ADD_FAILURE() << "a faulty list was used";
    } catch (const KeepListFile::KeepListUnusable& unusable) {
        EXPECT_EQ(unusable.problems(), std::vector<Problem>{expected});
        EXPECT_EQ(unusable.problem(), expected);
    }

    // Any line comes off, the faulty one included; the comment stays.
    EXPECT_TRUE(KeepListFile::remove("report[1.pdf", file));
    EXPECT_FALSE(KeepListFile::remove("report[1.pdf", file));
    EXPECT_EQ(test::contentsOf(file), "*.kdbx\ntodo.txt\n# mine\n");

    // A file that cannot be read is one problem, and nothing of it is used.
    fs::remove(file);
    // A directory in the file's place makes reading fail for every user. Taking away permissions
    // would not stop root.
    fs::create_directory(file);
    const KeepListFile::Loaded unreadable = KeepListFile::load(file);
    ASSERT_EQ(unreadable.problems.size(), 1u);
    EXPECT_NE(unreadable.problems[0].code, ProblemCode::unknown);
    EXPECT_EQ(unreadable.problems[0].path, file);
}

// Each line a problem names comes off by that number, whatever it holds, and
// only it: the list is usable again with its patterns and comments as they were.
TEST(KeepListTest, AFaultyLineComesOffByTheNumberItsProblemNames)
{
    const std::vector<std::pair<std::string, std::string>> faultyLines{
        {"holds a slash", "~/Desktop/secret.txt"},
        {"not UTF-8", "\xff\xfe.txt"},
        {"unclosed bracket, Windows line end", "report[1.pdf\r"},
        {"trailing backslash, last line without its end", "draft\\"},
    };
    for (const auto& [what, faulty] : faultyLines) {
        SCOPED_TRACE(what);
        const test::TemporaryTree tree;
        const fs::path file = tree / "keep";
        // The backslash case is the last line and has no line end; the others are followed by a
        // good pattern that must survive the removal.
        const std::string after = faulty.ends_with('\\') ? "" : "\n*.kdbx\n";
        {
            std::ofstream out(file, std::ios::binary);
            // A comment, a pattern and a blank line come first, so the faulty line is number 4 in
            // each case.
            out << "# mine\ntodo.txt\n\n" << faulty << after;
        }
        const KeepListFile::Loaded loaded = KeepListFile::load(file);
        ASSERT_EQ(loaded.problems.size(), 1u);
        EXPECT_EQ(loaded.problems[0].line, 4);

        EXPECT_TRUE(KeepListFile::removeLine(loaded.problems[0].line, file));
        const KeepListFile::Loaded mended = KeepListFile::load(file);
        EXPECT_TRUE(mended.usable());
        EXPECT_EQ(mended.list.patterns, after.empty() ? std::vector<std::string>{"todo.txt"}
                                                      : (std::vector<std::string>{"todo.txt", "*.kdbx"}));
        // The blank third line stays too: removal takes out one line and does not rewrite the
        // rest.
        EXPECT_EQ(test::contentsOf(file), "# mine\ntodo.txt\n\n" + std::string(after.empty() ? "" : "*.kdbx\n"));
        // After the removal at most four lines are left, so 5 is past the end, and 0 comes before
        // the first. Both are answered with false and not with an exception.
        EXPECT_FALSE(KeepListFile::removeLine(5, file));
        EXPECT_FALSE(KeepListFile::removeLine(0, file));
    }
}

TEST(KeepListTest, APatternToAddIsOneLineThatIsAPattern)
{
    // The four keepPatternNotALine cases would not be read back as one pattern: an empty, a blank
    // and a comment line give none, and a text with a line break gives two. The remaining refusals
    // are the faults that parsing finds in a line.
    const std::vector<std::pair<std::string, std::optional<ProblemCode>>> cases{
        {"notes.txt", std::nullopt},
        {"", ProblemCode::keepPatternNotALine},
        {"  ", ProblemCode::keepPatternNotALine},
        {"# comment", ProblemCode::keepPatternNotALine},
        {"two\nlines", ProblemCode::keepPatternNotALine},
        {"a/b", ProblemCode::keepLineHoldsSlash},
        {"[ab", ProblemCode::keepLineUnclosedBracket},
        {"end\\", ProblemCode::keepLineTrailingBackslash},
        {"\xff", ProblemCode::keepLineNotUtf8},
    };
    for (const auto& [pattern, code] : cases) {
        const std::optional<Problem> refusal = KeepListFile::refusal(pattern);
        // Only the code is compared, and no refusal becomes nullopt, so accepted and refused
        // patterns go through the same check.
        EXPECT_EQ(refusal ? std::optional(refusal->code) : std::nullopt, code) << pattern;
    }
}

} // namespace
