#pragma once

// What every reliability test shares: a sandbox of real folders (the scanned
// folder, the journal folder and a folder outside both), entries whose content
// is unique so that a hash tells each one apart, the check that after a round
// every entry is still there exactly once and unchanged and nothing appeared
// outside, child processes, mounts, and the suite's figures.

#include "TreeFixture.hpp"

#include <verandel/Organizer.hpp>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace verandel::reliability {

namespace fs = std::filesystem;

// The message of whatever `call` throws; empty when it succeeds.
template <typename Call>
std::string failureOf(Call&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}
using Hash = uint64_t;

// Totals printed when the suite ends.
struct Figures {
    static inline long rounds = 0;
    static inline long faults = 0;
    static inline long checked = 0;
    static inline long lost = 0;
};

// VERANDEL_SOAK=1 runs every test many more rounds.
inline bool soak()
{
    const char* value = std::getenv("VERANDEL_SOAK");
    return value != nullptr && std::string(value) == "1";
}
inline int rounds(int normal, int soaked) { return soak() ? soaked : normal; }

Hash hashOf(std::string_view bytes);
std::string readBytes(const fs::path& file);
void writeBytes(const fs::path& file, std::string_view bytes);

const std::string outputName(Organizer::outputName);

// Where an entry may legitimately be after a round.
enum class Placement {
    rootOrCategory, // in the scanned folder under its name, or in its category folder
    rootOnly,       // back in the scanned folder under its name
    anywhereInRoot, // somewhere inside the scanned folder (others renamed things there)
};

class Sandbox {
public:
    Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;
    ~Sandbox();

    fs::path base() const { return tree_.root(); }
    fs::path root() const { return tree_ / "Desktop"; }
    fs::path journal() const { return tree_ / "History"; }
    fs::path outside() const { return tree_ / "Outside"; }
    fs::path output() const { return root() / outputName; }
    Organizer organizer() const { return Organizer(journal()); }

    // Writes a new entry with unique content into the scanned folder (or `folder`)
    // and expects it from now on.
    Hash add(const std::string& name, const fs::path& folder = {});
    // Content for an entry that the caller writes itself (in another process).
    static std::string uniqueContent(const std::string& name, long serial);

    // The entries this round must find: content hash to name and group.
    struct Entry {
        std::string name;
        std::string group; // filled by adopt() from a preview
    };
    std::map<Hash, Entry>& expected() { return expected_; }
    void adopt(const OrganizationPreview& preview);
    void forget(Hash hash) { expected_.erase(hash); }
    void expect(Hash hash, const std::string& name) { expected_[hash] = {name, {}}; }

    OrganizationPreview scan(bool includeFolders = false) const;
    static std::set<std::string> namesOf(const OrganizationPreview& preview);

    // Takes what is outside the scanned folder and the journal now as the state
    // that must not change (after a test put links there on purpose).
    void rememberOutside() { outsideBefore_ = outsideListing(); }

    // Checks the invariant, adds to the figures and returns the entries lost.
    long check(Placement placement, const std::string& context);

    // The batch files in the journal, by file name.
    std::vector<fs::path> batchFiles() const;

    // A tmpfs with `options` on `folder` (created if missing). Returns 0 or the
    // errno of the refused mount; every mount is detached when the sandbox ends.
    int mountTmpfs(const fs::path& folder, const std::string& options);
    int remountReadOnly(const fs::path& folder);
    // bindfs of `folder` over itself: a real FUSE file system, as a network or
    // encrypted home would be. Empty when mounted and it refuses the exclusive
    // rename; otherwise why the mount cannot serve, for a skip message.
    std::string mountRefusingExclusiveRename(const fs::path& folder);

private:
    std::vector<std::string> outsideListing() const;

    verandel::test::TemporaryTree tree_;
    std::vector<fs::path> mounts_;
    std::map<Hash, Entry> expected_;
    std::vector<std::string> outsideBefore_;
    static inline long serial_ = 0;
};

// Test names for tables whose rows carry a `testName`.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.testName;
}

// Runs `body` in a forked child; its return value is the exit status, an
// exception is status 100.
pid_t spawn(const std::function<int()>& body);
// Waits for the child: its exit status, or 128 + the signal that ended it.
int reap(pid_t child);

} // namespace verandel::reliability
