/*
 * Pins the exact text shown for amounts and durations through tables of input and expected output,
 * mostly at the points where rounding or the unit changes.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "core/format/FormatHelper.h"
#include "core/format/NumberFormatter.h"

namespace vallowyn {
namespace {

TEST(NumberFormatter, CutsAmountsToTwoDecimalsAndAUnit) {
    // Below 1000 an amount is rounded to a whole number, halves to even, so 999.5 becomes 1000 and
    // then "1K". Above that, decimals are cut: 12345 gives 12.345 and "12.34K". After T come
    // letter pairs, one per factor of 1000 from 1e15, so 1e90 is the 26th, "az". Infinity shows as
    // the largest double.
    const std::pair<double, const char*> cases[] = {
        {-5, "0"},
        {0.99, "0"},
        {NAN, "0"},
        {1.5, "2"},
        {2.5, "2"},
        {100, "100"},
        {999.4, "999"},
        {999.5, "1K"},
        {1050, "1.05K"},
        {2300, "2.3K"},
        {12345, "12.34K"},
        {999999, "999.99K"},
        {1e6, "1M"},
        {4.35e9, "4.35B"},
        {2.5e12, "2.5T"},
        {1e15 - 1, "999.99T"},
        {1.234e15, "1.23aa"},
        {1e90, "1az"},
        {1e93, "1ba"},
        {INFINITY, "179.76dt"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(NumberFormatter::FormatNumberString(amount), text) << amount;
}

TEST(FormatHelper, KeepsAUnitUpToSixtyOfIt) {
    // A unit is kept up to and including 60 of it. Here halves go up: 150 seconds are 2.5 minutes
    // and show as "3m".
    const std::pair<float, const char*> cases[] = {{-5, "-5s"}, {0, "0s"},     {60, "60s"},  {60.5f, "1m"},
                                                   {150, "3m"}, {3600, "60m"}, {3601, "1h"}, {360000, "100h"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatHelper::FormatRemainingTimeString(seconds), text);
}

TEST(FormatHelper, WritesAClockWithoutDaysOrSign) {
    // 90061 seconds are one day, 01:01:01, and the day is dropped. 1.9 is cut to 1, yet 1.9999 is
    // close enough to count as 2.
    const std::pair<float, const char*> cases[] = {
        {86400, "00:00:00"}, {90061, "01:01:01"}, {-61, "00:01:01"}, {1.9f, "00:00:01"}, {1.9999f, "00:00:02"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatHelper::FormatExactRemainingTimeString(seconds), text);
}

} // namespace
} // namespace vallowyn
