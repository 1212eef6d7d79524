// The journal folder: one file per batch, the listing, and the lock on "write.lock".

#include "Journal.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/OrganizerError.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <algorithm>
#include <memory>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verandel::journal {
namespace {

[[noreturn]] void failReading(const std::filesystem::path& file, const char* reason)
{
    throw PlatformError("读取文件“" + file.string() + "”失败：" + reason);
}

// The whole content of a batch file. Only a regular file is read: a pipe named
// like a batch would block the history, and a link to a device such as
// /dev/zero would never end, both while the journal lock is held.
std::string readBatchFile(const std::filesystem::path& file)
{
    // O_NONBLOCK so that opening a pipe cannot wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failReading(file, std::strerror(errno));
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* open) { ::close(*open); });
    struct stat status{};
    if (::fstat(fd, &status) != 0)
        failReading(file, std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        failReading(file, std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        failReading(file, "不是普通文件");

    std::string content;
    content.reserve(std::size_t(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failReading(file, std::strerror(errno));
        if (got == 0)
            return content;
        content.append(buffer, std::size_t(got));
    }
}

} // namespace

std::filesystem::path batchFile(const std::filesystem::path& journal, const Uuid& id)
{
    return journal / (id.text() + ".json");
}

void save(const std::filesystem::path& journal, const MoveBatch& batch)
{
    saveTo(batchFile(journal, batch.id), batch);
}

void saveTo(const std::filesystem::path& file, const MoveBatch& batch)
{
    platform::writeFileAtomically(file, encode(batch));
}

MoveBatch load(const std::filesystem::path& file)
{
    return decode(readBatchFile(file), file);
}

std::vector<MoveBatch> loadAll(const std::filesystem::path& journal)
{
    std::vector<MoveBatch> batches;
    for (const std::string& name : platform::listFolder(journal)) {
        // Case-sensitive on purpose: "X.JSON" and leftover temporary files are not batches.
        if (std::filesystem::path(name).extension() != ".json")
            continue;
        const std::filesystem::path file = journal / name;
        batches.push_back(decode(readBatchFile(file), file));
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const MoveBatch& a, const MoveBatch& b) { return a.createdAt > b.createdAt; });
    return batches;
}

JournalLock JournalLock::acquire(const std::filesystem::path& journal)
{
    platform::createFolders(journal);
    // O_NOFOLLOW: a link planted as "write.lock" must not make us create or lock
    // a file elsewhere.
    const std::filesystem::path lockFile = journal / "write.lock";
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw OrganizerError::system(OrganizerError::openJournalLabel, errno);
    // Never wait: a second window or copy of the program is told to try later.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw OrganizerError::busy();
    }
    return JournalLock(fd);
}

JournalLock::~JournalLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace verandel::journal

namespace verandel {

std::vector<MoveBatch> Organizer::history() const
{
    return journal::withJournalLock(journalURL(), [&] { return journal::loadAll(journalURL()); });
}

} // namespace verandel
