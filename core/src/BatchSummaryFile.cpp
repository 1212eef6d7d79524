/*
 * Keeps a small side file per batch: one JSON line with a stamp and an item count, then the
 * encoded batch without its items. The stamp ties writing to reading: writeSummary records the one
 * it is given, and readSummary answers only when the recorded one equals the one passed in. Both
 * work relative to an open folder descriptor. A failure met on the way, standard exceptions
 * included, ends as an empty result or as nothing written.
 */
#include "BatchSummaryFile.hpp"

#include <verandel/platform/FileDescriptor.hpp>
#include <verandel/platform/Files.hpp>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace verandel::journal {
namespace {

using Json = nlohmann::json;

// O_NOFOLLOW makes the open fail when a symbolic link stands in the folder's place, and both
// callers test the result before using it. The name is copied into a std::string because openat
// needs a terminated string, which a string_view does not promise.
platform::FileDescriptor openSummaryFolder(const platform::FileDescriptor& journal)
{
    return platform::FileDescriptor(
        ::openat(journal.get(), std::string(summaryFolderName).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The summary's first line: the stamp and the count, as numbers.
std::string firstLine(const FileStamp& stamp, int64_t count)
{
    // Three items give {"count":3,"stamp":[...]}. dump() without an indent puts no line break in,
    // so the one added after it is the first in the file, where readSummary splits.
    const Json line{{"count", count},
                    {"stamp",
                     {stamp.device, stamp.inode, stamp.size, stamp.modifiedSeconds, stamp.modifiedNanoseconds,
                      stamp.changedSeconds, stamp.changedNanoseconds}}};
    return line.dump() + "\n";
}

std::optional<std::pair<FileStamp, int64_t>> readFirstLine(std::string_view line)
{
    // With false as the third argument a malformed line gives a discarded value instead of an
    // exception.
    const Json json = Json::parse(line, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return std::nullopt;
    const auto count = json.find("count");
    const auto stamp = json.find("stamp");
    // Exactly seven elements are required, so the indexes 0 to 6 used below exist.
    if (count == json.end() || !count->is_number_integer() || stamp == json.end() || !stamp->is_array()
        || stamp->size() != 7)
        return std::nullopt;
    for (const Json& number : *stamp) {
        if (!number.is_number_integer())
            return std::nullopt;
    }
    const auto at = [&](std::size_t i) { return (*stamp)[i]; };
    // The order must match the array firstLine writes; swapped fields would make a summary look
    // stale.
    FileStamp read{at(0).get<uint64_t>(), at(1).get<uint64_t>(), at(2).get<int64_t>(), at(3).get<int64_t>(),
                   at(4).get<int64_t>(), at(5).get<int64_t>(), at(6).get<int64_t>()};
    const int64_t items = count->get<int64_t>();
    if (items < 0)
        return std::nullopt;
    return std::pair{read, items};
}

// A single write may take only part of the bytes: of 10, 6 may go first and the loop offers the
// remaining 4. An interrupted call is repeated, while a result of zero counts as failure, so the
// loop cannot spin.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(std::size_t(written));
    }
    return true;
}

} // namespace

std::optional<FileStamp> stampOf(const std::filesystem::path& journal, const std::string& name)
{
    const platform::FileDescriptor folder(::open(journal.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    // A symbolic link is looked at itself, not its target, so it fails the regular file test and
    // gets no stamp.
    if (!folder || ::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return FileStamp{uint64_t(status.st_dev),        uint64_t(status.st_ino),      int64_t(status.st_size),
                     int64_t(status.st_mtim.tv_sec), int64_t(status.st_mtim.tv_nsec), int64_t(status.st_ctim.tv_sec),
                     int64_t(status.st_ctim.tv_nsec)};
}

std::optional<BatchHeader> readSummary(const std::filesystem::path& journal, const std::string& name,
                                       const FileStamp& stamp)
{
    try {
        const platform::FileDescriptor folder = platform::openFolder(journal);
        const platform::FileDescriptor summaries = openSummaryFolder(folder);
        if (!summaries)
            return std::nullopt;
        const std::filesystem::path file = journal / summaryFolderName / name;
        const std::string text = platform::readRegularFile(summaries, name, file);
        const std::size_t end = text.find('\n');
        if (end == std::string::npos)
            return std::nullopt;
        // All seven numbers must agree; a difference in the change time's nanoseconds alone is
        // enough to refuse the summary.
        const auto line = readFirstLine(std::string_view(text).substr(0, end));
        if (!line || line->first != stamp)
            return std::nullopt;
        // The batch starts just past the line break. If that was the last byte, substr still gives
        // a valid empty view.
        return BatchHeader{decodeWithoutItems(std::string_view(text).substr(end + 1), file, line->second), line->second};
    } catch (const std::exception&) {
        // Unreadable or of another shape: as if there were none.
        return std::nullopt;
    }
}

void writeSummary(const std::filesystem::path& journal, const std::string& name, const FileStamp& stamp,
                  const BatchHeader& header) noexcept
{
    try {
        const platform::FileDescriptor folder = platform::openFolder(journal);
        // A folder left by an earlier call is the usual case, so EEXIST goes on to the open, which
        // checks that it really is a folder.
        if (::mkdirat(folder.get(), std::string(summaryFolderName).c_str(), 0700) != 0 && errno != EEXIST)
            return;
        const platform::FileDescriptor summaries = openSummaryFolder(folder);
        if (!summaries)
            return;
        // The header is const, so the items are cleared in a copy; their number survives only in
        // the first line.
        StoredBatch stored = header.stored;
        stored.batch.items.clear();
        const std::string text = firstLine(stamp, header.count) + encode(stored);
        // Under the journal's lock: no other writer uses the same temporary name.
        const std::string temporary = name + ".new";
        platform::FileDescriptor file(::openat(summaries.get(), temporary.c_str(),
                                               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file)
            return;
        // The result of close counts too, since some file systems report a failed write only then.
        const bool written = writeAll(file.get(), text) && file.close() == 0;
        // Renaming within one folder swaps the whole file in at once, so a reader never meets a
        // half-written summary under the final name.
        if (!written || ::renameat(summaries.get(), temporary.c_str(), summaries.get(), name.c_str()) != 0)
            ::unlinkat(summaries.get(), temporary.c_str(), 0);
    } catch (const std::exception&) {
        // A summary is only ever a shortcut: the batch file stays the truth.
    }
}

} // namespace verandel::journal
