// The plan's table as printed a row at a time, against the general column
// layout it replaces for long listings: the same lines, byte for byte, for
// names that need escaping, wide characters, narrow lines and ticks.

#include "PlanTable.hpp"
#include "TerminalText.hpp"
#include "Wording.hpp"

#include <QTest>

#include <ctime>

using namespace verandel;
using namespace verandel::CommandLine;

namespace {

// A conflicted file has to spell out isDirectory as false first, since conflict is the last
// default argument. Times are seconds since the epoch with fractions allowed, and fields not set
// here keep their defaults.
OrganizationItem item(const std::string& name, const std::string& group, int64_t bytes, double modified,
                      bool isDirectory = false, bool conflict = false)
{
    OrganizationItem made;
    made.name = name;
    made.group = group;
    made.bytes = bytes;
    made.modified = modified;
    made.isDirectory = isDirectory;
    made.conflict = conflict;
    return made;
}

// The table as the general layout makes it from a row of cells an item.
QStringList laidOutByColumns(const std::vector<OrganizationItem>& items, const std::set<std::string>* ticked, int width)
{
    using Wording::PreviewColumn;
    QStringList heading;
    // A null pointer means no tick column at all; an empty set would still give the column, with
    // no row ticked.
    if (ticked)
        heading << Wording::previewColumnTitle(PreviewColumn::tick);
    for (const auto column : {PreviewColumn::name, PreviewColumn::group, PreviewColumn::size, PreviewColumn::modified})
        heading << Wording::previewColumnTitle(column);
    std::vector<QStringList> rows{heading};
    for (const auto& entry : items) {
        QStringList row{TerminalText::escaped(entry.name), TerminalText::escaped(entry.group), Wording::sizeText(entry),
                        Wording::modifiedText(entry)};
        // The lookup uses the raw name, not the escaped text in the row, so a name with a newline
        // in it still finds its tick.
        if (ticked)
            row.prepend(ticked->contains(entry.name) ? QStringLiteral("✓") : QString());
        // This cell has no heading above it: without ticks, a conflicted row has five cells under
        // a heading row of four.
        if (entry.conflict)
            row << QStringLiteral("! ") + Wording::conflictText();
        rows.push_back(row);
    }
    // The last argument is the index of the name cell, which the tick column moves from 0 to 1.
    return TerminalText::columns(std::move(rows), width, ticked ? 1 : 0);
}

// Both lists grow together, one tone a line, with the heading at index 0 and item i at index i +
// 1.
struct Printed {
    QStringList lines;
    std::vector<Output::Tone> tones;
};

Printed printedByPlanTable(const std::vector<OrganizationItem>& items, const std::set<std::string>* ticked, int width)
{
    Printed printed;
    // The text is copied within the callback, by its explicit size, because a string_view need not
    // end in a null and may not outlive the call.
    planTable(items, ticked, width, [&](std::string_view line, Output::Tone tone) {
        printed.lines << QString::fromUtf8(line.data(), qsizetype(line.size()));
        printed.tones.push_back(tone);
    });
    return printed;
}

} // namespace

class PlanTableTest : public QObject {
    Q_OBJECT

private slots:
    void sameLinesAsTheColumnLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("withTicks");
        QTest::newRow("wide line") << 200 << false;
        QTest::newRow("80 columns") << 80 << false;
        QTest::newRow("80 columns, ticked") << 80 << true;
        QTest::newRow("narrow: names cut") << 50 << false;
        QTest::newRow("narrow, ticked") << 50 << true;
        QTest::newRow("narrower than the other columns") << 20 << true;
    }

    void sameLinesAsTheColumnLayout()
    {
        QFETCH(int, width);
        QFETCH(bool, withTicks);
        const double now = double(std::time(nullptr));
        const double day = 24 * 60 * 60;
        // The values sit near edges: 999 and 1000 bytes, a size beyond 32 bits, an empty file
        // beside a folder of 0 bytes, and times one second either side of exactly three days ago.
        const std::vector<OrganizationItem> items{
            item("notes.txt", "文档", 0, now),
            item("report final version with a long name of many words.pdf", "文档", 999, now - day),
            item("照片 二〇二六年 春节 全家福 高清原图.png", "图片", 1000, now - 40 * day),
            item("two\nlines.txt", "文档", 1234567, now - 400 * day, false, true),
            item("\x1b[2J\x1b]0;pwned\x07.txt", "其他", 12, now - 0.5),
            item("\u202Etxt.exe", "安装包", 5'000'000'000, now - 3 * day),
            item("back\\slash and \xc2\x9b.txt", "文档", 1, now - 3 * day + 1),
            item("e\u0301te\u0301 combining.txt", "文档", 2048, now - 3 * day - 1, false, true),
            item("Projects", "文件夹", 0, now - 3 * day, true),
            item("日本語のファイル名がとても長い場合の例です.docx", "文档", 77, now - 10000 * day),
            item("😀 emoji 🎉.txt", "文档", 5, now - 7 * day),
        };
        // Of the two conflicted items, one is ticked and one is not, so the mark and the tick are
        // seen both together and apart.
        const std::set<std::string> ticked{"notes.txt", "two\nlines.txt", "Projects", "😀 emoji 🎉.txt"};
        const std::set<std::string>* ticks = withTicks ? &ticked : nullptr;

        const QStringList expected = laidOutByColumns(items, ticks, width);
        const Printed printed = printedByPlanTable(items, ticks, width);
        // The lines are compared first because QCOMPARE leaves the function on a mismatch; the
        // tones below are indexed unchecked and rely on there being a line for each item.
        QCOMPARE(printed.lines, expected);
        QCOMPARE(printed.tones.front(), Output::Tone::heading);
        for (std::size_t i = 0; i < items.size(); ++i)
            QCOMPARE(printed.tones[i + 1], items[i].conflict ? Output::Tone::warning : Output::Tone::plain);
    }

    // Many rows over many days: the dates made once a day are the dates.
    void manyRowsOverManyDays()
    {
        std::vector<OrganizationItem> items;
        const double start = double(std::time(nullptr)) - 800 * 24 * 60 * 60;
        // 7919 and 3000 share no factor, so the remainders take each value from 0 to 2999 once, in
        // scattered order: i = 1 gives 1919, about 444 days after start, and i = 2 gives 838,
        // about 194 days. Steps of 20000 seconds put four or five items in each 24 hours, so dates
        // recur without being neighbours. The 0.999 would show a time rounded up instead of cut to
        // its second.
        for (int i = 0; i < 3000; ++i)
            items.push_back(item("entry " + std::to_string(i) + ".txt", i % 2 ? "文档" : "图片", i * 997,
                                 start + (i * 7919 % 3000) * 20000.0 + 0.999, false, i % 37 == 0));
        QCOMPARE(printedByPlanTable(items, nullptr, 80).lines, laidOutByColumns(items, nullptr, 80));
    }

    // The width worked out from a name's bytes is the width of what is printed.
    void plainWidthAgreesWithTheEscapedText_data()
    {
        // The column holds bytes, not QString, because the last rows are not valid UTF-8 and would
        // be altered by decoding.
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("ascii") << QByteArray("notes.txt");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("wide") << QByteArray("照片.png");
        QTest::newRow("fullwidth") << QByteArray("ＡＢＣ");
        QTest::newRow("combining") << QByteArray("e\xcc\x81t\xc3\xa9");
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80");
        QTest::newRow("newline") << QByteArray("a\nb");
        QTest::newRow("escape") << QByteArray("\x1b[2J");
        QTest::newRow("delete") << QByteArray("a\x7f");
        QTest::newRow("backslash") << QByteArray("a\\b");
        QTest::newRow("c1 control") << QByteArray("a\xc2\x9b");
        QTest::newRow("no-break space") << QByteArray("a\xc2\xa0z");
        QTest::newRow("bidi override") << QByteArray("\xe2\x80\xaetxt");
        QTest::newRow("zero width joiner") << QByteArray("a\xe2\x80\x8d");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf");
        QTest::newRow("soft hyphen") << QByteArray("a\xc2\xad");
        QTest::newRow("not utf-8") << QByteArray("a\xff");
        // The first two bytes of a three-byte character.
        QTest::newRow("cut short") << QByteArray("a\xe6\x96");
        // A slash encoded in two bytes where one is enough, which UTF-8 forbids.
        QTest::newRow("overlong") << QByteArray("\xc0\xaf");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
    }

    void plainWidthAgreesWithTheEscapedText()
    {
        QFETCH(QByteArray, utf8);
        const std::string bytes(utf8.constData(), std::size_t(utf8.size()));
        const QString shown = TerminalText::escaped(bytes);
        const std::optional<int> width = TerminalText::plainWidth(bytes);
        // Equal bytes mean that escaping changed nothing, so a width is required. For "a\xff" they
        // cannot be equal, as toUtf8 writes only valid UTF-8, and plainWidth must then give no
        // width rather than a wrong one.
        if (shown.toUtf8() == utf8) {
            QVERIFY(width.has_value());
            QCOMPARE(*width, TerminalText::displayWidth(shown));
        } else {
            QVERIFY(!width.has_value());
        }
    }
};

QTEST_GUILESS_MAIN(PlanTableTest)
#include "PlanTableTest.moc"
