/*
 * Checks label formatting, rounding and shuffling against exact tables and seeded random
 * generators, so a failing shuffle can be repeated.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Numbers.h"

using namespace nadi;

TEST(Numbers, ShortestDecimalForLabels) {
    // Labels carry seven significant digits, so 100/3 becomes 33.33333 and 16777216 becomes
    // 16777220. Large values stay out of exponent form, and negative zero loses its sign.
    const std::pair<float, const char*> cases[] = {
        {1400, "1400"}, {7.5f, "7.5"}, {0.1f, "0.1"}, {12.5f, "12.5"}, {1e7f, "10000000"}, {5, "5"},
        {0, "0"},       {-0.0f, "0"},  {-2.25f, "-2.25"}, {100.0f / 3.0f, "33.33333"}, {0.001f, "0.001"},
        {123456.7f, "123456.7"}, {1234567.0f, "1234567"}, {16777216.0f, "16777220"},
    };
    for (auto [v, expected] : cases) EXPECT_EQ(ShortestDecimal(v), expected) << v;
}

TEST(Numbers, RoundingHalfToEvenAndCeiling) {
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    const std::pair<float, long> halves[] = {{2.5f, 2}, {3.5f, 4}, {-0.01f, 0}, {0.5f, 0}, {1.5f, 2}, {9.99f, 10}, {-2.5f, -2}};
    for (auto [v, expected] : halves) EXPECT_EQ(RoundHalfToEven(v), expected) << v;
    const std::pair<float, long> ceils[] = {{99.2f, 100}, {100.0f, 100}, {99.0001f, 100}, {0, 0}};
    for (auto [v, expected] : ceils) EXPECT_EQ(CeilToLong(v), expected) << v;
}

TEST(Numbers, AllMovingShuffleMovesEveryElement) {
    Random rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<int> v{0, 1, 2, 3, 4, 5};
        ShuffleAllMoving(v, rng);
        // Each value starts equal to its index, so a match here means that element stayed put.
        for (int i = 0; i < 6; ++i) EXPECT_NE(v[size_t(i)], i);
    }
}

TEST(Numbers, AscendingShuffleCanKeepElementsAndReachesEveryOrder) {
    Random rng(3);
    std::set<std::vector<int>> seen;
    bool kept = false;
    for (int round = 0; round < 600; ++round) {
        std::vector<int> v{0, 1, 2};
        ShuffleAscending(v, rng);
        seen.insert(v);
        kept = kept || v[0] == 0;
    }
    // Three elements have 3! = 6 orders.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(kept);
}
