#pragma once

// The journal: one JSON file per batch in the journal folder, and the lock that
// keeps two writers (two running copies of the program) apart.

#include <verandel/LockWait.hpp>
#include <verandel/Records.hpp>
#include <verandel/RemountIdentity.hpp>
#include <verandel/platform/FileDescriptor.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verandel::journal {

// Seconds between the Unix epoch and 2001-01-01T00:00:00Z, the journal's epoch.
constexpr double referenceEpoch = 978307200.0;

// Where the batch's file system makes its inode numbers up at each mount (FAT,
// exFAT): what tells its folder, and each entry by its own name, after a
// re-mount. The "remountIdentity" keys, which versions before them skip.
struct Remounts {
    std::optional<RemountIdentity> folder{};
    std::map<std::string, RemountIdentity, std::less<>> entries{};

    // The one recorded for `name`, if any.
    const RemountIdentity* entry(std::string_view name) const
    {
        const auto found = entries.find(name);
        return found == entries.end() ? nullptr : &found->second;
    }
    bool operator==(const Remounts&) const = default;
};

// What one batch file holds: the batch, and whether the person closed it,
// saying that what is left of it is not to be put back.
struct StoredBatch {
    MoveBatch batch;
    bool closed = false;
    // The names entries were moved under where not their own, by their own
    // names: each item's "movedAs", which versions before it skip.
    std::map<std::string, std::string, std::less<>> movedAs{};
    Remounts remounts{};

    bool operator==(const StoredBatch&) const = default;
};

// The compact JSON text of a batch.
std::string encode(const MoveBatch& batch);
std::string encode(const StoredBatch& stored);
// The same from its parts, copying none.
std::string encode(const MoveBatch& batch, bool closed, const std::map<std::string, std::string, std::less<>>& movedAs,
                   const Remounts& remounts = {});
// Strict decoding; `file` only names the source in the error. Failure is a
// PlatformError that says which file and what is wrong.
MoveBatch decode(std::string_view bytes, const std::filesystem::path& file);
StoredBatch decodeStored(std::string_view bytes, const std::filesystem::path& file);

// Takes each item of a batch as it is read, in place of keeping it.
class ItemSink {
public:
    virtual void item(const OrganizationItem& item) = 0;
    // Forgets the items handed over so far: the text is read again from its start.
    virtual void restart() = 0;

protected:
    ~ItemSink() = default;
};

// A batch read through an ItemSink: its items are not kept, only counted.
struct StreamedBatch {
    StoredBatch stored;
    int64_t count = 0;
};
// As decodeStored, handing each item to `sink`; when it fails, `sink` may
// have had some items.
StreamedBatch decodeStreamed(std::string_view bytes, const std::filesystem::path& file, ItemSink& sink);

// A batch's text with its items left out, as its summary keeps it: `count`
// items, read from the batch file itself, are counted for "moved".
StoredBatch decodeWithoutItems(std::string_view bytes, const std::filesystem::path& file, int64_t count);

// The journal folder's own names: one "<ID>.json" per batch and the lock.
inline constexpr std::string_view batchFileExtension = ".json";
inline constexpr std::string_view lockFileName = "write.lock";

// Whether the history reads `name` as a batch. Case-sensitive on purpose:
// "X.JSON" and leftover temporary files are not batches.
bool isBatchFileName(std::string_view name);

// "<journal>/<ID>.json"
std::filesystem::path batchFile(const std::filesystem::path& journal, const Uuid& id);

// Writes the batch atomically and durably over its file, "<journal>/<ID>.json".
void save(const std::filesystem::path& journal, const MoveBatch& batch);
// Writes the batch atomically and durably over exactly `file`.
void saveTo(const std::filesystem::path& file, const MoveBatch& batch);
void saveTo(const std::filesystem::path& file, const StoredBatch& stored);
// A batch of a run that renamed entries, with their new names.
void saveTo(const std::filesystem::path& file, const MoveBatch& batch,
            const std::map<std::string, std::string, std::less<>>& movedAs, const Remounts& remounts = {});
// Reads and decodes one batch file. Only a regular file is read: a link in its
// place is refused, not followed.
MoveBatch load(const std::filesystem::path& file);
StoredBatch loadStored(const std::filesystem::path& file);
// Reads every "*.json" file, newest first; any unreadable file fails the whole call.
std::vector<MoveBatch> loadAll(const std::filesystem::path& journal);
// Reads every "*.json" file, newest first; a file that cannot be read is listed
// with its reason instead. Only a failure to list the folder fails the call.
ReadableHistory loadReadable(const std::filesystem::path& journal);
// The same, each batch with its closing.
struct StoredHistory {
    std::vector<StoredBatch> batches;
    std::vector<UnreadableJournalFile> unreadable;
};
StoredHistory loadStoredReadable(const std::filesystem::path& journal);
// The Remounts of the batch file "<journal>/<ID>.json", none when it is not
// there or does not read (its entries are then told by FileIdentity alone).
Remounts remountsOf(const std::filesystem::path& journal, const Uuid& id);
// The names of the batch files, listed in the journal folder.
std::vector<std::string> batchFileNames(const std::filesystem::path& journal);
// The bytes of one batch file of the journal folder, a regular file only.
std::string readBatchText(const std::filesystem::path& journal, const std::string& name);

// The exclusive lock on "<journal>/write.lock", held while alive.
class JournalLock {
public:
    // Creates the journal folder if needed and takes the lock, or fails with
    // PlatformError (folder creation), OrganizerError::system("打开整理记录") or
    // OrganizerError::busy: at once when another holds it, or with `wait`,
    // once that has run out.
    static JournalLock acquire(const std::filesystem::path& journal, const LockWait& wait = {});

private:
    explicit JournalLock(platform::FileDescriptor lockFile) : lockFile_(std::move(lockFile)) {}

    // Closing it releases the lock.
    platform::FileDescriptor lockFile_;
};

// Runs `body` while holding the journal lock; the lock is released on every path.
template <typename Body>
auto withJournalLock(const std::filesystem::path& journal, Body&& body) -> decltype(body())
{
    const JournalLock lock = JournalLock::acquire(journal);
    return std::forward<Body>(body)();
}

// The same, waiting for the lock as `wait` says.
template <typename Body>
auto withJournalLock(const std::filesystem::path& journal, const LockWait& wait, Body&& body) -> decltype(body())
{
    const JournalLock lock = JournalLock::acquire(journal, wait);
    return std::forward<Body>(body)();
}

} // namespace verandel::journal
