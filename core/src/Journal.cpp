// The journal folder: one file per batch, the listing, and the lock on "write.lock".

#include "Journal.hpp"

#include <verandel/Organizer.hpp>
#include <verandel/OrganizerError.hpp>
#include <verandel/platform/Files.hpp>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace verandel::journal {

std::filesystem::path batchFile(const std::filesystem::path& journal, const Uuid& id)
{
    return journal / (id.text() + ".json");
}

void save(const std::filesystem::path& journal, const MoveBatch& batch)
{
    platform::writeFileAtomically(batchFile(journal, batch.id), encode(batch));
}

MoveBatch load(const std::filesystem::path& journal, const Uuid& id)
{
    const std::filesystem::path file = batchFile(journal, id);
    return decode(platform::readWholeFile(file), file);
}

std::vector<MoveBatch> loadAll(const std::filesystem::path& journal)
{
    std::vector<MoveBatch> batches;
    for (const std::string& name : platform::listFolder(journal)) {
        // Case-sensitive on purpose: "X.JSON" and leftover temporary files are not batches.
        if (std::filesystem::path(name).extension() != ".json")
            continue;
        const std::filesystem::path file = journal / name;
        batches.push_back(decode(platform::readWholeFile(file), file));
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
