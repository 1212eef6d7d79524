#include "Journal.hpp"
#include "LongWorkProgress.hpp"
#include "Whereabouts.hpp"

#include <verandel/FindEntries.hpp>
#include <verandel/platform/Files.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <fnmatch.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <system_error>
#include <thread>

namespace verandel {
namespace {

// How many bytes of batch files one taking of the journal's lock reads.
constexpr std::size_t readTogether = 4 * 1024 * 1024;
// The threads that read them, at most.
constexpr std::size_t mostWorkers = 4;

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// The longest run of ASCII characters that every name the pattern matches
// holds, lower-cased; empty when the pattern's brackets would need reading.
std::string requiredText(std::string_view pattern)
{
    if (pattern.find('[') != std::string_view::npos)
        return {};
    std::string longest, run;
    const auto endRun = [&] {
        if (run.size() > longest.size())
            longest = run;
        run.clear();
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '*' || c == '?') {
            endRun();
            continue;
        }
        if (c == '\\' && i + 1 < pattern.size())
            c = pattern[++i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            endRun();
            continue;
        }
        run += asciiLower(c);
    }
    endRun();
    return longest;
}

// NamePatterns, each pattern with the text a name must hold to match it: most
// names of a large journal are passed over without fnmatch. Only for a name
// of ASCII alone: where fnmatch, in any locale, folds an ASCII letter of the
// pattern to one of the name, the two are the same letter but for case.
class NameMatcher {
public:
    explicit NameMatcher(const NamePatterns& patterns)
    {
        for (const std::string& pattern : patterns.patterns)
            patterns_.push_back({pattern, requiredText(pattern)});
    }

    bool matches(const std::string& name) const
    {
        folded_.resize(name.size());
        bool ascii = true;
        for (std::size_t i = 0; i < name.size(); ++i) {
            ascii = ascii && static_cast<unsigned char>(name[i]) < 0x80;
            folded_[i] = asciiLower(name[i]);
        }
        return std::any_of(patterns_.begin(), patterns_.end(), [&](const Compiled& pattern) {
            if (pattern.text == name)
                return true;
            if (ascii && folded_.find(pattern.required) == std::string::npos)
                return false;
            return ::fnmatch(pattern.text.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
        });
    }

private:
    struct Compiled {
        std::string text;
        std::string required;
    };
    std::vector<Compiled> patterns_;
    mutable std::string folded_;
};

// Keeps, of the items handed over, those whose names match.
class MatchKeeper final : public journal::ItemSink {
public:
    explicit MatchKeeper(const NamePatterns& patterns) : matcher_(patterns) {}

    void item(const OrganizationItem& item) override
    {
        if (matcher_.matches(item.name))
            matches_.push_back(item);
    }

    void restart() override { matches_.clear(); }

    std::vector<OrganizationItem> take() { return std::move(matches_); }

private:
    NameMatcher matcher_;
    std::vector<OrganizationItem> matches_;
};

// One batch file: its text, then the batch with its matches only, if it has
// any, or why it does not read.
struct FileMatches {
    std::filesystem::path file;
    std::string text;
    std::optional<MoveBatch> batch;
    journal::Remounts remounts{};
    // The new names of entries moved in beside another of their name.
    std::map<std::string, std::string, std::less<>> movedAs{};
    std::optional<UnreadableJournalFile> unreadable;
};

void matchOne(FileMatches& file, MatchKeeper& keeper)
{
    if (file.unreadable)
        return;
    keeper.restart();
    try {
        journal::StreamedBatch streamed = journal::decodeStreamed(file.text, file.file, keeper);
        std::vector<OrganizationItem> matches = keeper.take();
        if (!matches.empty()) {
            file.batch = std::move(streamed.stored.batch);
            file.remounts = std::move(streamed.stored.remounts);
            file.movedAs = std::move(streamed.stored.movedAs);
            file.batch->items = std::move(matches);
        }
    } catch (const std::exception& error) {
        file.unreadable = UnreadableJournalFile{file.file, error.what(), problemOf(error)};
    }
    std::string().swap(file.text);
}

// Reads the files' texts, several at a time: the reading is nearly all of a
// find's work, and no file depends on another.
void matchAll(std::vector<FileMatches>& files, const NamePatterns& patterns)
{
    const std::size_t workers
        = std::min<std::size_t>({files.size(), mostWorkers, std::max(1u, std::thread::hardware_concurrency())});
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        MatchKeeper keeper(patterns);
        for (std::size_t i = next++; i < files.size(); i = next++)
            matchOne(files[i], keeper);
    };
    std::vector<std::jthread> helpers;
    try {
        for (std::size_t helper = 1; helper < workers; ++helper)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No more threads to be had: those there are do the work.
    }
    work();
}

std::filesystem::path pathOf(const journal::StoredBatch& stored, const ItemWhereabouts& place)
{
    const MoveBatch& batch = stored.batch;
    switch (place.place) {
    case ItemPlace::backInPlace: return batch.root / place.item.name;
    case ItemPlace::inCategoryFolder: {
        const auto renamed = stored.movedAs.find(place.item.name);
        const std::string& inCategory = renamed == stored.movedAs.end() ? place.item.name : renamed->second;
        return batch.root / std::string(Organizer::outputName) / place.item.group / inCategory;
    }
    case ItemPlace::missing: break;
    }
    return {};
}

} // namespace

bool NamePatterns::matches(std::string_view name) const
{
    return NameMatcher(*this).matches(std::string(name));
}

FoundEntries findEntries(const Organizer& organizer, const NamePatterns& patterns, WorkControl* control)
{
    const std::filesystem::path& journalFolder = organizer.journalURL();
    const std::vector<std::string> names
        = journal::withJournalLock(journalFolder, [&] { return journal::batchFileNames(journalFolder); });
    FoundEntries found;
    // Each batch with its matches only.
    std::vector<journal::StoredBatch> batches;
    const platform::FileDescriptor folder = platform::openFolder(journalFolder);
    std::size_t next = 0;
    ProgressTeller teller(control, names.size());
    while (next < names.size()) {
        if (teller.stopRequested()) {
            found.stopped = true;
            break;
        }
        // Small files are read a few at a time under one taking of the lock,
        // each large one alone: the lock is held only while bytes are read.
        std::vector<FileMatches> files;
        journal::withJournalLock(journalFolder, [&] {
            std::size_t bytes = 0;
            for (; next < names.size() && bytes < readTogether; ++next) {
                FileMatches& read = files.emplace_back();
                read.file = journalFolder / names[next];
                try {
                    read.text = platform::readRegularFile(folder, names[next], read.file);
                    bytes += read.text.size();
                } catch (const std::exception& error) {
                    read.unreadable = UnreadableJournalFile{read.file, error.what(), problemOf(error)};
                }
            }
        });
        matchAll(files, patterns);
        teller.reached(next);
        for (FileMatches& file : files) {
            if (file.unreadable)
                found.unreadable.push_back(std::move(*file.unreadable));
            else if (file.batch)
                batches.push_back({std::move(*file.batch), false, std::move(file.movedAs), std::move(file.remounts)});
        }
    }
    teller.finished();
    std::stable_sort(batches.begin(), batches.end(),
                     [](const journal::StoredBatch& a, const journal::StoredBatch& b) {
                         return a.batch.createdAt > b.batch.createdAt;
                     });
    for (const journal::StoredBatch& stored : batches) {
        const MoveBatch& batch = stored.batch;
        std::vector<ItemWhereabouts> places;
        if (batch.isRestored || batch.moved == 0) {
            // The journal's word, as the history takes it.
            for (const OrganizationItem& item : batch.items)
                places.push_back({item, ItemPlace::backInPlace});
        } else {
            places = storedWhereabouts(batch, stored.movedAs, stored.remounts);
        }
        for (ItemWhereabouts& place : places) {
            std::filesystem::path path = pathOf(stored, place);
            found.matches.push_back({batch.id, batch.createdAt, batch.root, std::move(place), std::move(path)});
        }
    }
    std::sort(found.unreadable.begin(), found.unreadable.end(),
              [](const UnreadableJournalFile& a, const UnreadableJournalFile& b) { return a.file < b.file; });
    return found;
}

} // namespace verandel
