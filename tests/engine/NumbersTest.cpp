/*
 * Checks number formatting, rounding, shuffling, number parsing and random draws, partly against
 * fixed tables and partly against the standard library. The portable conversions are run side by
 * side with to_chars and from_chars and must agree in text, stopping point and error code. The
 * random tests use fixed seeds, so a failure comes back on each run. The last test is built only
 * with libstdc++, because it compares draws with that library's distributions.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

using namespace nadi;

TEST(Numbers, ShortestDecimalForLabels) {
    // Labels carry no exponent, no sign on zero and at most seven significant digits. So 100/3
    // becomes 33.33333, and 16777216, which has eight digits, becomes 16777220.
    const std::pair<float, const char*> cases[] = {
        {1400, "1400"}, {7.5f, "7.5"}, {0.1f, "0.1"}, {12.5f, "12.5"}, {1e7f, "10000000"}, {5, "5"},
        {0, "0"},       {-0.0f, "0"},  {-2.25f, "-2.25"}, {100.0f / 3.0f, "33.33333"}, {0.001f, "0.001"},
        {123456.7f, "123456.7"}, {1234567.0f, "1234567"}, {16777216.0f, "16777220"},
    };
    for (auto [v, expected] : cases) EXPECT_EQ(ShortestDecimal(v), expected) << v;
}

TEST(Numbers, RoundingHalfToEvenAndCeiling) {
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Values that are not ties go to
    // the nearest whole number, so 9.99 gives 10.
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
        // The list starts with each value equal to its index, so a value found at its own index
        // has not moved.
        for (int i = 0; i < 6; ++i) EXPECT_NE(v[size_t(i)], i);
    }
}

TEST(Numbers, AscendingShuffleCanKeepElementsAndReachesEveryOrder) {
    Random rng(3);
    std::set<std::vector<int>> seen;
    bool kept = false;
    for (int round = 0; round < 600; ++round) {
        // Starts from the same order each round, so each result is the work of one shuffle. Three
        // elements have 3! = 6 orders, and all of them must turn up.
        std::vector<int> v{0, 1, 2};
        ShuffleAscending(v, rng);
        seen.insert(v);
        kept = kept || v[0] == 0;
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_TRUE(kept);
}

// The conversions the browser build works out through strtod and printf give
// what this machine's standard library gives, digit for digit.
namespace {
// The explicit T picks the double or float overload of the writer passed in. A failed write turns
// into the text "error", which then shows up as a plain mismatch.
template <class T>
std::string Written(std::to_chars_result (*write)(char*, char*, T), T v) {
    // Fixed notation can be long: the smallest double, 5e-324, takes 326 characters, so 400 leaves
    // room.
    char buffer[400];
    const auto r = write(buffer, buffer + sizeof buffer, v);
    return r.ec == std::errc() ? std::string(buffer, r.ptr) : "error";
}
std::string StdFixed(double v) {
    char buffer[400];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed).ptr);
}
// Needs its own overload because the shortest digits depend on the type: 0.1f is "0.1" as a float
// but 0.10000000149011612 once widened to double.
std::string StdFixed(float v) {
    char buffer[400];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed).ptr);
}
// Without a format to_chars takes the shorter of fixed and scientific notation, so 1e22 is written
// as 1e+22.
std::string StdShortest(double v) {
    char buffer[400];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}
}  // namespace

TEST(Numbers, PortableWritingMatchesTheStandardLibrary) {
    std::vector<double> doubles = {0.1, 0.5, 1, 2.5, 100, 1e22, 1e23, 123456789012345678.0, 5e-324, 1e-7, 0.3,
                                   2.0 / 3, 1e300, 1.7976931348623157e308, -0.0, -42.125, 9007199254740993.0,
                                   std::ldexp(1.0, 60), std::ldexp(1.0, -30), std::ldexp(1.0, 100)};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> ordinary(-1e6, 1e6);
    for (int i = 0; i < 3000; ++i) {
        doubles.push_back(ordinary(random));
        // Any bit pattern at all, powers of two included, where the gaps on
        // either side differ and the nearest digits may not read back.
        const double any = std::bit_cast<double>(random());
        // A random bit pattern can also be an infinity or a NaN, which this comparison leaves out.
        if (std::isfinite(any)) doubles.push_back(any);
        // The exponents run from -1000 to 999, all within the normal range of a double.
        doubles.push_back(std::ldexp(1.0, int(random() % 2000) - 1000));
    }
    for (double v : doubles) {
        ASSERT_EQ(Written<double>(portable::WriteFixed, v), StdFixed(v)) << v;
        ASSERT_EQ(Written<double>(portable::WriteShortest, v), StdShortest(v)) << v;
        const float f = float(v);
        // A double too large for a float, such as 1e300, turns into infinity here and is skipped.
        if (std::isfinite(f)) {
            ASSERT_EQ(Written<float>(portable::WriteFixed, f), StdFixed(f)) << f;
        }
    }
}

TEST(Numbers, PortableReadingMatchesTheStandardLibrary) {
    // Mixes whole numbers, texts that are valid only at the start, texts that are refused and
    // values out of range. "1e+x", for example, reads as 1 and stops before the e, while "+1" and
    // " 1" are refused.
    const char* texts[] = {"1", "-2.5", "0.1", ".5", "5.", "1e3", "1E-3", "1e", "1e+", "1e+x", "-", "+1", " 1", "0x10",
                           "inf", "-Infinity", "nan", "nan(12)", "1e400", "-1e400", "1e-400", "1e-310", "12abc",
                           "", ".", "-.e1", "00012.50", "3.4028236e38", "123456789012345678901234567890"};
    for (const char* text : texts) {
        const std::string s = text;
        // Each text is read as both types, since the outcome can differ: 3.4028236e38 fits a
        // double but is too large for a float.
        for (int asFloat = 0; asFloat < 2; ++asFloat) {
            // None of the texts reads as -7, so finding it afterwards shows that nothing was
            // stored.
            double expected = -7, got = -7;
            float expectedF = -7, gotF = -7;
            std::from_chars_result a{}, b{};
            if (asFloat) {
                a = std::from_chars(s.data(), s.data() + s.size(), expectedF);
                b = portable::ReadNumber(s.data(), s.data() + s.size(), gotF);
            } else {
                a = std::from_chars(s.data(), s.data() + s.size(), expected);
                b = portable::ReadNumber(s.data(), s.data() + s.size(), got);
            }
            EXPECT_EQ(int(a.ec), int(b.ec)) << "'" << s << "' float=" << asFloat;
            EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << "'" << s << "' float=" << asFloat;
            if (a.ec == std::errc()) {
                // Compares bits, so even a difference in the last place counts. Two NaNs pass
                // whatever their bits are.
                const bool same = asFloat ? std::bit_cast<std::uint32_t>(expectedF) == std::bit_cast<std::uint32_t>(gotF) ||
                                                (std::isnan(expectedF) && std::isnan(gotF))
                                          : std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(got) ||
                                                (std::isnan(expected) && std::isnan(got));
                EXPECT_TRUE(same) << "'" << s << "' float=" << asFloat;
            } else {
                EXPECT_EQ(asFloat ? double(gotF) : got, -7) << "a failed read leaves the value alone: '" << s << "'";
            }
        }
    }
}

#if defined(__GLIBCXX__)
// A seed draws the same numbers as GCC's own distributions drew them, so that
// the browser build, whose library draws differently, plays the same game.
TEST(Numbers, RandomDrawsAsGccsDistributions) {
    // The upper end is exclusive: {0, 2} draws 0 or 1. The widest pairs have a span that does not
    // fit in an int.
    const std::pair<int, int> ranges[] = {{0, 2}, {0, 3}, {0, 10}, {-5, 5}, {1, 1000}, {0, 1 << 30}, {-2000000000, 2000000000},
                                          {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    for (auto [lo, hi] : ranges) {
        // Both sides start from the same seed and must use up equally many raw draws per number,
        // as one draw too many would shift all that follow.
        Random ours(42);
        std::mt19937 theirs(42);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(ours.Range(lo, hi), std::uniform_int_distribution<int>(lo, hi - 1)(theirs)) << lo << ".." << hi;
    }
    const std::pair<float, float> spans[] = {{0, 1}, {-3.5f, 2}, {100, 100.5f}};
    for (auto [lo, hi] : spans) {
        Random ours(7);
        std::mt19937 theirs(7);
        // The library's range leaves out its upper end, so the end is moved to the next float
        // above hi to let hi itself be drawn. The min below catches a result rounded up past hi.
        const float end = std::nextafter(hi, std::numeric_limits<float>::infinity());
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(ours.Range(lo, hi), std::min(hi, std::uniform_real_distribution<float>(lo, end)(theirs)));
    }
}
#endif
