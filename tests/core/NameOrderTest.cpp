#include <verandel/platform/NameOrder.hpp>

#include <gtest/gtest.h>

using namespace verandel::platform;

TEST(NameOrderTest, DigitRunsByValueCaseIgnored)
{
    const std::vector<std::string_view> names = {"notes.md", "file 10.txt", "File 2.txt"};
    std::vector<std::string_view> sorted;
    for (std::size_t index : nameOrder(names))
        sorted.push_back(names[index]);
    EXPECT_EQ(sorted, (std::vector<std::string_view>{"File 2.txt", "file 10.txt", "notes.md"}));
}

TEST(NameOrderTest, CaseAndWidthAreIgnoredAndTheSortIsStable)
{
    EXPECT_EQ(compareNames("Report.txt", "report.TXT"), 0);
    EXPECT_EQ(compareNames("ＡＢＣ", "abc"), 0); // full-width letters
    EXPECT_LT(compareNames("a 9", "a 10"), 0);
    EXPECT_GT(compareNames("b", "A"), 0);

    const std::vector<std::string_view> names = {"B", "a", "A", "b"};
    std::vector<std::size_t> order = nameOrder(names);
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 2, 0, 3}));
}
