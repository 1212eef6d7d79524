#include "Journal.hpp"

#include <verandel/FindEntries.hpp>
#include <verandel/platform/PlatformError.hpp>

#include <fnmatch.h>

#include <algorithm>

namespace verandel {
namespace {

// Keeps, of the items handed over, those whose names match.
class MatchKeeper final : public journal::ItemSink {
public:
    explicit MatchKeeper(const NamePatterns& patterns) : patterns_(patterns) {}

    void item(const OrganizationItem& item) override
    {
        if (patterns_.matches(item.name))
            matches_.push_back(item);
    }

    void restart() override { matches_.clear(); }

    std::vector<OrganizationItem> take() { return std::move(matches_); }

private:
    const NamePatterns& patterns_;
    std::vector<OrganizationItem> matches_;
};

std::filesystem::path pathOf(const MoveBatch& batch, const ItemWhereabouts& place)
{
    switch (place.place) {
    case ItemPlace::backInPlace: return batch.root / place.item.name;
    case ItemPlace::inCategoryFolder:
        return batch.root / std::string(Organizer::outputName) / place.item.group / place.item.name;
    case ItemPlace::missing: break;
    }
    return {};
}

} // namespace

bool NamePatterns::matches(std::string_view name) const
{
    const std::string text(name);
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        return pattern == text || ::fnmatch(pattern.c_str(), text.c_str(), FNM_CASEFOLD) == 0;
    });
}

FoundEntries findEntries(const Organizer& organizer, const NamePatterns& patterns)
{
    const std::filesystem::path& journalFolder = organizer.journalURL();
    const std::vector<std::string> names
        = journal::withJournalLock(journalFolder, [&] { return journal::batchFileNames(journalFolder); });
    FoundEntries found;
    // Each batch with its matches only.
    std::vector<MoveBatch> batches;
    MatchKeeper keeper(patterns);
    for (const std::string& name : names) {
        const std::filesystem::path file = journalFolder / name;
        const auto unreadable = [&](const std::exception& error) {
            found.unreadable.push_back({file, error.what(), problemOf(error)});
        };
        std::optional<std::string> text;
        journal::withJournalLock(journalFolder, [&] {
            try {
                text = journal::readBatchText(journalFolder, name);
            } catch (const std::exception& error) {
                unreadable(error);
            }
        });
        if (!text)
            continue;
        keeper.restart();
        journal::StreamedBatch streamed;
        try {
            streamed = journal::decodeStreamed(*text, file, keeper);
        } catch (const std::exception& error) {
            unreadable(error);
            continue;
        }
        text.reset();
        std::vector<OrganizationItem> matches = keeper.take();
        if (matches.empty())
            continue;
        batches.push_back(std::move(streamed.stored.batch));
        batches.back().items = std::move(matches);
    }
    std::stable_sort(batches.begin(), batches.end(),
                     [](const MoveBatch& a, const MoveBatch& b) { return a.createdAt > b.createdAt; });
    for (const MoveBatch& batch : batches) {
        std::vector<ItemWhereabouts> places;
        if (batch.isRestored || batch.moved == 0) {
            // The journal's word, as the history takes it.
            for (const OrganizationItem& item : batch.items)
                places.push_back({item, ItemPlace::backInPlace});
        } else {
            places = organizer.whereabouts(batch);
        }
        for (ItemWhereabouts& place : places) {
            std::filesystem::path path = pathOf(batch, place);
            found.matches.push_back({batch.id, batch.createdAt, batch.root, std::move(place), std::move(path)});
        }
    }
    std::sort(found.unreadable.begin(), found.unreadable.end(),
              [](const UnreadableJournalFile& a, const UnreadableJournalFile& b) { return a.file < b.file; });
    return found;
}

} // namespace verandel
