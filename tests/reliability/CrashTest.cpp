// Apply and restore killed with SIGKILL at chosen and at random moments.

#include "Hooks.hpp"
#include "Journal.hpp"
#include "Reliability.hpp"

#include <csignal>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

using namespace verandel;
using namespace verandel::reliability;

namespace {

// Except for `untouched` and `atRandom`, each value arms a hook inside the child, so the kill
// lands at the same step of the apply however fast the machine is.
enum class Moment {
    untouched,         // runs to its end
    beforeFirstWrite,  // the write-ahead batch not yet in place
    beforeFirstMove,
    betweenMoves,
    beforeLastMove,
    beforeSecondWrite, // every entry moved, the count not yet written
    atRandom,          // SIGKILL from outside after a random delay
};

const char* nameOf(Moment moment)
{
    switch (moment) {
    case Moment::untouched: return "untouched";
    case Moment::beforeFirstWrite: return "before the first journal write";
    case Moment::beforeFirstMove: return "before the first move";
    case Moment::betweenMoves: return "between moves";
    case Moment::beforeLastMove: return "before the last move";
    case Moment::beforeSecondWrite: return "before the second journal write";
    case Moment::atRandom: return "at a random moment";
    }
    // The switch has no default, so a compiler can warn about a new enumerator without a name;
    // this line serves only values outside the enum.
    return "?";
}

// Looks at the top level only and skips folders, so a file moved into a category folder no longer
// counts.
std::size_t entriesLeftInRoot(const Sandbox& sandbox)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(sandbox.root()))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

MoveBatch readBatch(const fs::path& file)
{
    return journal::decode(readBytes(file), file);
}

} // namespace

TEST(CrashTest, ApplyAndRestoreKilledAtAnyMomentLoseNothing)
{
    Sandbox sandbox;
    const int entries = soak() ? 5000 : 2000;
    const char* extensions[] = {".txt", ".png", ".mp3", ".zip", ".pdf", ".mkv", ".dat"};
    // The modulus has to match the number of extensions above.
    for (int i = 0; i < entries; ++i)
        sandbox.add("entry " + std::to_string(i) + extensions[i % 7]);

    // Seven moments, an odd number on purpose for the restore below: a moment met in odd round 1
    // comes again in even round 8, so it is tried both with and without a killed restore.
    const Moment cycle[] = {Moment::beforeFirstWrite, Moment::beforeFirstMove, Moment::betweenMoves,
                            Moment::beforeLastMove,   Moment::beforeSecondWrite, Moment::atRandom,
                            Moment::betweenMoves};
    std::mt19937 random(20240601);
    // Measured by round 0 and the upper bound of the random delay later, which is why the
    // untouched run has to come first.
    std::chrono::microseconds wholeRun{0};
    // Both numbers are one untouched round plus whole cycles: 15 = 1 + 2 * 7 and 211 = 1 + 30 * 7.
    const int total = rounds(15, 211);
    for (int round = 0; round < total; ++round) {
        const Moment moment = round == 0 ? Moment::untouched : cycle[(round - 1) % std::size(cycle)];
        const std::string context = "round " + std::to_string(round) + ", killed " + nameOf(moment);
        SCOPED_TRACE(context);

        const OrganizationPreview preview = sandbox.scan();
        // Holds in later rounds only because each round ends with every file back in the root.
        ASSERT_EQ(preview.items.size(), std::size_t(entries));
        sandbox.adopt(preview);
        const std::set<std::string> names = Sandbox::namesOf(preview);

        // The move, counted from 1, before which the child dies; 0 means that no move kills it.
        int nthMove = 0;
        if (moment == Moment::beforeFirstMove)
            nthMove = 1;
        else if (moment == Moment::betweenMoves)
            nthMove = std::uniform_int_distribution<int>(2, entries - 1)(random);
        else if (moment == Moment::beforeLastMove)
            nthMove = entries;

        // The child writes a byte once its hooks are armed. Waiting for it keeps the fork and the
        // setup out of both the measured time and the random delay.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = spawn([&] {
            using hooks::Call;
            // Counts carry over from this process, so the kill point is relative.
            if (nthMove != 0)
                hooks::killBefore(Call::move, hooks::count(Call::move) + nthMove);
            if (moment == Moment::beforeFirstWrite)
                hooks::killBefore(Call::journalReplace, hooks::count(Call::journalReplace) + 1);
            // The first replacement puts the write-ahead batch in place, the second adds the moved
            // count.
            if (moment == Moment::beforeSecondWrite)
                hooks::killBefore(Call::journalReplace, hooks::count(Call::journalReplace) + 2);
            (void)!::write(started[1], "s", 1);
            sandbox.organizer().apply(preview, names);
            return 0;
        });
        char byte = 0;
        ASSERT_EQ(::read(started[0], &byte, 1), 1);
        ::close(started[0]);
        ::close(started[1]);
        const auto start = std::chrono::steady_clock::now();
        if (moment == Moment::atRandom) {
            // The delay may outlast the apply. The child is not reaped yet, so its pid is still
            // its own and the signal then does nothing; that is why the status of a random round
            // is not asserted.
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long>(0, long(wholeRun.count()))(random)));
            ::kill(child, SIGKILL);
        }
        const int status = reap(child);
        if (moment == Moment::untouched)
            wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        if (moment == Moment::untouched) {
            ASSERT_EQ(status, 0);
        } else if (moment != Moment::atRandom) {
            ASSERT_EQ(status, 128 + SIGKILL);
        }
        if (status == 128 + SIGKILL)
            ++Figures::faults;

        // At most one batch for the run, and what it says matches what happened.
        const std::vector<fs::path> files = sandbox.batchFiles();
        ASSERT_LE(files.size(), 1u);
        const std::size_t left = entriesLeftInRoot(sandbox);
        if (moment == Moment::beforeFirstWrite) {
            EXPECT_TRUE(files.empty());
            EXPECT_EQ(left, std::size_t(entries));
        } else if (moment == Moment::atRandom && files.empty()) {
            // Without a batch on disk no move may have begun, as nothing would tell how to undo
            // it.
            EXPECT_EQ(left, std::size_t(entries));
        } else {
            ASSERT_EQ(files.size(), 1u);
        }
        EXPECT_EQ(sandbox.check(Placement::rootOrCategory, context + ", after the apply"), 0);
        if (files.empty()) {
            ++Figures::rounds;
            continue;
        }

        const MoveBatch batch = readBatch(files[0]);
        // The batch is written before the first move, so it lists every entry, moved or not.
        EXPECT_EQ(batch.count(), entries);
        EXPECT_FALSE(batch.isRestored);
        if (nthMove != 0) {
            EXPECT_FALSE(batch.moved.has_value());
            // Dying before move n leaves n - 1 done: with 2000 entries and n = 5, four are out and
            // 1996 remain.
            EXPECT_EQ(left, std::size_t(entries - nthMove + 1));
        } else if (moment == Moment::beforeSecondWrite) {
            EXPECT_FALSE(batch.moved.has_value());
            EXPECT_EQ(left, 0u);
        } else if (batch.moved) {
            EXPECT_EQ(*batch.moved, entries);
            EXPECT_EQ(left, 0u);
        }

        // Every other round the first restore is killed part-way as well.
        const long movedOut = long(entries - left);
        if (round % 2 == 1 && movedOut > 0) {
            // The restore has `movedOut` files to bring back, so a kill within that range is sure
            // to land.
            const int nth = std::uniform_int_distribution<int>(1, int(movedOut))(random);
            const pid_t undo = spawn([&] {
                hooks::killBefore(hooks::Call::move, hooks::count(hooks::Call::move) + nth);
                sandbox.organizer().restore(batch.id);
                return 0;
            });
            EXPECT_EQ(reap(undo), 128 + SIGKILL);
            ++Figures::faults;
            EXPECT_EQ(sandbox.check(Placement::rootOrCategory, context + ", after a killed restore"), 0);
            // Killed before its third move, a restore has brought back two files.
            EXPECT_EQ(entriesLeftInRoot(sandbox), left + std::size_t(nth - 1));
        }

        // Finishes what a killed restore left over. It runs in the test process itself, so its
        // moves add to the counts the next child inherits.
        const OrganizationResult restored = sandbox.organizer().restore(batch.id);
        EXPECT_TRUE(restored.issues.empty()) << restored.issues.size() << " issues, the first: "
                                             << (restored.issues.empty() ? "" : restored.issues[0].reason);
        const MoveBatch after = readBatch(files[0]);
        EXPECT_TRUE(after.isRestored);
        // Restoring leaves the count as the apply left it, missing if the apply was killed before
        // writing it.
        EXPECT_EQ(after.moved, batch.moved);
        const std::string bytes = readBytes(files[0]);
        // A second restore has to be a no-op: an empty result and a journal file unchanged to the
        // byte.
        EXPECT_EQ(sandbox.organizer().restore(batch.id), OrganizationResult{});
        EXPECT_EQ(readBytes(files[0]), bytes);
        EXPECT_EQ(sandbox.check(Placement::rootOnly, context + ", after the restore"), 0);

        // Takes the finished batch out of the list, so that the next round again finds at most
        // one.
        fs::rename(files[0], sandbox.journal() / ("done-" + files[0].filename().string() + ".kept"));
        ++Figures::rounds;
    }
    std::cout << "crash: a whole apply of " << entries << " entries took " << wholeRun.count() << " us\n";
}
