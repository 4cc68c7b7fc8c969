#include "platform/runtime/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "kestrix/math/float_range.h"

namespace {

using platform::Random;

TEST(RandomTest, IntegerRangesStayInsideTheirBoundsAndExcludeTheUpperOne) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 10},      {-3, 2}, {INT_MAX - 1, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MIN, INT_MAX},
                          {-5, 1 << 30}};
    Random::InitState(2024);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << " .. " << c.max);
        for (int i = 0; i < 500; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
        }
    }
    EXPECT_EQ(Random::Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(7, 3), 7);  // an empty range gives its lower bound
}

// A span of 3 * 10^9 does not divide 2^32: a plain remainder of the 32-bit draw gives the lowest
// 43 % of the values 60 % of the draws.
TEST(RandomTest, AWideIntegerSpanIsDrawnWithoutBias) {
    const int min = -1500000000, max = 1500000000;
    const double span = 3e9;
    const double lowShare = (4294967296.0 - span) / span;  // 0.43: the values a remainder favours
    Random::InitState(7);
    const int draws = 20000;
    int low = 0;
    for (int i = 0; i < draws; ++i)
        if (static_cast<double>(Random::Range(min, max)) - min < lowShare * span) ++low;
    EXPECT_NEAR(static_cast<double>(low) / draws, lowShare, 0.02);
}

// Small spans keep one 32-bit draw per integer, so seeded runs keep their sequences.
TEST(RandomTest, ASmallIntegerRangeTakesOneDrawOfTheGenerator) {
    Random::InitState(99);
    Random::NextUInt();
    const uint32_t second = Random::NextUInt();
    Random::InitState(99);
    Random::Range(0, 10);
    EXPECT_EQ(Random::NextUInt(), second);
}

TEST(RandomTest, FloatRangesIncludeBothBoundsAndNeverPassThem) {
    Random::InitState(31);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-0.1f, 0.2f);
        ASSERT_GE(v, -0.1f);
        ASSERT_LE(v, 0.2f);
        const float reversed = Random::Range(3.0f, -1.0f);  // the order of the bounds does not matter
        ASSERT_GE(reversed, -1.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    // With this seed the generator's second draw is its top value, 1 in [0, 1]; -0.1 + 0.3 * 1
    // rounds one step past 0.2 in float.
    Random::InitState(2180022);
    Random::NextUInt();
    Kestrix::FloatRange range;
    range.min = -0.1f;
    range.max = 0.2f;
    const float top = range.Get();
    EXPECT_EQ(top, 0.2f);
    EXPECT_TRUE(range.IsInRangeInclusive(top));
    Random::InitState(2180022);
    Random::NextUInt();
    EXPECT_EQ(Random::value(), 1.0f);
}

}  // namespace
