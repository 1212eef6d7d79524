/*
 * Checks that a span of time written as a whole number and one unit is read, refused or written
 * back exactly. One table serves both readers, which may differ only on "1s": the plain reader
 * refuses seconds, the other takes them.
 */
#include <verandel/Duration.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string_view>

using namespace verandel;
using namespace std::chrono_literals;

namespace {

struct DurationCase {
    const char* text;
    std::optional<std::chrono::seconds> span;
};

// An empty span means the text must be refused. The last two rows overflow in different places:
// the first number is too large for 64 bits, the second fits until it is multiplied by the 604800
// seconds of a week.
const DurationCase durationCases[] = {
    {"30m", 30min}, {"12h", 12h}, {"2d", 48h}, {"1w", 168h}, {"36h", 36h},
    // What a person may mistype is refused, not read as something else.
    {"", std::nullopt}, {"d", std::nullopt}, {"2", std::nullopt}, {"0d", std::nullopt}, {"-1d", std::nullopt},
    {"+1d", std::nullopt}, {" 1d", std::nullopt}, {"1 d", std::nullopt}, {"1.5d", std::nullopt}, {"2D", std::nullopt},
    {"2days", std::nullopt}, {"1s", std::nullopt}, {"99999999999999999999d", std::nullopt},
    {"9999999999999999w", std::nullopt},
};

} // namespace

TEST(DurationTest, ReadsAWholeNumberAndOneUnit)
{
    for (const DurationCase& c : durationCases)
        EXPECT_EQ(parseDuration(c.text), c.span) << '"' << c.text << '"';
}

// With seconds taken too, every other span reads as before.
TEST(DurationTest, ReadsSecondsWhereAskedTo)
{
    for (const DurationCase& c : durationCases) {
        if (std::string_view(c.text) != "1s") {
            EXPECT_EQ(parseDurationWithSeconds(c.text), c.span) << '"' << c.text << '"';
        }
    }
    // The largest signed 64-bit count is still read; one more is refused instead of wrapping
    // round.
    const DurationCase withSeconds[] = {{"1s", 1s}, {"90s", 90s}, {"0s", std::nullopt}, {"-1s", std::nullopt},
                                        {"1.5s", std::nullopt}, {"1S", std::nullopt}, {"s", std::nullopt},
                                        {"9223372036854775807s", std::chrono::seconds(9223372036854775807)},
                                        {"9223372036854775808s", std::nullopt}};
    for (const DurationCase& c : withSeconds)
        EXPECT_EQ(parseDurationWithSeconds(c.text), c.span) << '"' << c.text << '"';
    EXPECT_EQ(parseDurationWithSeconds(durationText(45s)), 45s);
}

TEST(DurationTest, WritesTheLargestExactUnitAndReadsItBack)
{
    // A unit is used only if it divides the span: 48h is 2d, but 36h is a day and a half and stays
    // in hours.
    EXPECT_EQ(durationText(48h), "2d");
    EXPECT_EQ(durationText(36h), "36h");
    EXPECT_EQ(durationText(14 * 24h), "2w");
    EXPECT_EQ(durationText(90min), "90m");
    EXPECT_EQ(durationText(45s), "45s");
    // 45s is left out, since parseDuration refuses seconds.
    for (const std::chrono::seconds span : std::initializer_list<std::chrono::seconds>{30min, 12h, 48h, 36h, 168h})
        EXPECT_EQ(parseDuration(durationText(span)), span);
}
