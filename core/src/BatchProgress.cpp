#include "BatchSummaryFile.hpp"
#include "Journal.hpp"
#include "Whereabouts.hpp"

#include <verandel/platform/PlatformError.hpp>

#include <algorithm>
#include <string_view>

#include <verandel/BatchProgress.hpp>
#include <verandel/SameName.hpp>

namespace verandel {
namespace {

BatchProgress progressOfStored(const journal::StoredBatch& stored)
{
    // The journal's word for a restored batch: nothing to look up. A run that
    // finished having moved nothing has nothing of its own in a category
    // folder, whatever another run put there under the same identities.
    if (stored.batch.isRestored || stored.batch.moved == 0)
        return BatchProgress{stored.batch.count(), 0, 0, stored.closed};
    // As the history's whereabouts look them up, telling an unplugged disk apart.
    const MoveBatch& batch = stored.batch;
    PlaceFinder finder(batch.root, batch.identity, stored.remounts);
    if (finder.diskNotConnected())
        return BatchProgress{0, 0, 0, stored.closed};
    std::vector<ItemWhereabouts> places;
    places.reserve(batch.items.size());
    for (const OrganizationItem& item : batch.items) {
        const auto renamed = stored.movedAs.find(item.name);
        places.push_back({item, finder.placeOf(item, renamed == stored.movedAs.end() ? std::string_view(item.name)
                                                                                   : std::string_view(renamed->second))});
    }
    return progressOf(places, stored.closed);
}

// The lock covers only the load, so the slower look at the folders made afterwards does not hold
// up other users of the journal.
journal::StoredHistory storedHistory(const Organizer& organizer)
{
    return journal::withJournalLock(organizer.journalURL(),
                                    [&] { return journal::loadStoredReadable(organizer.journalURL()); });
}

// What the progress needs of each entry of one batch, kept as its file is
// read: its name in one shared buffer, its group by number, its identity.
class EntryKeeper final : public journal::ItemSink {
public:
    void item(const OrganizationItem& item) override
    {
        names_ += item.name;
        entries_.push_back({names_.size(), groupNumber(item.group), item.identity});
    }

    void restart() override
    {
        names_.clear();
        groups_.clear();
        entries_.clear();
    }

    BatchProgress progress(const MoveBatch& batch, bool closed,
                           const std::map<std::string, std::string, std::less<>>& movedAs,
                           const journal::Remounts& remounts) const
    {
        BatchProgress progress;
        progress.closed = closed;
        PlaceFinder finder(batch.root, batch.identity, remounts.folder);
        if (finder.diskNotConnected())
            return progress; // nothing counted: see diskNotConnected()
        std::size_t nameStart = 0;
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            const Entry& entry = entries_[index];
            const std::string_view name(names_.data() + nameStart, entry.nameEnd - nameStart);
            nameStart = entry.nameEnd;
            const auto renamed = movedAs.find(name);
            const std::string_view inCategory = renamed == movedAs.end() ? name : std::string_view(renamed->second);
            // Only FAT and the like have these.
            std::optional<RemountIdentity> recorded;
            if (const RemountIdentity* remount = remounts.entry(name))
                recorded = *remount;
            switch (finder.placeOf(name, inCategory, groups_[entry.group], entry.identity, recorded)) {
            case ItemPlace::backInPlace: ++progress.back; break;
            case ItemPlace::inCategoryFolder: ++progress.inCategoryFolder; break;
            case ItemPlace::missing: ++progress.missing; break;
            }
        }
        return progress;
    }

private:
    struct Entry {
        std::size_t nameEnd;
        std::size_t group;
        FileIdentity identity;
    };

    // A batch has a few groups, its entries mostly in runs of one.
    std::size_t groupNumber(const std::string& group)
    {
        if (lastGroup_ < groups_.size() && groups_[lastGroup_] == group)
            return lastGroup_;
        const auto found = std::find(groups_.begin(), groups_.end(), group);
        lastGroup_ = static_cast<std::size_t>(found - groups_.begin());
        if (found == groups_.end())
            groups_.push_back(group);
        return lastGroup_;
    }

    std::string names_;
    std::vector<std::string> groups_;
    std::vector<Entry> entries_;
    std::size_t lastGroup_ = 0;
};

} // namespace

namespace {

bool nothingCounted(int64_t count, std::optional<int64_t> moved, bool isRestored, const BatchProgress& progress)
{
    // As progressOfStored: a restored batch, or one that moved nothing, has every entry back.
    return !isRestored && moved != 0 && count > 0
        && progress.back == 0 && progress.inCategoryFolder == 0 && progress.missing == 0;
}

} // namespace

bool diskNotConnected(const BatchSummary& batch)
{
    return nothingCounted(batch.count, batch.moved, batch.isRestored, batch.progress);
}

bool diskNotConnected(const MoveBatch& batch, const BatchProgress& progress)
{
    return nothingCounted(batch.count(), batch.moved, batch.isRestored, progress);
}

BatchSummary summaryOf(const MoveBatch& batch, const BatchProgress& progress)
{
    return {batch.id, batch.createdAt, batch.root, batch.identity, batch.count(), batch.moved, batch.isRestored, progress};
}

namespace {

// One batch file as the history lists it, from its summary where that
// suffices, else from the file itself, whose summary is then written for the
// next time. False when the file cannot be read (told through `unreadable`).
class SummaryReader {
public:
    // With `later`, a batch whose entries would be looked up is listed as its
    // journal has it, and named in `later` instead.
    SummaryReader(const std::filesystem::path& journal, HistorySummary& summary,
                  std::vector<std::string>* later = nullptr)
        : journal_(journal), summary_(summary), later_(later)
    {
    }

    void read(const std::string& name)
    {
        const std::filesystem::path file = journal_ / name;
        std::optional<journal::FileStamp> stamp;
        std::optional<journal::BatchHeader> header;
        journal::withJournalLock(journal_, [&] {
            stamp = journal::stampOf(journal_, name);
            if (stamp)
                header = journal::readSummary(journal_, name, *stamp);
        });
        if (header && (listedFromHeader(*header) || listedForLater(header->stored, header->count, name)))
            return;
        // The stamp the summary was found good for, if it was.
        const bool summarised = header.has_value();
        const journal::FileStamp summarisedStamp = summarised ? *stamp : journal::FileStamp{};

        // The entries are needed, or there is no summary to trust: the file, as it is now.
        std::optional<std::string> text;
        journal::withJournalLock(journal_, [&] {
            try {
                stamp = journal::stampOf(journal_, name);
                text = journal::readBatchText(journal_, name);
            } catch (const std::exception& error) {
                unreadable(file, error);
            }
        });
        if (!text)
            return;
        keeper_.restart();
        journal::StreamedBatch streamed;
        try {
            streamed = journal::decodeStreamed(*text, file, keeper_);
        } catch (const std::exception& error) {
            unreadable(file, error);
            return;
        }
        text.reset();
        const MoveBatch& batch = streamed.stored.batch;
        const bool closed = streamed.stored.closed;
        // As progressOfStored: the journal's word for a restored batch, and
        // nothing of its own in a category folder for a run that moved nothing.
        const bool lookedUp = !(batch.isRestored || batch.moved == 0);
        if (!lookedUp || !listedForLater(streamed.stored, streamed.count, name)) {
            const BatchProgress progress = lookedUp ? keeper_.progress(batch, closed, streamed.stored.movedAs, streamed.stored.remounts)
                                                    : BatchProgress{streamed.count, 0, 0, closed};
            summary_.batches.push_back({batch.id, batch.createdAt, batch.root, batch.identity, streamed.count,
                                        batch.moved, batch.isRestored, progress});
        }
        keeper_.restart();
        if (stamp && !(summarised && *stamp == summarisedStamp)) {
            const journal::BatchHeader made{std::move(streamed.stored), streamed.count};
            journal::withJournalLock(journal_, [&] {
                // Only of the file that was read: one written meanwhile has its own stamp.
                if (journal::stampOf(journal_, name) == stamp)
                    journal::writeSummary(journal_, name, *stamp, made);
            });
        }
    }

private:
    // Listed from its summary alone when its progress needs no entry looked
    // up: the journal's word for a restored batch or one that moved nothing,
    // and every entry missing when its folder is gone or another one now.
    bool listedFromHeader(const journal::BatchHeader& header)
    {
        const MoveBatch& batch = header.stored.batch;
        const bool closed = header.stored.closed;
        BatchProgress progress{header.count, 0, 0, closed};
        if (!batch.isRestored && batch.moved != 0) {
            const PlaceFinder finder(batch.root, batch.identity, header.stored.remounts.folder);
            if (finder.findsFolder())
                return false;
            progress = finder.diskNotConnected() ? BatchProgress{0, 0, 0, closed}
                                                 : BatchProgress{0, 0, header.count, closed};
        }
        summary_.batches.push_back({batch.id, batch.createdAt, batch.root, batch.identity, header.count, batch.moved,
                                    batch.isRestored, progress});
        return true;
    }

    // Listed for later, as the journal has it: what the run moved still in
    // its category folders, the rest back.
    bool listedForLater(const journal::StoredBatch& stored, int64_t count, const std::string& name)
    {
        if (later_ == nullptr)
            return false;
        const MoveBatch& batch = stored.batch;
        const int64_t moved = std::clamp<int64_t>(batch.moved.value_or(count), 0, count);
        summary_.batches.push_back({batch.id, batch.createdAt, batch.root, batch.identity, count, batch.moved,
                                    batch.isRestored, BatchProgress{count - moved, moved, 0, stored.closed}});
        later_->push_back(name);
        return true;
    }

    void unreadable(const std::filesystem::path& file, const std::exception& error)
    {
        summary_.unreadable.push_back({file, error.what(), problemOf(error)});
    }

    const std::filesystem::path& journal_;
    HistorySummary& summary_;
    std::vector<std::string>* later_;
    EntryKeeper keeper_;
};

// Every batch file of the journal read once, the batches newest first. With
// `lookups`, the batches whose entries would be looked up are listed as their
// journal has them, and named there by their place in the list.
HistorySummary readSummaries(const Organizer& organizer, std::vector<LaterLookup>* lookups)
{
    const std::filesystem::path& journalFolder = organizer.journalURL();
    const std::vector<std::string> names
        = journal::withJournalLock(journalFolder, [&] { return journal::batchFileNames(journalFolder); });
    HistorySummary summary;
    std::vector<std::string> later;
    SummaryReader reader(journalFolder, summary, lookups ? &later : nullptr);
    // Beside each listed batch, the file it waits on, if it does.
    std::vector<std::optional<std::string>> laterFiles;
    for (const std::string& name : names) {
        const std::size_t before = later.size();
        reader.read(name);
        if (summary.batches.size() > laterFiles.size())
            laterFiles.push_back(later.size() > before ? std::optional(name) : std::nullopt);
    }
    // Sorted through their places, so that each batch keeps the file it waits on.
    std::vector<std::size_t> order(summary.batches.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return summary.batches[a].createdAt > summary.batches[b].createdAt;
    });
    std::vector<BatchSummary> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) {
        if (lookups && laterFiles[i])
            lookups->push_back({sorted.size(), std::move(*laterFiles[i])});
        sorted.push_back(std::move(summary.batches[i]));
    }
    summary.batches = std::move(sorted);
    std::sort(summary.unreadable.begin(), summary.unreadable.end(),
              [](const UnreadableJournalFile& a, const UnreadableJournalFile& b) { return a.file < b.file; });
    return summary;
}

} // namespace

HistorySummary historySummary(const Organizer& organizer)
{
    return readSummaries(organizer, nullptr);
}

QuickHistory quickHistorySummary(const Organizer& organizer)
{
    QuickHistory quick;
    quick.summary = readSummaries(organizer, &quick.later);
    return quick;
}

std::optional<BatchSummary> fileSummary(const Organizer& organizer, const std::string& name)
{
    // A name of the journal folder's own, never a way out of it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return std::nullopt;
    HistorySummary one;
    SummaryReader(organizer.journalURL(), one).read(name);
    if (one.batches.empty())
        return std::nullopt;
    return std::move(one.batches.front());
}

std::optional<BatchSummary> batchSummary(const Organizer& organizer, const Uuid& id)
{
    return fileSummary(organizer, journal::batchFile(organizer.journalURL(), id).filename().string());
}

MoveBatch journaledBatch(const Organizer& organizer, const Uuid& id)
{
    return journal::withJournalLock(organizer.journalURL(), [&] {
        return journal::load(journal::batchFile(organizer.journalURL(), id));
    });
}

// Places found as back, back and missing give back 2, missing 1 and inCategoryFolder 0. The flag
// `closed` is passed through and does not alter the counts.
BatchProgress progressOf(const std::vector<ItemWhereabouts>& places, bool closed)
{
    BatchProgress progress;
    progress.closed = closed;
    for (const ItemWhereabouts& place : places) {
        switch (place.place) {
        case ItemPlace::backInPlace: ++progress.back; break;
        case ItemPlace::inCategoryFolder: ++progress.inCategoryFolder; break;
        case ItemPlace::missing: ++progress.missing; break;
        }
    }
    return progress;
}

TrackedHistory trackedHistory(const Organizer& organizer)
{
    journal::StoredHistory stored = storedHistory(organizer);
    TrackedHistory tracked;
    tracked.history.batches.reserve(stored.batches.size());
    tracked.progress.reserve(stored.batches.size());
    for (journal::StoredBatch& batch : stored.batches) {
        tracked.progress.push_back(progressOfStored(batch));
        tracked.history.batches.push_back(std::move(batch.batch));
    }
    tracked.history.unreadable = std::move(stored.unreadable);
    return tracked;
}

std::optional<MoveBatch> newestBatchToUndo(const Organizer& organizer)
{
    journal::StoredHistory stored = storedHistory(organizer);
    for (journal::StoredBatch& batch : stored.batches) {
        if (batch.batch.isRestored || batch.closed)
            continue;
        // The newest waits for its disk: an undo of it says so, rather than
        // undoing an older batch in its place.
        const BatchProgress progress = progressOfStored(batch);
        if (progress.canUndo() || diskNotConnected(batch.batch, progress))
            return std::move(batch.batch);
    }
    return std::nullopt;
}

// Load, test and save share one lock, so no change made in between under that lock is overwritten.
// False means restored or already closed, with the file left unwritten.
bool closeBatch(const Organizer& organizer, const Uuid& id)
{
    return journal::withJournalLock(organizer.journalURL(), [&] {
        const std::filesystem::path file = journal::batchFile(organizer.journalURL(), id);
        journal::StoredBatch stored = journal::loadStored(file);
        if (stored.batch.isRestored || stored.closed)
            return false;
        stored.closed = true;
        journal::saveTo(file, stored);
        return true;
    });
}

} // namespace verandel
