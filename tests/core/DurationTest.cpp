/*
 * Checks that parseDuration and durationText agree on one notation, a whole number directly
 * followed by a unit letter, by reading a table of accepted and refused texts and then writing
 * spans out and reading five of them back.
 */
#include <verandel/Duration.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <optional>

using namespace verandel;
using namespace std::chrono_literals;

namespace {

struct DurationCase {
    const char* text;
    std::optional<std::chrono::seconds> span;
};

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

TEST(DurationTest, WritesTheLargestExactUnitAndReadsItBack)
{
    EXPECT_EQ(durationText(48h), "2d");
    // 36 hours is one and a half days, so the largest unit that divides it is the hour.
    EXPECT_EQ(durationText(36h), "36h");
    EXPECT_EQ(durationText(14 * 24h), "2w");
    EXPECT_EQ(durationText(90min), "90m");
    // The table refuses "1s", so seconds can be written but do not read back; the loop below
    // leaves them out.
    EXPECT_EQ(durationText(45s), "45s");
    for (const std::chrono::seconds span : std::initializer_list<std::chrono::seconds>{30min, 12h, 48h, 36h, 168h})
        EXPECT_EQ(parseDuration(durationText(span)), span);
}
