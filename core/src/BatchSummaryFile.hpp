#pragma once

// A batch file's summary: the batch without its items, and their count, kept
// as "<journal>/.summaries/<NAME>" so that the history lists a batch without
// reading its items. A summary carries the stamp of the batch file it was
// made of; one whose stamp is not the file's as it is now is stale, and reads
// as missing: the file itself is read again. Only the history writes them, as
// a cache beside the journal that versions before it never look at: not
// durably, and a summary that cannot be written is no failure.

#include "Journal.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace verandel::journal {

// A batch file as a stat gives it. Any write of the file, which replaces it,
// gives it another change time, and a copy another inode.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// A batch as its summary has it: all of it but the items, and how many there are.
struct BatchHeader {
    StoredBatch stored; // stored.batch.items is empty
    int64_t count = 0;
};

inline constexpr std::string_view summaryFolderName = ".summaries";

// The stamp of the batch file `name` of the journal folder; none when it is
// not there or not a regular file.
std::optional<FileStamp> stampOf(const std::filesystem::path& journal, const std::string& name);

// The summary of the batch file `name`, if there is one made of the file as
// `stamp` says it is now.
std::optional<BatchHeader> readSummary(const std::filesystem::path& journal, const std::string& name,
                                       const FileStamp& stamp);

// Keeps `header` as the summary of the batch file `name` as `stamp` saw it.
// Called under the journal's lock; failing, it leaves no summary behind.
void writeSummary(const std::filesystem::path& journal, const std::string& name, const FileStamp& stamp,
                  const BatchHeader& header) noexcept;

} // namespace verandel::journal
