// The journal folder: one file per batch, the listing, and the lock on "write.lock".

#include "Journal.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/OrganizerError.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace verandel::journal {
namespace {

// Only a regular file is read as a batch: a pipe named like one would block the
// history, and a device such as /dev/zero would never end, both while the
// journal lock is held.
MoveBatch readBatch(const platform::FileDescriptor& folder, const std::string& name, const std::filesystem::path& file)
{
    return decode(platform::readRegularFile(folder, name, file), file);
}

StoredBatch readStored(const platform::FileDescriptor& folder, const std::string& name, const std::filesystem::path& file)
{
    return decodeStored(platform::readRegularFile(folder, name, file), file);
}

} // namespace

bool isBatchFileName(std::string_view name)
{
    return std::filesystem::path(name).extension() == batchFileExtension;
}

std::filesystem::path batchFile(const std::filesystem::path& journal, const Uuid& id)
{
    return journal / (id.text() + std::string(batchFileExtension));
}

void save(const std::filesystem::path& journal, const MoveBatch& batch)
{
    saveTo(batchFile(journal, batch.id), batch);
}

void saveTo(const std::filesystem::path& file, const MoveBatch& batch)
{
    platform::writeFileAtomically(file, encode(batch));
}

void saveTo(const std::filesystem::path& file, const StoredBatch& stored)
{
    platform::writeFileAtomically(file, encode(stored));
}

void saveTo(const std::filesystem::path& file, const MoveBatch& batch,
            const std::map<std::string, std::string, std::less<>>& movedAs, const Remounts& remounts)
{
    platform::writeFileAtomically(file, encode(batch, false, movedAs, remounts));
}

MoveBatch load(const std::filesystem::path& file)
{
    return loadStored(file).batch;
}

StoredBatch loadStored(const std::filesystem::path& file)
{
    const std::filesystem::path parent = file.parent_path();
    // O_PATH needs no read permission on the folder, only search, as opening
    // the file by its path would.
    const platform::FileDescriptor folder(::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        const int error = errno;
        throw PlatformError::systemError(ProblemStep::readFile, file, error);
    }
    return readStored(folder, file.filename().string(), file);
}

namespace {

void sortNewestFirst(std::vector<MoveBatch>& batches)
{
    std::stable_sort(batches.begin(), batches.end(),
                     [](const MoveBatch& a, const MoveBatch& b) { return a.createdAt > b.createdAt; });
}

} // namespace

std::vector<MoveBatch> loadAll(const std::filesystem::path& journal)
{
    const platform::FileDescriptor folder = platform::openFolder(journal);
    std::vector<MoveBatch> batches;
    for (const std::string& name : platform::listFolder(folder)) {
        if (isBatchFileName(name))
            batches.push_back(readBatch(folder, name, journal / name));
    }
    sortNewestFirst(batches);
    return batches;
}

ReadableHistory loadReadable(const std::filesystem::path& journal)
{
    StoredHistory stored = loadStoredReadable(journal);
    ReadableHistory history;
    history.batches.reserve(stored.batches.size());
    for (StoredBatch& batch : stored.batches)
        history.batches.push_back(std::move(batch.batch));
    history.unreadable = std::move(stored.unreadable);
    return history;
}

StoredHistory loadStoredReadable(const std::filesystem::path& journal)
{
    const platform::FileDescriptor folder = platform::openFolder(journal);
    StoredHistory history;
    for (const std::string& name : platform::listFolder(folder)) {
        if (!isBatchFileName(name))
            continue;
        try {
            history.batches.push_back(readStored(folder, name, journal / name));
        } catch (const std::exception& error) {
            history.unreadable.push_back({journal / name, error.what(), problemOf(error)});
        }
    }
    std::stable_sort(history.batches.begin(), history.batches.end(), [](const StoredBatch& a, const StoredBatch& b) {
        return a.batch.createdAt > b.batch.createdAt;
    });
    std::sort(history.unreadable.begin(), history.unreadable.end(),
              [](const UnreadableJournalFile& a, const UnreadableJournalFile& b) { return a.file < b.file; });
    return history;
}

std::vector<std::string> batchFileNames(const std::filesystem::path& journal)
{
    std::vector<std::string> names;
    for (std::string& name : platform::listFolder(platform::openFolder(journal))) {
        if (isBatchFileName(name))
            names.push_back(std::move(name));
    }
    return names;
}

std::string readBatchText(const std::filesystem::path& journal, const std::string& name)
{
    return platform::readRegularFile(platform::openFolder(journal), name, journal / name);
}

JournalLock JournalLock::acquire(const std::filesystem::path& journal, const LockWait& wait)
{
    platform::createFolders(journal);
    // O_NOFOLLOW: a link planted as "write.lock" must not make us create or lock
    // a file elsewhere.
    const std::filesystem::path lockFile = journal / lockFileName;
    platform::FileDescriptor fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd) {
        const int error = errno;
        throw OrganizerError::system(OrganizerError::openJournalLabel, error, lockFile);
    }
    // Unless asked to wait, a second window or copy of the program is told
    // at once to try later.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
        return JournalLock(std::move(fd));
    if (const int error = errno; wait.longest <= std::chrono::milliseconds::zero() || (error != EWOULDBLOCK && error != EINTR))
        throw OrganizerError::busy();
    // Asked again at intervals rather than blocked on: a blocking flock
    // cannot be given a time limit.
    constexpr std::chrono::milliseconds retry{200};
    const auto start = std::chrono::steady_clock::now();
    // A wait too long for the clock is one without end.
    const auto deadline = wait.longest < std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::time_point::max() - start)
        ? start + wait.longest
        : std::chrono::steady_clock::time_point::max();
    if (wait.began)
        wait.began();
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline || (wait.givenUp && wait.givenUp()))
            throw OrganizerError::busy();
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(retry, deadline - now));
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            break;
        if (const int error = errno; error != EWOULDBLOCK && error != EINTR)
            throw OrganizerError::busy();
    }
    if (wait.ended)
        wait.ended(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
    return JournalLock(std::move(fd));
}

Remounts remountsOf(const std::filesystem::path& journal, const Uuid& id)
{
    // Without the lock, which would make the journal folder and fail while a
    // run holds it: each file is replaced whole, never written in place.
    const std::filesystem::path file = batchFile(journal, id);
    std::error_code absent;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, absent)))
        return Remounts{};
    try {
        return loadStored(file).remounts;
    } catch (const std::exception&) {
        return Remounts{};
    }
}

} // namespace verandel::journal

namespace verandel {

std::vector<MoveBatch> Organizer::history() const
{
    return journal::withJournalLock(journalURL(), [&] { return journal::loadAll(journalURL()); });
}

ReadableHistory Organizer::readableHistory() const
{
    return journal::withJournalLock(journalURL(), [&] { return journal::loadReadable(journalURL()); });
}

} // namespace verandel
