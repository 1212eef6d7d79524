/*
 * Measures, shortens and aligns text by terminal columns instead of characters. characterWidth()
 * is the common base: displayWidth() sums it over a QString and plainWidth() over the non-ASCII
 * part of UTF-8 bytes. Padding, shortening and both columns() functions rely on displayWidth(), so
 * they agree on what fits. The columns() that takes a width shortens one column, then leaves the
 * layout to the other.
 */
#include "TerminalText.hpp"

#include "VisibleText.hpp"

#include <verandel/platform/Text.hpp>

#include <QChar>

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <utility>

namespace verandel::TerminalText {

namespace {

using VisibleText::isFormatControl;

bool isWide(char32_t c)
{
    // Both ends of a range are included, and the search is linear, so the order is free. The size
    // must match the list: one range too many does not compile, and an unused slot would be {0,
    // 0}, which makes U+0000 wide.
    static constexpr std::array<std::pair<char32_t, char32_t>, 18> ranges{{
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE10, 0xFE19},
        {0xFE30, 0xFE6F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
        {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD}, {0x1B000, 0x1B2FF},
    }};
    return std::any_of(ranges.begin(), ranges.end(), [c](const auto& r) { return c >= r.first && c <= r.second; });
}

// The columns one printable character takes.
int characterWidth(char32_t c)
{
    // The category is asked before the width because some marks lie inside the wide ranges: U+3099
    // is a combining mark within 0x3041 to 0x33FF and must count as 0, not 2.
    const auto category = QChar::category(c);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
        return 0;
    return isWide(c) ? 2 : 1;
}

} // namespace

std::optional<int> plainWidth(std::string_view utf8)
{
    int width = 0;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80) {
            // The backslash is refused along with the control characters because escaped() doubles
            // it, which would make the width wrong.
            if (byte < 0x20 || byte == 0x7F || byte == '\\')
                return std::nullopt;
            ++width;
            ++at;
            continue;
        }
        // The position is handed over to be moved past the character; nothing else in this branch
        // advances it.
        const std::optional<char32_t> c = platform::nextCharacter(utf8, at);
        if (!c || *c < 0xA0 || isFormatControl(*c))
            return std::nullopt;
        width += characterWidth(*c);
    }
    return width;
}

QString escaped(const QString& text)
{
    return VisibleText::escaped(text);
}

QString escaped(const std::string& text)
{
    return escaped(QString::fromStdString(text));
}

int displayWidth(const QString& text)
{
    int width = 0;
    // Going by code points counts a character outside the basic plane once, not once for each
    // surrogate.
    for (const char32_t c : text.toUcs4()) {
        if (!isFormatControl(c))
            width += characterWidth(c);
    }
    return width;
}

QString padded(const QString& text, int width)
{
    return text + QString(std::max(0, width - displayWidth(text)), QLatin1Char(' '));
}

QString shortenedInMiddle(const QString& text, int width)
{
    if (displayWidth(text) <= width)
        return text;
    const QList<uint> characters = text.toUcs4();
    // Half of what is left for the start, the rest for the end.
    const int room = std::max(0, width - 1);
    int startWidth = 0;
    qsizetype start = 0;
    while (start < characters.size()) {
        const int next = displayWidth(QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[start]), 1));
        if (startWidth + next > (room + 1) / 2)
            break;
        startWidth += next;
        ++start;
    }
    int endWidth = 0;
    qsizetype end = characters.size();
    while (end > start) {
        const int next = displayWidth(QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[end - 1]), 1));
        // The end is measured against what the start really used, so a column that a wide
        // character could not fill there is still available here.
        if (startWidth + endWidth + next > room)
            break;
        endWidth += next;
        --end;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), start) + QStringLiteral("…")
        + QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData() + end), characters.size() - end);
}

int lineWidth()
{
    winsize size{};
    // A terminal that reports zero columns is treated as unknown, and the next source is tried.
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS")) {
        // atoi gives 0 for text that is no number, so such a value falls through to 80.
        const int value = std::atoi(columns);
        if (value > 0)
            return value;
    }
    return 80;
}

QStringList columns(std::vector<QStringList> rows, int width, int shrinking)
{
    // A name keeps at least this many columns, however narrow the terminal.
    constexpr int narrowest = 8;
    if (rows.empty())
        return {};
    std::vector<int> widths;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            // Rows may differ in length. The index grows by one at a time, so a single new entry
            // is always enough.
            if (static_cast<std::size_t>(i) >= widths.size())
                widths.push_back(0);
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], displayWidth(row[i]));
        }
    }
    // The columns the first row (the heading) has are fitted; a note after
    // them on some rows may run on.
    const std::size_t fitted = std::min(widths.size(), std::size_t(rows.front().size()));
    if (static_cast<std::size_t>(shrinking) >= fitted)
        return columns(rows);
    // Two spaces stand between neighbouring columns. Widths 30, 10 and 8 make 4 + 48 = 52; for a
    // width of 40 the excess is 12, and the first column is limited to 18.
    int total = 2 * (int(fitted) - 1);
    for (std::size_t i = 0; i < fitted; ++i)
        total += widths[i];
    const int excess = total - width;
    if (excess <= 0)
        return columns(rows);
    // When the floor applies, the lines stay wider than asked.
    const int limit = std::max(narrowest, widths[std::size_t(shrinking)] - excess);
    for (QStringList& row : rows) {
        if (shrinking < row.size())
            row[shrinking] = shortenedInMiddle(row[shrinking], limit);
    }
    // The other function measures again, so the padding follows the shortened cells.
    return columns(rows);
}

QStringList columns(const std::vector<QStringList>& rows)
{
    std::vector<int> widths;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (static_cast<std::size_t>(i) >= widths.size())
                widths.push_back(0);
            widths[static_cast<std::size_t>(i)] = std::max(widths[static_cast<std::size_t>(i)], displayWidth(row[i]));
        }
    }
    QStringList lines;
    // Each row gives exactly one line, in order; callers split off the heading and match entries
    // by index on the strength of this.
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += QStringLiteral("  ");
            line += i + 1 < row.size() ? padded(row[i], widths[static_cast<std::size_t>(i)]) : row[i];
        }
        // A short last row of cells leaves no trailing spaces either.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
    return lines;
}

} // namespace verandel::TerminalText
