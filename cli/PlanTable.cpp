#include "PlanTable.hpp"

#include "SameNameText.hpp"

#include "Formatting.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <QByteArray>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <unordered_map>

namespace verandel::CommandLine {

namespace {

// A name keeps at least this many columns, however narrow the line.
constexpr int narrowestName = 8;
constexpr std::string_view columnGap = "  ";

// A cell as printed: UTF-8 text and the columns it takes.
struct Cell {
    std::string text;
    int width = 0;
};

Cell cellOf(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return {std::string(bytes.constData(), std::size_t(bytes.size())), TerminalText::displayWidth(text)};
}

// The name as printed, escaped, cut to `limit` columns where it is wider.
Cell escapedName(const std::string& name, int limit)
{
    const QString shown = TerminalText::escaped(name);
    return cellOf(TerminalText::displayWidth(shown) > limit ? TerminalText::shortenedInMiddle(shown, limit) : shown);
}

// Sizes and dates as the window writes them. Most sizes of a folder differ,
// so each row's size is kept for the second pass; the few that recur (a
// folder's dash, sizes under a kilobyte, whose words come from a translation)
// are made once. A date is made once a day that occurs.
class RowTexts {
public:
    Cell size(const OrganizationItem& item)
    {
        if (item.isDirectory || (item.bytes >= 0 && item.bytes < std::int64_t(smallSizes))) {
            const std::size_t at = item.isDirectory ? smallSizes : std::size_t(item.bytes);
            if (!recurringSizes_[at])
                recurringSizes_[at] = cellOf(Wording::sizeText(item));
            return *recurringSizes_[at];
        }
        return cellOf(Wording::sizeText(item));
    }

    // The index of the item's date among those made so far.
    std::uint32_t date(const OrganizationItem& item)
    {
        const qint64 msecs = std::llround(item.modified * 1000.0);
        if (last_ < days_.size() && days_[last_].holds(msecs))
            return days_[last_].text;
        const auto found = std::upper_bound(days_.begin(), days_.end(), msecs,
                                            [](qint64 time, const Day& day) { return time < day.end; });
        if (found != days_.end() && found->holds(msecs)) {
            last_ = std::size_t(found - days_.begin());
            return found->text;
        }
        // The day as local time has it: from its first moment to the next day's.
        const QDateTime time = Formatting::dateTimeFromSeconds(item.modified);
        const QDate day = time.date();
        const qint64 start = day.startOfDay().toMSecsSinceEpoch();
        const qint64 end = day.addDays(1).startOfDay().toMSecsSinceEpoch();
        const auto text = std::uint32_t(dateTexts_.size());
        dateTexts_.push_back(cellOf(Formatting::date(time)));
        if (start <= msecs && msecs < end) {
            const auto at = days_.insert(found, Day{start, end, text});
            last_ = std::size_t(at - days_.begin());
        }
        return text;
    }

    const Cell& dateText(std::uint32_t index) const { return dateTexts_[index]; }

private:
    static constexpr std::size_t smallSizes = 1000;

    struct Day {
        qint64 start;
        qint64 end;
        std::uint32_t text;

        bool holds(qint64 msecs) const { return start <= msecs && msecs < end; }
    };

    std::vector<std::optional<Cell>> recurringSizes_ = std::vector<std::optional<Cell>>(smallSizes + 1);
    std::vector<Day> days_; // in time order, none overlapping
    std::size_t last_ = 0;
    std::vector<Cell> dateTexts_;
};

// What the first pass keeps of each row for the second.
struct Rows {
    // A name's width, or `escapes` when it is printed escaped.
    static constexpr std::uint16_t escapes = std::numeric_limits<std::uint16_t>::max();
    std::vector<std::uint16_t> nameWidths;
    std::string sizes;               // every row's size text, one after another
    std::vector<std::uint32_t> sizeEnds;
    std::vector<std::uint32_t> dates;
};

void appendPadded(std::string& line, std::string_view text, int width, int columns)
{
    line += text;
    line.append(std::size_t(std::max(0, columns - width)), ' ');
    line += columnGap;
}

void trimTrailingSpaces(std::string& line)
{
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
}

} // namespace

void planTable(const std::vector<OrganizationItem>& items, const std::set<std::string>* ticked, int width,
               const PlanTableLine& line, const std::map<std::string, bool, std::less<>>* sameContent)
{
    using Wording::PreviewColumn;
    const Cell tickTitle = cellOf(Wording::previewColumnTitle(PreviewColumn::tick));
    const Cell nameTitle = cellOf(Wording::previewColumnTitle(PreviewColumn::name));
    const Cell groupTitle = cellOf(Wording::previewColumnTitle(PreviewColumn::group));
    const Cell sizeTitle = cellOf(Wording::previewColumnTitle(PreviewColumn::size));
    const Cell dateTitle = cellOf(Wording::previewColumnTitle(PreviewColumn::modified));
    const Cell tick = cellOf(QStringLiteral("✓"));
    const Cell note = cellOf(QStringLiteral("! ") + Wording::conflictText());
    const Cell sameNote = cellOf(QStringLiteral("! ") + SameNameText::conflictNote(true));
    const Cell differentNote = cellOf(QStringLiteral("! ") + SameNameText::conflictNote(false));

    // First pass: each row's cells measured, the columns' widths found.
    RowTexts texts;
    Rows rows;
    rows.nameWidths.reserve(items.size());
    rows.sizeEnds.reserve(items.size());
    rows.dates.reserve(items.size());
    std::unordered_map<std::string, Cell> groups;
    int tickWidth = tickTitle.width;
    int nameWidth = nameTitle.width;
    int groupWidth = groupTitle.width;
    int sizeWidth = sizeTitle.width;
    int dateWidth = dateTitle.width;
    for (const OrganizationItem& item : items) {
        if (ticked && ticked->contains(item.name))
            tickWidth = std::max(tickWidth, tick.width);
        const std::optional<int> plain = TerminalText::plainWidth(item.name);
        const int shownWidth = plain ? *plain : escapedName(item.name, std::numeric_limits<int>::max()).width;
        rows.nameWidths.push_back(plain && *plain < Rows::escapes ? std::uint16_t(*plain) : Rows::escapes);
        nameWidth = std::max(nameWidth, shownWidth);
        auto group = groups.find(item.group);
        if (group == groups.end())
            group = groups.emplace(item.group, cellOf(TerminalText::escaped(item.group))).first;
        groupWidth = std::max(groupWidth, group->second.width);
        const Cell size = texts.size(item);
        sizeWidth = std::max(sizeWidth, size.width);
        rows.sizes += size.text;
        rows.sizeEnds.push_back(std::uint32_t(rows.sizes.size()));
        rows.dates.push_back(texts.date(item));
        dateWidth = std::max(dateWidth, texts.dateText(rows.dates.back()).width);
    }

    // Too wide for the line: names are cut to what is left for them, and the
    // name column is as wide as the widest name after that.
    const int fitted = ticked ? 5 : 4;
    const int total = int(columnGap.size()) * (fitted - 1) + (ticked ? tickWidth : 0) + nameWidth + groupWidth
        + sizeWidth + dateWidth;
    const int limit = total > width ? std::max(narrowestName, nameWidth - (total - width)) : nameWidth;
    const Cell shownNameTitle = nameTitle.width > limit ? cellOf(TerminalText::shortenedInMiddle(
                                                              Wording::previewColumnTitle(PreviewColumn::name), limit))
                                                        : nameTitle;
    if (limit < nameWidth) {
        nameWidth = shownNameTitle.width;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int known = rows.nameWidths[i];
            nameWidth = std::max(nameWidth, known != Rows::escapes && known <= limit
                                                ? known
                                                : escapedName(items[i].name, limit).width);
        }
    }

    // Second pass: the lines, the last cell of each unpadded.
    std::string text;
    if (ticked)
        appendPadded(text, tickTitle.text, tickTitle.width, tickWidth);
    appendPadded(text, shownNameTitle.text, shownNameTitle.width, nameWidth);
    appendPadded(text, groupTitle.text, groupTitle.width, groupWidth);
    appendPadded(text, sizeTitle.text, sizeTitle.width, sizeWidth);
    text += dateTitle.text;
    trimTrailingSpaces(text);
    line(text, Output::Tone::heading);

    std::uint32_t sizeStart = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const OrganizationItem& item = items[i];
        text.clear();
        if (ticked) {
            const bool isTicked = ticked->contains(item.name);
            appendPadded(text, isTicked ? tick.text : std::string_view(), isTicked ? tick.width : 0, tickWidth);
        }
        const int known = rows.nameWidths[i];
        if (known != Rows::escapes && known <= limit) {
            appendPadded(text, item.name, known, nameWidth);
        } else {
            const Cell name = escapedName(item.name, limit);
            appendPadded(text, name.text, name.width, nameWidth);
        }
        const Cell& group = groups.find(item.group)->second;
        appendPadded(text, group.text, group.width, groupWidth);
        const std::string_view size(rows.sizes.data() + sizeStart, rows.sizeEnds[i] - sizeStart);
        sizeStart = rows.sizeEnds[i];
        appendPadded(text, size, TerminalText::plainWidth(size).value_or(sizeWidth), sizeWidth);
        const Cell& date = texts.dateText(rows.dates[i]);
        // A conflict the person chose to move all the same is no conflict of
        // the plan any more, yet its note still says what it was compared with.
        const bool compared = sameContent != nullptr && sameContent->contains(item.name);
        if (item.conflict || compared) {
            appendPadded(text, date.text, date.width, dateWidth);
            const Cell* shown = &note;
            if (compared)
                shown = sameContent->find(item.name)->second ? &sameNote : &differentNote;
            text += shown->text;
        } else {
            text += date.text;
        }
        trimTrailingSpaces(text);
        line(text, item.conflict || compared ? Output::Tone::warning : Output::Tone::plain);
    }
}

} // namespace verandel::CommandLine
