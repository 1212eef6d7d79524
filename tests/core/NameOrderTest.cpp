#include <verandel/platform/NameOrder.hpp>

#include <gtest/gtest.h>

using namespace verandel::platform;

namespace {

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
    EXPECT_EQ(order, (std::vector<std::size_t>{1, 2, 0, 3}));
}
