/*
 * Checks nameOrder, which returns indices into the names it is given, not the names themselves.
 * Short cases with written-out results pin digit runs, case, width and stability. One long list is
 * then compared, locale by locale, with an order built here from QCollator sort keys. That
 * comparison changes the default QLocale, which is shared by the whole process, so it ends by
 * setting it to the C locale for whatever runs next.
 */
#include <verandel/platform/NameOrder.hpp>

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace verandel::platform;

namespace {

// Applies the index order to the names. Only the views are copied, so the text behind them must
// outlive the result, as string literals do.
std::vector<std::string_view> sorted(const std::vector<std::string_view>& names)
{
    std::vector<std::string_view> result;
    for (std::size_t index : nameOrder(names))
        result.push_back(names[index]);
    return result;
}

// Two names the order holds equal keep their places, whichever comes first.
bool sortAsEqual(std::string_view a, std::string_view b)
{
    // One direction alone proves nothing: if a sorted before b, {a, b} would also come back
    // unchanged, but {b, a} would not.
    return sorted({a, b}) == std::vector<std::string_view>{a, b} && sorted({b, a}) == std::vector<std::string_view>{b, a};
}

} // namespace

TEST(NameOrderTest, DigitRunsByValueCaseIgnored)
{
    const std::vector<std::string_view> names = {"notes.md", "file 10.txt", "File 2.txt"};
    EXPECT_EQ(sorted(names), (std::vector<std::string_view>{"File 2.txt", "file 10.txt", "notes.md"}));
}

TEST(NameOrderTest, CaseAndWidthAreIgnoredAndTheSortIsStable)
{
    EXPECT_TRUE(sortAsEqual("Report.txt", "report.TXT"));
    EXPECT_TRUE(sortAsEqual("ＡＢＣ", "abc")); // full-width letters
    EXPECT_EQ(sorted({"a 10", "a 9"}), (std::vector<std::string_view>{"a 9", "a 10"}));
    EXPECT_EQ(sorted({"b", "A"}), (std::vector<std::string_view>{"A", "b"}));

    const std::vector<std::string_view> names = {"B", "a", "A", "b"};
    std::vector<std::size_t> order = nameOrder(names);
    // Ties go by input position: a (1) and A (2) precede B (0) and b (3). Breaking ties by case or
    // by bytes would give another permutation.
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 2, 0, 3}));
}

// The order is Qt's own collation of the user's locale, numeric and without
// regard to case, made from ICU's keys directly: the same order, name for
// name, in every locale.
TEST(NameOrderTest, SameOrderAsQtsCollatorInEveryLocale)
{
    const std::vector<std::string_view> names = {
        "file 10.txt", "File 2.txt", "file 2.TXT", "file 02.txt", "file-2.txt", "file_2.txt", "file2.txt",
        "Ärger.pdf", "arger.pdf", "Zebra.png", "zebra.png", "ångström", "Øre", "ÿ", "résumé.docx", "resume.docx",
        "照片.png", "报告 3.pdf", "报告 12.pdf", "日本語.txt", "ｆｕｌｌ.txt", "full.txt", "😀.txt", "(1) copy",
        "[draft]", "#tag", ".hidden", "~temp", "123", "45", "", "a\xff b", "naïve", "naive", "Straße", "strasse",
    };
    for (const char* name : {"C", "en_US", "zh_CN", "de_DE", "sv_SE", "ja_JP", "tr_TR"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // A default-constructed QLocale is the one just set. For C the expected order is that of
        // US English, so nameOrder must give that order there too.
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator collator(locale);
        // The options must be set before the keys are made, since a key keeps the settings it was
        // made under.
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setIgnorePunctuation(false);
        std::vector<QCollatorSortKey> keys;
        for (const std::string_view text : names)
            keys.push_back(collator.sortKey(QString::fromUtf8(text.data(), qsizetype(text.size()))));
        std::vector<std::size_t> expected(names.size());
        std::iota(expected.begin(), expected.end(), std::size_t{0});
        // Names with equal keys, such as "File 2.txt" and "file 2.TXT", keep their places in the
        // list, so there is exactly one expected permutation to compare with.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
        EXPECT_EQ(nameOrder(names), expected);
    }
    QLocale::setDefault(QLocale::c());
}
