// Two processes hammering apply, restore, history and the bare journal lock on
// one journal: never two inside the lock, every refusal the busy error.

#include "Hooks.hpp"
#include "Journal.hpp"
#include "Reliability.hpp"

#include <fcntl.h>
#include <sched.h>

#include <iostream>
#include <random>

using namespace verandel;
using namespace verandel::reliability;

namespace {

// Holds only plain longs, so a child can send it through a pipe as raw bytes, and the parent,
// forked from the same program, reads back the same layout.
struct Tally {
    long calls = 0;
    long refused = 0;   // the busy error
    long unexpected = 0; // any other failure, or an issue
    long overlaps = 0;  // a second holder seen inside the lock
};

// One hammering process: `iterations` random calls on its own folder.
Tally hammer(const Sandbox& sandbox, const fs::path& folder, int iterations, unsigned seed)
{
    hooks::watchLock(sandbox.base() / "History" / "inside.marker");
    const Organizer organizer = sandbox.organizer();
    // Both processes use this same path, which is what lets one notice the other.
    const fs::path bodyMarker = sandbox.journal() / "body.marker";
    std::mt19937 random(seed);
    Tally tally;
    for (int i = 0; i < iterations; ++i) {
        ++tally.calls;
        try {
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
            case 0: {
                const OrganizationPreview preview = organizer.preview(folder, FolderRule::kind, false);
                tally.unexpected += long(organizer.apply(preview, Sandbox::namesOf(preview)).issues.size());
                break;
            }
            case 1:
                // Only unrestored batches of this process's own folder are restored, so the two
                // never compete for one batch and any issue counts as unexpected. A busy error
                // leaves the loop; the remaining batches wait for a later draw of this case.
                for (const MoveBatch& batch : organizer.history()) {
                    if (batch.root == folder && !batch.isRestored)
                        tally.unexpected += long(organizer.restore(batch.id).issues.size());
                }
                break;
            case 2:
                organizer.history();
                break;
            default:
                journal::withJournalLock(sandbox.journal(), [&] {
                    // O_EXCL makes the open fail if the marker exists, which happens when the
                    // other process is still inside this body.
                    const int fd = ::open(bodyMarker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                    if (fd < 0) {
                        ++tally.overlaps;
                        return;
                    }
                    // Yielding while the marker exists gives the other process a chance to run
                    // into it. The marker is removed before the lock is released, or the next
                    // rightful holder would count as an overlap.
                    for (int spin = 0; spin < 50; ++spin)
                        ::sched_yield();
                    ::close(fd);
                    ::unlink(bodyMarker.c_str());
                });
                break;
            }
        } catch (const OrganizerError& error) {
            // Being refused is a permitted outcome when two processes want one journal; every
            // other kind is counted as a failure.
            if (error.kind() == OrganizerError::Kind::busy) {
                ++tally.refused;
            } else {
                ++tally.unexpected;
                std::cerr << "unexpected failure: " << error.what() << "\n";
            }
        } catch (const std::exception& error) {
            ++tally.unexpected;
            std::cerr << "unexpected failure: " << error.what() << "\n";
        }
    }
    tally.overlaps += hooks::lockOverlaps();
    return tally;
}

} // namespace

TEST(LockTest, TwoProcessesNeverHoldTheJournalTogether)
{
    Sandbox sandbox;
    const std::string folders[] = {"first", "second"};
    for (const std::string& folder : folders) {
        fs::create_directories(sandbox.root() / folder);
        // The folder name is the first word of each entry name, for example "second 7.txt" in
        // "second"; the last loop of the test relies on it.
        for (int i = 0; i < 30; ++i)
            sandbox.add(folder + " " + std::to_string(i) + (i % 2 ? ".txt" : ".png"), sandbox.root() / folder);
    }
    // Must exist before the fork: the body marker is created in it, and O_CREAT makes no missing
    // folders.
    fs::create_directories(sandbox.journal());
    const int iterations = rounds(150, 4000);

    Tally tallies[2];
    int pipes[2][2];
    pid_t children[2];
    for (int index = 0; index < 2; ++index) {
        ASSERT_EQ(::pipe(pipes[index]), 0);
        // The seeds are 11 and 12, so each child repeats its own sequence of calls from run to
        // run, while the interleaving still varies.
        children[index] = spawn([&] {
            const Tally tally = hammer(sandbox, sandbox.root() / folders[index], iterations, unsigned(index + 11));
            return ::write(pipes[index][1], &tally, sizeof tally) == sizeof tally ? 0 : 1;
        });
    }
    for (int index = 0; index < 2; ++index) {
        // Reaping before reading works because one Tally fits in the pipe's buffer, so the child
        // can finish its write with nobody reading yet.
        EXPECT_EQ(reap(children[index]), 0);
        EXPECT_EQ(::read(pipes[index][0], &tallies[index], sizeof(Tally)), ssize_t(sizeof(Tally)));
        ::close(pipes[index][0]);
        ::close(pipes[index][1]);
    }

    long calls = 0, refused = 0;
    for (const Tally& tally : tallies) {
        EXPECT_EQ(tally.overlaps, 0) << "two holders inside the journal lock at once";
        EXPECT_EQ(tally.unexpected, 0) << "a failure other than busy, or an issue";
        calls += tally.calls;
        // Only printed, not checked, since the number of refusals depends on scheduling.
        refused += tally.refused;
    }
    std::cout << "lock: " << calls << " calls, " << refused << " refused as busy\n";

    // Whatever is still out goes back, and every entry is where it was.
    for (const MoveBatch& batch : sandbox.organizer().history()) {
        if (!batch.isRestored) {
            EXPECT_TRUE(sandbox.organizer().restore(batch.id).issues.empty());
        }
    }
    EXPECT_EQ(sandbox.check(Placement::anywhereInRoot, "after the hammering"), 0);
    // The check above accepts an entry anywhere in the scanned folder; this loop demands the exact
    // folder it started in.
    for (const auto& [hash, entry] : sandbox.expected()) {
        const std::string folder = entry.name.substr(0, entry.name.find(' '));
        EXPECT_EQ(hashOf(readBytes(sandbox.root() / folder / entry.name)), hash) << entry.name;
    }
    // Counted here because a child's Figures are its own copy. A normal run adds 2 * 150 = 300.
    Figures::rounds += calls;
}
