// What a scan and an apply leave where it is because another program still
// needs it (downloads in progress, files being written, launchers) or the
// person wants it kept: on real folders, with real writers in child processes.

#include "TreeFixture.hpp"

#include <verandel/KeepList.hpp>
#include <verandel/Organizer.hpp>
#include <verandel/platform/ReadLease.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>
#include <stdexcept>

using namespace verandel;
namespace fs = std::filesystem;

namespace {

// Another process holding a file open, as a downloader or a recorder would,
// until released.
class OpenFileHolder {
public:
    OpenFileHolder(const fs::path& file, int flags)
    {
        int opened[2];
        if (::pipe(opened) != 0 || ::pipe(release_) != 0)
            throw std::runtime_error("pipe failed");
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("fork failed");
        if (child_ == 0) {
            ::close(opened[0]);
            ::close(release_[1]);
            const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
            char byte = fd >= 0 ? 'O' : 'F';
            if (::write(opened[1], &byte, 1) == 1)
                (void)!::read(release_[0], &byte, 1);
            ::_exit(0);
        }
        ::close(opened[1]);
        ::close(release_[0]);
        char byte = 0;
        const bool holds = ::read(opened[0], &byte, 1) == 1 && byte == 'O';
        ::close(opened[0]);
        if (!holds) {
            release();
            throw std::runtime_error("the child could not open " + file.string());
        }
    }
    OpenFileHolder(const OpenFileHolder&) = delete;
    OpenFileHolder& operator=(const OpenFileHolder&) = delete;
    ~OpenFileHolder() { release(); }

    void release()
    {
        if (child_ <= 0)
            return;
        (void)!::write(release_[1], "R", 1);
        ::close(release_[1]);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    int release_[2]{-1, -1};
    pid_t child_ = -1;
};

class LeaveAloneTest : public verandel::test::TreeTest {
protected:
    OrganizationPreview scan(const KeepList& keep = {}) const
    {
        return organizer.preview(tree.root(), FolderRule::kind, true, keep);
    }

    // Whether this file system tells that a file is open for writing; the
    // checks that rely on it are skipped where it cannot.
    bool canTellWriters() const
    {
        const fs::path probe = tree.file("probe");
        bool tells = false;
        {
            const OpenFileHolder writer(probe, O_WRONLY);
            const platform::FileDescriptor folder(::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            struct stat status{};
            ::stat(probe.c_str(), &status);
            tells = platform::ReadLease::take(folder, "probe", status.st_ino).outcome()
                    == platform::ReadLease::Outcome::beingWritten;
        }
        fs::remove(probe);
        return tells;
    }

    static std::set<std::string> namesOf(const OrganizationPreview& preview)
    {
        std::set<std::string> names;
        for (const OrganizationItem& item : preview.items)
            names.insert(item.name);
        return names;
    }

    static std::map<std::string, SkipReason> skippedOf(const OrganizationPreview& preview)
    {
        std::map<std::string, SkipReason> skipped;
        for (const SkippedEntry& entry : preview.skippedEntries)
            skipped.emplace(entry.name, entry.reason);
        return skipped;
    }

    const verandel::test::TemporaryTree journal;
    const Organizer organizer{journal.root()};
};

TEST_F(LeaveAloneTest, DownloadsLaunchersAndKeptEntriesAreShownAsSkippedWithTheirReason)
{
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
        if (std::string_view(name) == "Projects")
            tree.folder(name);
        else
            tree.file(name, "x");
    }
    tree.file("plain.txt");
    tree.file("part");             // only a suffix's letters: an ordinary name
    tree.file("report.part.pdf");  // a suffix inside the name
    tree.folder("setup.download.d");
    tree.symlink("app.desktop", "plain.txt"); // a link stays a link

    KeepList keep;
    keep.patterns = {"keep-*", keepPatternFor("notes [draft].md"), "Projects"};
    const OrganizationPreview preview = scan(keep);

    EXPECT_EQ(namesOf(preview), (std::set<std::string>{"part", "plain.txt", "report.part.pdf", "setup.download.d"}));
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
    const OrganizationPreview preview = scan();
    ASSERT_EQ(namesOf(preview), (std::set<std::string>{"notes.txt", "screen.mp4"}));

    {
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
    EXPECT_EQ(parsed.problems, (std::vector<KeepLineProblem>{{6, KeepLineFault::holdsSlash},
                                                             {7, KeepLineFault::unclosedBracket},
                                                             {8, KeepLineFault::trailingBackslash},
                                                             {9, KeepLineFault::notUtf8}}));
    EXPECT_TRUE(parsed.list.matches("secrets.kdbx"));
    EXPECT_TRUE(parsed.list.matches("].md"));
    EXPECT_TRUE(parsed.list.matches("#hash"));
    EXPECT_FALSE(parsed.list.matches("todo.txt.bak"));
}

TEST(KeepListTest, APatternForANameMatchesThatNameOnly)
{
    for (const std::string name : {"plain.txt", "a*b?.txt", "[draft] notes.md", "back\\slash", "#1 idea", "x#y", "]"}) {
        SCOPED_TRACE(name);
        const std::string pattern = keepPatternFor(name);
        EXPECT_TRUE(isValidKeepPattern(pattern));
        EXPECT_EQ(parseKeepList(pattern + "\n").list.patterns, std::vector<std::string>{pattern});
        const KeepList keep{{pattern}};
        EXPECT_TRUE(keep.matches(name));
        EXPECT_FALSE(keep.matches(name + "x"));
        EXPECT_FALSE(keep.matches("ab.txt"));
    }
}

} // namespace
