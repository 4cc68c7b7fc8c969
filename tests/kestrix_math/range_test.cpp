/*
 * Tests ranges of float, int and two vector types, which share one set of operations:
 * interpolation by a fraction, a random pick, membership, and clamping by value or in place. Get
 * with an argument interpolates, while Get without one draws from the engine's shared random
 * generator. Tests of random picks therefore seed the generator first and, where exact values
 * count, seed it again to replay the same draws. The edge cases fix rounding, reversed bounds, NaN
 * and values on a bound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kestrix/math/float_range.h"
#include "kestrix/math/int_range.h"
#include "kestrix/math/vector2_range.h"
#include "kestrix/math/vector3_range.h"
#include "platform/runtime/random.h"

namespace {

using Kestrix::FloatRange;
using Kestrix::IntRange;
using Kestrix::Vector2Range;
using Kestrix::Vector3Range;
using platform::Random;
using platform::Vec2;
using platform::Vec3;

// Stores the bounds as given, without sorting them; the reversed-bounds test relies on that.
FloatRange MakeFloatRange(float min, float max) {
    FloatRange r;
    r.min = min;
    r.max = max;
    return r;
}

IntRange MakeIntRange(int min, int max) {
    IntRange r;
    r.min = min;
    r.max = max;
    return r;
}

TEST(RangeTest, NewRangesStartAtZero) {
    EXPECT_EQ(FloatRange().min, 0.0f);
    EXPECT_EQ(IntRange().max, 0);
    EXPECT_EQ(Vector3Range().max, Vec3{});
}

TEST(RangeTest, FloatGetClampsTheFraction) {
    FloatRange r = MakeFloatRange(2, 4);
    EXPECT_EQ(r.Get(0.5f), 3.0f);
    // The fraction is limited to 0 to 1; unclamped, 1.5 would give 2 + 1.5 * 2 = 5.
    EXPECT_EQ(r.Get(1.5f), 4.0f);
    EXPECT_EQ(r.Get(-1.0f), 2.0f);
}

TEST(RangeTest, IntGetTruncatesTowardZero) {
    EXPECT_EQ(MakeIntRange(0, 10).Get(0.99f), 9);
    // -10 + 0.01 * 10 = -9.9 becomes -9; rounding down would give -10.
    EXPECT_EQ(MakeIntRange(-10, 0).Get(0.01f), -9);
    EXPECT_EQ(MakeIntRange(-10, 0).Get(2.0f), 0);
    // float(INT_MAX) is 2^31; the result saturates instead of overflowing.
    IntRange wide = MakeIntRange(0, std::numeric_limits<int>::max());
    EXPECT_EQ(wide.Get(1.0f), std::numeric_limits<int>::max());
    // A NaN fraction yields the lower bound, so NaN never reaches the conversion to int.
    EXPECT_EQ(MakeIntRange(-5, 5).Get(NAN), -5);
}

TEST(RangeTest, IntGetRandomExcludesTheUpperBound) {
    Random::InitState(123);
    IntRange r = MakeIntRange(0, 10);
    bool seen[10] = {};
    // With ten values, 2000 draws make a gap very unlikely, and the fixed seed keeps the outcome
    // the same from run to run.
    for (int i = 0; i < 2000; ++i) {
        int v = r.Get();
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);
    // Equal bounds leave no value below the maximum, yet the bound itself is returned.
    EXPECT_EQ(MakeIntRange(3, 3).Get(), 3);
}

TEST(RangeTest, FloatGetRandomIsTheEnginesInclusiveRange) {
    FloatRange r = MakeFloatRange(-2, 6);
    Random::InitState(99);
    float expected = Random::Range(-2.0f, 6.0f);
    // Reseeding puts the generator back, so Get must make the same draw with the same bounds to
    // match.
    Random::InitState(99);
    EXPECT_EQ(r.Get(), expected);
}

TEST(RangeTest, MembershipTestsOnAndBetweenTheBounds) {
    FloatRange r = MakeFloatRange(2, 4);
    EXPECT_FALSE(r.IsInRangeExclusive(2.0f));
    EXPECT_TRUE(r.IsInRangeInclusive(2.0f));
    EXPECT_TRUE(r.IsInRangeExclusive(3.0f));
    EXPECT_FALSE(r.IsInRangeInclusive(4.5f));
    // Comparisons with NaN are false, so a test written as "not outside" would wrongly accept it.
    EXPECT_FALSE(r.IsInRangeExclusive(NAN));
    EXPECT_FALSE(r.IsInRangeInclusive(NAN));

    IntRange i = MakeIntRange(0, 10);
    EXPECT_FALSE(i.IsInRangeExclusive(10));
    EXPECT_TRUE(i.IsInRangeInclusive(10));
    EXPECT_FALSE(i.IsInRangeInclusive(-1));
}

TEST(RangeTest, ClampTestsMinFirstWhenBoundsAreReversed) {
    FloatRange r = MakeFloatRange(5, 1);
    // 3 is below min = 5, so 5 is returned without looking at max. 7 passes that test and is then
    // cut to max = 1. std::clamp could not stand in here, as it requires ordered bounds.
    EXPECT_EQ(r.Clamp(3.0f), 5.0f);
    EXPECT_EQ(r.Clamp(7.0f), 1.0f);
    EXPECT_EQ(r.Clamp(0.0f), 5.0f);
    IntRange i = MakeIntRange(5, 1);
    EXPECT_EQ(i.Clamp(3), 5);
    EXPECT_EQ(i.Clamp(7), 1);
}

TEST(RangeTest, InPlaceClampWritesBack) {
    FloatRange f = MakeFloatRange(2, 4);
    float fv = 9.0f;
    f.ClampInPlace(fv);
    EXPECT_EQ(fv, 4.0f);

    IntRange i = MakeIntRange(0, 10);
    int iv = -3;
    i.ClampInPlace(iv);
    EXPECT_EQ(iv, 0);

    // min is left at its initial zero, so the range is the unit cube.
    Vector3Range v;
    v.max = {1, 1, 1};
    Vec3 vv{2, 0.5f, -1};
    v.ClampInPlace(vv);
    EXPECT_EQ(vv, (Vec3{1, 0.5f, 0}));
}

TEST(RangeTest, VectorRangesWorkPerComponent) {
    Vector2Range r;
    r.max = {1, 1};
    // One component outside is enough to fail: x fits, y does not.
    EXPECT_FALSE(r.IsInRangeInclusive({0.5f, 2.0f}));
    EXPECT_TRUE(r.IsInRangeInclusive({0.0f, 1.0f}));
    EXPECT_FALSE(r.IsInRangeExclusive({0.0f, 0.5f}));
    EXPECT_TRUE(r.IsInRangeExclusive({0.5f, 0.5f}));
    EXPECT_EQ(r.Clamp({0.5f, 2.0f}), (Vec2{0.5f, 1.0f}));

    Vector3Range v;
    v.min = {0, 10, -4};
    v.max = {2, 20, 4};
    // By component: 0 + 0.5 * 2, 10 + 0.5 * 10 and -4 + 0.5 * 8.
    EXPECT_EQ(v.Get(0.5f), (Vec3{1, 15, 0}));
    EXPECT_EQ(v.Get(3.0f), v.max);
    EXPECT_EQ(v.Get(-3.0f), v.min);
    EXPECT_TRUE(v.IsInRangeExclusive({1, 15, 0}));
    // z lies on its upper bound, which the exclusive test rejects and the inclusive one below
    // accepts.
    EXPECT_FALSE(v.IsInRangeExclusive({1, 15, 4}));
    EXPECT_TRUE(v.IsInRangeInclusive({1, 15, 4}));
    EXPECT_EQ(v.Clamp({-1, 25, 1}), (Vec3{0, 20, 1}));
}

TEST(RangeTest, VectorRandomDrawsXThenYThenZ) {
    // Bounds far apart per component, so that any other order of draws gives other values.
    Vector3Range v;
    v.min = {0, 10, 100};
    v.max = {1, 20, 200};
    Random::InitState(2024);
    // Separate statements fix the order of the draws; as arguments of one function call they could
    // be evaluated in any order.
    float x = Random::Range(0.0f, 1.0f);
    float y = Random::Range(10.0f, 20.0f);
    float z = Random::Range(100.0f, 200.0f);
    uint32_t afterThree = Random::NextUInt();

    Random::InitState(2024);
    EXPECT_EQ(v.Get(), (Vec3{x, y, z}));
    EXPECT_EQ(Random::NextUInt(), afterThree);  // exactly three draws
    Random::InitState(2024);
    Vec3 again = v.Get();
    EXPECT_EQ(again, (Vec3{x, y, z}));

    Vector2Range w;
    w.min = {0, 10};
    w.max = {1, 20};
    Random::InitState(2024);
    // The same seed and the same first two bounds give the x and y drawn above.
    EXPECT_EQ(w.Get(), (Vec2{x, y}));
}

}  // namespace
