/*
 * Checks float-to-integer conversions, seeded random numbers and generated ids against exact
 * expected results. The tests share no state, as each one that needs a generator makes its own.
 * The range and shuffle tests draw so often that a missed outcome is next to impossible.
 */
#include <cmath>
#include <limits>
#include <set>

#include <gmock/gmock.h>

#include "base/math/Ids.h"
#include "base/math/Random.h"
#include "base/math/Rounding.h"

namespace vallowyn {
namespace {

using IntLimits = std::numeric_limits<int>;

TEST(Rounding, CastsSaturate) {
    EXPECT_EQ(ToInt(-2.9), -2);
    EXPECT_EQ(ToInt(NAN), 0);
    EXPECT_EQ(CeilToInt(INFINITY), IntLimits::max());
    EXPECT_EQ(FloorToInt(-1e300), IntLimits::min());
    // 2^63 is one more than the largest 64-bit integer, so a plain cast of it would be undefined.
    EXPECT_EQ(ToInt64(0x1p63), std::numeric_limits<std::int64_t>::max());
}

TEST(Rounding, TakesHalvesEachItsOwnWay) {
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(-3.5), -4);
    // A double holds 0.125 exactly, so this is a true half: to even it gives 0.12, and away from
    // zero its negative gives -0.13.
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfAway(-0.125, 2), -0.13);
    // Multiplying 1e308 by 100 overflows to infinity, which must not reach the result.
    EXPECT_EQ(RoundHalfAway(1e308, 2), 1e308);
}

TEST(Rounding, ScalesWithoutNoise) {
    // Widened to double, 0.8f is slightly above 0.8, so the raw product lies just over 20.
    EXPECT_EQ(ScaleBy(25, 0.8f), 20);
    EXPECT_EQ(ScaleBy(10, 1.1f), 11);
    EXPECT_EQ(ScaleBy(100, 1.1f), 110); // in doubles this product is 110.00000000000001
    EXPECT_EQ(ScaleBy(INFINITY, 2), INFINITY);
}

TEST(Random, GivesTheSameNumbersForASeedEverywhere) {
    Random random(5);
    random.Seed(0);
    EXPECT_EQ(random.NextBits(), 0xE220A8397B1DCDAF);
}

TEST(Random, ReachesBothEndsOfARangeAndNothingBeyond) {
    Random random;
    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.insert(random.Between(-1, 2));
        ASSERT_THAT(random.Between(2.0f, 3.0f), testing::FloatNear(2.5f, 0.5f));
    }
    EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1, 2));
    EXPECT_EQ(random.Between(3, 1), 3);
    // The width of this range does not fit an int. Two equal draws have a chance of one in 2^32.
    EXPECT_NE(random.Between(IntLimits::min(), IntLimits::max()), random.Between(IntLimits::min(), IntLimits::max()));
    EXPECT_THROW(random.Pick(std::vector<int>()), std::out_of_range);
}

TEST(Random, ShufflesIntoEveryOrder) {
    Random random;
    std::set<std::string> orders;
    for (int i = 0; i < 100; ++i) {
        std::string letters = "abc";
        random.Shuffle(letters);
        orders.insert(letters);
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST(Ids, AreDistinctUuids) {
    Random random;
    std::set<std::string> ids;
    for (int i = 0; i < 50; ++i) ids.insert(NewGuid(random));
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_THAT(ids, testing::Each(
                         testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
}

} // namespace
} // namespace vallowyn
