/*
 * Pins down the random generator: its exact output for one seed, and the bounds and evenness of
 * the values drawn from it. Each test seeds its own generator, so a failure repeats on the next
 * run. Ranges include the lower end and leave out the upper one, for integers and floats alike.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace {

using engine::Random;

TEST(RandomTest, SequenceIsPinnedForASeed) {
    // Recorded once: a change here breaks every replay recorded with a seed.
    Random random(42);
    EXPECT_EQ(random.next(), 1546998764402558742ull);
    EXPECT_EQ(random.next(), 6990951692964543102ull);
    EXPECT_EQ(random.next(), 12544586762248559009ull);

    // Starts over with the same seed, so this list also fixes how an output is mapped to a range:
    // the three outputs above end in 42, 02 and 09, which are the first three draws from 0 to 100.
    Random ranges(42);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(ranges.range(0, 100));
    EXPECT_EQ(drawn, (std::vector<int>{42, 2, 9, 93, 76}));
    EXPECT_FLOAT_EQ(ranges.value(), 0.769739449f);

    ranges.reseed(42);
    EXPECT_EQ(ranges.range(0, 100), 42);
}

TEST(RandomTest, IntegerRangesStayInBounds) {
    struct Case {
        int min, max;
    };
    // From INT_MIN to INT_MAX the span is 4294967295, too large for an int, while the range from
    // INT_MAX - 1 leaves a single possible value.
    const std::array<Case, 6> cases{
        {{0, 1}, {-5, 5}, {-3, -1}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {0, 3}}};
    Random random(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
        }
    }
    // An empty or reversed range gives its lower end, as a child's empty list would need.
    EXPECT_EQ(random.range(4, 4), 4);
    EXPECT_EQ(random.range(9, 2), 9);
}

TEST(RandomTest, IntegerRangeIsUniform) {
    Random random(123);
    std::array<int, 6> counts{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) ++counts[random.range(0, 6)];
    // Each value is expected 60000 / 6 = 10000 times, give or take 500.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 6, kDraws / 6 / 20);  // within 5 %
}

TEST(RandomTest, FloatRangesStayInBounds) {
    struct Case {
        float min, max;
    };
    // The third range holds one float, 1 itself, so any rounding up would hit the excluded end.
    // The width of the last, 6.8e38, overflows a float to infinity.
    const std::array<Case, 4> cases{
        {{0.f, 1.f}, {-2.5f, 2.5f}, {1.f, std::nextafter(1.f, 2.f)}, {-3.4e38f, 3.4e38f}}};
    Random random(11);
    for (const Case& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            const float v = random.range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
    }
    EXPECT_EQ(random.range(2.f, 2.f), 2.f);
    EXPECT_EQ(random.range(3.f, 1.f), 3.f);
    EXPECT_EQ(random.range(0.f, INFINITY), 0.f);
    // NaN compares false with everything, so a test for max <= min alone would not catch it.
    EXPECT_EQ(random.range(0.f, NAN), 0.f);
}

}  // namespace
