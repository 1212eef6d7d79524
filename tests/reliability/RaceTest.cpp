// Apply and restore while another process keeps changing the scanned folder,
// and a scan whose entry vanishes under it.

#include "Journal.hpp"
#include "Hooks.hpp"
#include "Reliability.hpp"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <sstream>

using namespace verandel;
using namespace verandel::reliability;

namespace {

enum class Attack {
    churnEntries,          // delete, re-create, replace and rename selected entries
    categoryBecomesLink,   // a category folder swapped for a link to a folder outside
    outputBecomesLink,     // the output folder swapped for a link to a folder outside
    scannedFolderReplaced, // the scanned folder swapped for another folder and back
};

struct RaceCase {
    const char* testName;
    const char* description;
    Attack attack;
};

// What the attacker did, written to an anonymous file shared with the test:
// "C <hash> <name>" created, "D <hash>" destroyed, "T <name>" touched,
// "F <what>" something the core must never cause.
class AttackLog {
public:
    AttackLog() : file_(std::tmpfile()) {}
    ~AttackLog() { std::fclose(file_); }
    void write(const std::string& line) const
    {
        const std::string text = line + "\n";
        (void)!::write(::fileno(file_), text.data(), text.size());
    }
    std::vector<std::string> lines() const
    {
        ::lseek(::fileno(file_), 0, SEEK_SET);
        std::string text;
        char buffer[65536];
        ssize_t got;
        while ((got = ::read(::fileno(file_), buffer, sizeof buffer)) > 0)
            text.append(buffer, std::size_t(got));
        std::vector<std::string> lines;
        std::istringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line);
        return lines;
    }

private:
    FILE* file_;
};

// The attacker: one process that changes the scanned folder as fast as it can
// until the test writes to `stop`.
class Attacker {
public:
    Attacker(Attack attack, const Sandbox& sandbox, std::vector<std::string> volatileNames,
             std::vector<std::string> groups, const AttackLog& log, unsigned seed)
        : attack_(attack), root_(sandbox.root()), outside_(sandbox.outside()),
          away_(sandbox.base() / "Desktop (away)"), names_(std::move(volatileNames)), groups_(std::move(groups)),
          log_(log), random_(seed)
    {
    }

    int run(int stop, int ready)
    {
        (void)!::write(ready, "r", 1);
        char byte;
        long serial = 1'000'000 + long(::getpid()) * 10'000;
        while (::read(stop, &byte, 1) < 0) {
            switch (attack_) {
            case Attack::churnEntries: churn(serial); break;
            case Attack::categoryBecomesLink: swapForLink(root_ / outputName / pick(groups_)); break;
            case Attack::outputBecomesLink: swapForLink(root_ / outputName); break;
            case Attack::scannedFolderReplaced: toggleRoot(); break;
            }
            for (int spin = std::uniform_int_distribution<int>(0, 20)(random_); spin > 0; --spin)
                ::sched_yield();
        }
        if (attack_ == Attack::scannedFolderReplaced && fs::exists(away_))
            toggleRoot(); // leave the real folder in its place
        return 0;
    }

private:
    const std::string& pick(const std::vector<std::string>& from)
    {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
    }

    // Reads the entry through a descriptor, so that after the unlink or the
    // rename over it a link count of 0 proves this very content was destroyed.
    int openEntry(const fs::path& path, Hash& hash)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return -1;
        std::string content;
        char buffer[16384];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
            content.append(buffer, std::size_t(got));
        hash = hashOf(content);
        return fd;
    }

    void noteIfDestroyed(int fd, Hash hash)
    {
        struct stat status{};
        if (fd >= 0 && ::fstat(fd, &status) == 0 && status.st_nlink == 0)
            log_.write("D " + std::to_string(hash));
        if (fd >= 0)
            ::close(fd);
    }

    void churn(long& serial)
    {
        const std::string& name = pick(names_);
        const fs::path path = root_ / name;
        log_.write("T " + name);
        switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
        case 0: { // delete
            Hash hash = 0;
            // Only what was seen is deleted: an entry put back under the name in
            // the meantime is then the one destroyed, and its link count says so.
            const int fd = openEntry(path, hash);
            if (fd < 0)
                break;
            if (::unlink(path.c_str()) == 0)
                noteIfDestroyed(fd, hash);
            else
                ::close(fd);
            break;
        }
        case 1: { // re-create
            const std::string content = Sandbox::uniqueContent(name, serial++);
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd >= 0) {
                (void)!::write(fd, content.data(), content.size());
                ::close(fd);
                log_.write("C " + std::to_string(hashOf(content)) + " " + name);
            }
            break;
        }
        case 2: { // replace by renaming a new file over it
            Hash old = 0;
            const int fd = openEntry(path, old);
            if (fd < 0)
                break;
            const std::string content = Sandbox::uniqueContent(name, serial++);
            const fs::path temporary = root_ / ".replacement";
            writeBytes(temporary, content);
            if (::rename(temporary.c_str(), path.c_str()) == 0) {
                log_.write("C " + std::to_string(hashOf(content)) + " " + name);
                noteIfDestroyed(fd, old);
            } else {
                ::unlink(temporary.c_str());
                ::close(fd);
            }
            break;
        }
        default: { // rename to another free name in the same folder
            const fs::path renamed = root_ / (name + " (renamed " + std::to_string(serial++) + ")");
            ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, renamed.c_str(), RENAME_NOREPLACE);
            break;
        }
        }
    }

    // The folder keeps its content under another name inside the scanned
    // folder; its name now points outside.
    void swapForLink(const fs::path& folder)
    {
        struct stat status{};
        if (::lstat(folder.c_str(), &status) != 0)
            return;
        if (S_ISLNK(status.st_mode)) {
            ::unlink(folder.c_str());
            return;
        }
        const fs::path kept = folder.parent_path() / (folder.filename().string() + " (kept " + std::to_string(swaps_++) + ")");
        if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0)
            ::symlink(outside_.c_str(), folder.c_str());
    }

    void toggleRoot()
    {
        if (!fs::exists(away_)) {
            if (::rename(root_.c_str(), away_.c_str()) == 0)
                ::mkdir(root_.c_str(), 0755);
            return;
        }
        // The stand-in must still be empty: nothing may have been moved into it.
        if (::rmdir(root_.c_str()) != 0) {
            log_.write("F the folder put in place of the scanned folder is not empty");
            return;
        }
        ::rename(away_.c_str(), root_.c_str());
    }

    Attack attack_;
    fs::path root_;
    fs::path outside_;
    fs::path away_;
    std::vector<std::string> names_;
    std::vector<std::string> groups_;
    const AttackLog& log_;
    std::mt19937 random_;
    int swaps_ = 0;
};

std::string describe(const std::exception& error)
{
    return error.what();
}

class RaceTest : public ::testing::TestWithParam<RaceCase> {};

} // namespace

TEST_P(RaceTest, NothingLandsOutsideNothingIsOverwrittenAndChangesBecomeIssues)
{
    const RaceCase& race = GetParam();
    const int total = rounds(8, 120);
    const char* extensions[] = {".txt", ".png", ".mp3", ".zip", ".pdf", ".mkv", ".iso", ".dat"};
    for (int round = 0; round < total; ++round) {
        const std::string context = std::string(race.description) + ", round " + std::to_string(round);
        SCOPED_TRACE(context);
        Sandbox sandbox;
        constexpr int entries = 400;
        std::vector<std::string> volatileNames;
        for (int i = 0; i < entries; ++i) {
            const std::string name = "race " + std::to_string(i) + extensions[i % 8];
            sandbox.add(name);
            if (i % 3 == 0)
                volatileNames.push_back(name);
        }
        // Every other round the output folder is there already.
        if (round % 2 == 1)
            fs::create_directories(sandbox.output());
        const OrganizationPreview preview = sandbox.scan();
        sandbox.adopt(preview);
        std::set<std::string> groupSet;
        for (const auto& item : preview.items)
            groupSet.insert(item.group);
        if (race.attack == Attack::categoryBecomesLink) {
            fs::create_directories(sandbox.output());
            for (const auto& group : groupSet)
                fs::create_directories(sandbox.output() / group);
        }

        AttackLog log;
        Attacker attacker(race.attack, sandbox, volatileNames, {groupSet.begin(), groupSet.end()}, log,
                          unsigned(round * 7 + 1));
        int stop[2];
        int ready[2];
        ASSERT_EQ(::pipe2(stop, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe(ready), 0);
        ::fcntl(stop[0], F_SETFL, O_NONBLOCK);
        const pid_t child = spawn([&] { return attacker.run(stop[0], ready[1]); });
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);

        std::vector<OrganizationIssue> issues;
        std::string applyError;
        try {
            const OrganizationResult applied = sandbox.organizer().apply(preview, Sandbox::namesOf(preview));
            issues = applied.issues;
        } catch (const std::exception& error) {
            applyError = describe(error);
        }
        const std::vector<fs::path> files = sandbox.batchFiles();
        ASSERT_LE(files.size(), 1u);
        std::optional<Uuid> id;
        if (!files.empty())
            id = journal::decode(readBytes(files[0]), files[0]).id;
        if (id) {
            try {
                const OrganizationResult restored = sandbox.organizer().restore(*id);
                issues.insert(issues.end(), restored.issues.begin(), restored.issues.end());
            } catch (const std::exception&) {
                // The folder may be swapped out or the output folder a link right now.
            }
        }
        (void)!::write(stop[1], "s", 1);
        ASSERT_EQ(reap(child), 0);
        for (int fd : {stop[0], stop[1], ready[0], ready[1]})
            ::close(fd);
        ++Figures::faults;

        // What the attacker created is expected too; what it destroyed is not.
        std::set<std::string> touched;
        for (const std::string& line : log.lines()) {
            std::istringstream words(line);
            std::string kind;
            words >> kind;
            if (kind == "F") {
                ADD_FAILURE() << line;
            } else if (kind == "T") {
                touched.insert(line.substr(2));
            } else {
                Hash hash = 0;
                words >> hash;
                if (kind == "C")
                    sandbox.expect(hash, line.substr(line.find(' ', 2) + 1));
                else
                    sandbox.forget(hash);
            }
        }
        for (const OrganizationIssue& issue : issues) {
            if (race.attack == Attack::churnEntries) {
                EXPECT_TRUE(touched.contains(issue.name)) << issue.name << ": " << issue.reason;
            }
        }

        // With the attacker gone, a last restore brings back what it can.
        if (id) {
            try {
                sandbox.organizer().restore(*id);
            } catch (const OrganizerError& error) {
                EXPECT_EQ(race.attack, Attack::outputBecomesLink) << error.what();
            }
        }
        if (race.attack == Attack::churnEntries) {
            for (const auto& [hash, entry] : sandbox.expected()) {
                if (!touched.contains(entry.name) && entry.name.find("(renamed") == std::string::npos) {
                    EXPECT_EQ(hashOf(readBytes(sandbox.root() / entry.name)), hash) << entry.name << " is not back";
                }
            }
        }
        EXPECT_EQ(sandbox.check(Placement::anywhereInRoot, context), 0) << "apply: " << applyError;
        ++Figures::rounds;
    }
}

INSTANTIATE_TEST_SUITE_P(Attacks, RaceTest,
                         ::testing::Values(RaceCase{"ChurnedEntries", "entries churned", Attack::churnEntries},
                                           RaceCase{"CategoryFolderLink", "category folder becomes a link", Attack::categoryBecomesLink},
                                           RaceCase{"OutputFolderLink", "output folder becomes a link", Attack::outputBecomesLink},
                                           RaceCase{"ScannedFolderReplaced", "scanned folder replaced", Attack::scannedFolderReplaced}), caseName<RaceCase>);

// An entry removed between the scan's listing and its status read is told as
// gone, not as a failure, and the rest of the plan stands.
TEST(ScanRaceTest, AnEntryThatVanishesAfterTheListingIsSkipped)
{
    Sandbox sandbox;
    sandbox.add("stays.txt");
    sandbox.add("vanishing.txt");
    hooks::removeBeforeStatus("vanishing.txt");
    const OrganizationPreview preview = sandbox.scan();
    EXPECT_EQ(Sandbox::namesOf(preview), std::set<std::string>{"stays.txt"});
    EXPECT_EQ(preview.skippedEntries, (std::vector<SkippedEntry>{{"vanishing.txt", SkipReason::vanished}}));
    EXPECT_EQ(preview.skipped, 1);
    EXPECT_FALSE(fs::exists(sandbox.root() / "vanishing.txt"));
}
