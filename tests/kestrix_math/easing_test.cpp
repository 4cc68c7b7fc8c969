/*
 * Checks the easing curves against a table of expected values, then covers what quarter steps
 * can't show: which branch ran at a threshold, the exact ends, arguments outside 0 to 1 and timed
 * steps that overflow or turn into NaN. The table pairs an enumeration value with the named
 * function for the same curve, so one loop exercises both ways of calling. Later tests often
 * compare floats exactly, rebuilding the formula in single precision where the last bits decide.
 * The timed tests follow a progress value owned by the caller, which Interpolate moves first and
 * eases afterwards.
 */
#include "kestrix/math/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using Kestrix::Easing;
using EaseType = Easing::EaseType;

// One row of the table: the same curve reached by enumeration value and by function pointer, with
// the results both must give.
struct CurveCase {
    EaseType type;
    float (*curve)(float);
    double expected[5];  // at p = 0, 0.25, 0.5, 0.75, 1
};

// Worked out in double precision from textbook forms of each curve (exact pi; the bounce
// parabolas from their rational coefficients), independently of the code under test.
const CurveCase kCurves[] = {
    {EaseType::Linear, &Easing::Linear, {0, 0.25, 0.5, 0.75, 1}},
    {EaseType::QuadraticEaseIn, &Easing::QuadraticEaseIn, {0, 0.0625, 0.25, 0.5625, 1}},
    {EaseType::QuadraticEaseOut, &Easing::QuadraticEaseOut, {0, 0.4375, 0.75, 0.9375, 1}},
    {EaseType::QuadraticEaseInOut, &Easing::QuadraticEaseInOut, {0, 0.125, 0.5, 0.875, 1}},
    {EaseType::CubicEaseIn, &Easing::CubicEaseIn, {0, 0.015625, 0.125, 0.421875, 1}},
    {EaseType::CubicEaseOut, &Easing::CubicEaseOut, {0, 0.578125, 0.875, 0.984375, 1}},
    {EaseType::CubicEaseInOut, &Easing::CubicEaseInOut, {0, 0.0625, 0.5, 0.9375, 1}},
    {EaseType::QuarticEaseIn, &Easing::QuarticEaseIn, {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {EaseType::QuarticEaseOut, &Easing::QuarticEaseOut, {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {EaseType::QuarticEaseInOut, &Easing::QuarticEaseInOut, {0, 0.03125, 0.5, 0.96875, 1}},
    {EaseType::QuinticEaseIn, &Easing::QuinticEaseIn, {0, 0.0009765625, 0.03125, 0.237304688, 1}},
    {EaseType::QuinticEaseOut, &Easing::QuinticEaseOut, {0, 0.762695312, 0.96875, 0.999023438, 1}},
    {EaseType::QuinticEaseInOut, &Easing::QuinticEaseInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {EaseType::SineEaseIn, &Easing::SineEaseIn, {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
    {EaseType::SineEaseOut, &Easing::SineEaseOut, {0, 0.382683432, 0.707106781, 0.923879533, 1}},
    {EaseType::SineEaseInOut, &Easing::SineEaseInOut, {0, 0.146446609, 0.5, 0.853553391, 1}},
    {EaseType::CircularEaseIn, &Easing::CircularEaseIn, {0, 0.0317541634, 0.133974596, 0.338562172, 1}},
    {EaseType::CircularEaseOut, &Easing::CircularEaseOut, {0, 0.661437828, 0.866025404, 0.968245837, 1}},
    {EaseType::CircularEaseInOut, &Easing::CircularEaseInOut, {0, 0.0669872981, 0.5, 0.933012702, 1}},
    {EaseType::ExponentialEaseIn, &Easing::ExponentialEaseIn, {0, 0.00552427173, 0.03125, 0.176776695, 1}},
    {EaseType::ExponentialEaseOut, &Easing::ExponentialEaseOut, {0, 0.823223305, 0.96875, 0.994475728, 1}},
    {EaseType::ExponentialEaseInOut, &Easing::ExponentialEaseInOut, {0, 0.015625, 0.5, 0.984375, 1}},
    {EaseType::ElasticEaseIn, &Easing::ElasticEaseIn, {0, -0.00510376158, -0.0220970869, 0.0676495125, 1}},
    {EaseType::ElasticEaseOut, &Easing::ElasticEaseOut, {0, 0.932350487, 1.02209709, 1.00510376, 1}},
    {EaseType::ElasticEaseInOut, &Easing::ElasticEaseInOut, {0, -0.0110485435, 0.5, 1.01104854, 1}},
    {EaseType::BackEaseIn, &Easing::BackEaseIn, {0, -0.161151695, -0.375, -0.108455086, 1}},
    {EaseType::BackEaseOut, &Easing::BackEaseOut, {0, 1.10845509, 1.375, 1.1611517, 1}},
    {EaseType::BackEaseInOut, &Easing::BackEaseInOut, {0, -0.1875, 0.5, 1.1875, 1}},
    {EaseType::BounceEaseIn, &Easing::BounceEaseIn, {0, 0.0411357341, 0.28125, 0.52734375, 1}},
    {EaseType::BounceEaseOut, &Easing::BounceEaseOut, {0, 0.47265625, 0.71875, 0.958864266, 1}},
    {EaseType::BounceEaseInOut, &Easing::BounceEaseInOut, {0, 0.140625, 0.5, 0.859375, 1}},
};

// Has to stay in step with the columns of CurveCase::expected. Quarter steps are exact in binary
// floating point, so p itself brings no rounding error into the comparison.
constexpr float kProgress[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

TEST(EasingTest, EveryCurveMatchesItsFormulaAtQuarterSteps) {
    // Guards the fixed loop bound below: a row added or dropped stops the test here instead of
    // leaving a curve unchecked or reading past the table.
    ASSERT_EQ(std::size(kCurves), 31u);
    for (int i = 0; i < 31; ++i) {
        const CurveCase& c = kCurves[i];
        // Rows must stand in enumeration order, because i also identifies the curve in the trace.
        // A misplaced row ends the test before its values are compared.
        ASSERT_EQ(static_cast<int>(c.type), i);
        for (int k = 0; k < 5; ++k) {
            float p = kProgress[k];
            SCOPED_TRACE("curve " + std::to_string(i) + " at p = " + std::to_string(p));
            float viaEnum = Easing::Interpolate(p, c.type);
            // The tolerance absorbs the gap between a float result and the double in the table.
            EXPECT_NEAR(viaEnum, c.expected[k], 2e-6);
            // The named function and the dispatch by enumeration value are one and the same.
            EXPECT_EQ(c.curve(p), viaEnum);
        }
    }
}

TEST(EasingTest, ValuesOutsideTheEnumerationActAsLinear) {
    // The last enumerator is 30, so 31 and -1 lie just outside either end. Exact equality works
    // because the argument comes back unchanged.
    EXPECT_EQ(Easing::Interpolate(0.3f, static_cast<EaseType>(31)), 0.3f);
    EXPECT_EQ(Easing::Interpolate(0.3f, static_cast<EaseType>(-1)), 0.3f);
}

TEST(EasingTest, ExactEndsOfTheExponentialCurves) {
    EXPECT_EQ(Easing::ExponentialEaseIn(0.0f), 0.0f);  // not 2^-10
    // The formula alone would give 0.5 * 2^-10, about 0.000488, so this end needs a case of its
    // own.
    EXPECT_EQ(Easing::ExponentialEaseInOut(0.0f), 0.0f);
    // Likewise 1 - 0.5 * 2^-10 is about 0.99951, short of the 1 demanded here.
    EXPECT_EQ(Easing::ExponentialEaseInOut(1.0f), 1.0f);
    EXPECT_EQ(Easing::ElasticEaseIn(0.0f), 0.0f);
    // Within a millionth of 1 the argument comes back as it is.
    EXPECT_EQ(Easing::ExponentialEaseOut(0.9999995f), 0.9999995f);
    EXPECT_EQ(Easing::ExponentialEaseInOut(0.9999995f), 0.9999995f);
    // 1 - 2^-9.9 is about 0.99895, clearly apart from 0.99. With the next check this shows that
    // the shortcut near 1 does not reach down this far.
    EXPECT_NEAR(Easing::ExponentialEaseOut(0.99f), 1.0 - std::pow(2.0, -9.9), 1e-6);
    EXPECT_NE(Easing::ExponentialEaseOut(0.99f), 0.99f);
    // Just above 0 the in-out curve is the formula, not the argument.
    EXPECT_NEAR(Easing::ExponentialEaseInOut(1e-3f), 0.5 * std::pow(2.0, 20 * 1e-3 - 10), 1e-9);
}

TEST(EasingTest, HalfTakesTheSecondBranch) {
    // Both halves of the quadratic meet at 0.5, so this value can't tell the branches apart; the
    // BackEaseInOut check below can.
    EXPECT_EQ(Easing::QuadraticEaseInOut(0.5f), 0.5f);
    // At 0.5 the two branches of BackEaseInOut differ in the last bits (sin(PI) is not 0 in
    // single precision), which shows which one ran.
    const float pi = 3.1415927410125732f;
    // At p = 0.5 both 2p and 1 - (2p - 1) are 1, so the two branches work on the same f.
    float f = 1.0f;
    // The sine of the float pi is about -8.7e-8, which lifts the bracket slightly above 1. The
    // first branch therefore lands just above 0.5, and the second, which subtracts the bracket,
    // just below.
    float firstBranch = 0.5f * (f * f * f - f * std::sin(f * pi));
    float secondBranch = 0.5f * (1.0f - (f * f * f - f * std::sin(f * pi))) + 0.5f;
    // If the two were equal, the final comparison would prove nothing about the branch.
    ASSERT_NE(firstBranch, secondBranch);
    EXPECT_EQ(Easing::BackEaseInOut(0.5f), secondBranch);
}

TEST(EasingTest, BounceBranchesStartAtTheirThresholds) {
    // Each threshold belongs to the next parabola; the parabolas meet there, so the branch
    // shows only in the rounding, and the expected values mirror the formulas in float.
    const float fourElevenths = 4.0f / 11.0f;
    // On paper both parabolas are 1 at 4/11: 121 * (16/121) / 16 for the first, 1.2 - 3.6 + 3.4
    // for the second.
    float first = 121.0f * fourElevenths * fourElevenths * 0.0625f;
    float second = 9.075f * fourElevenths * fourElevenths - 9.9f * fourElevenths + 3.4f;
    ASSERT_NE(first, second);
    EXPECT_EQ(Easing::BounceEaseOut(fourElevenths), second);

    const float eightElevenths = 8.0f / 11.0f;
    // Keep the order of operations: regrouping the terms could change the last bit and break the
    // exact comparison.
    float third =
        12.066481590270996f * eightElevenths * eightElevenths - 19.63545799255371f * eightElevenths + 8.89806079864502f;
    EXPECT_EQ(Easing::BounceEaseOut(eightElevenths), third);

    const float nineTenths = 0.9f;
    // 8.748 - 18.468 + 10.72 is 1, so the curve touches 1 at this threshold too.
    float fourth = 10.8f * nineTenths * nineTenths - 20.52f * nineTenths + 10.72f;
    EXPECT_EQ(Easing::BounceEaseOut(nineTenths), fourth);
    // Just below a threshold the earlier parabola runs.
    float below = std::nextafter(fourElevenths, 0.0f);
    EXPECT_EQ(Easing::BounceEaseOut(below), 121.0f * below * below * 0.0625f);
}

TEST(EasingTest, ArgumentsOutsideTheUnitRangeExtrapolate) {
    EXPECT_EQ(Easing::QuadraticEaseIn(1.5f), 2.25f);
    // The root is taken of 1 - 1.5^2 = -1.25, which yields NaN; the argument is not clamped first.
    EXPECT_TRUE(std::isnan(Easing::CircularEaseIn(1.5f)));
    // Here (2 - p) * p is 2.5 * -0.5, again -1.25 under the root.
    EXPECT_TRUE(std::isnan(Easing::CircularEaseOut(-0.5f)));
    EXPECT_EQ(Easing::Linear(-2.0f), -2.0f);
    EXPECT_NEAR(Easing::CubicEaseOut(2.0f), 2.0f, 1e-6);
}

TEST(EasingTest, BackEaseInUndershootsThroughItsSineTerm) {
    EXPECT_NEAR(Easing::BackEaseIn(0.53f), 0.53 * 0.53 * 0.53 - 0.53 * std::sin(0.53 * std::numbers::pi), 1e-6);
    // 0.148877 - 0.527648 is about -0.37877, a little deeper than the -0.375 the table holds for p
    // = 0.5.
    EXPECT_LT(Easing::BackEaseIn(0.53f), -0.378f);
}

TEST(EasingTest, TimedInterpolateAdvancesTheCallersTime) {
    float t = 0.0f;
    // The step is 0.5 / 2 = 0.25. t keeps the plain progress while the return value is eased:
    // 0.25^2 = 0.0625.
    EXPECT_EQ(Easing::Interpolate(t, 2.0f, 0.5f, false, EaseType::QuadraticEaseIn), 0.0625f);
    EXPECT_EQ(t, 0.25f);
    EXPECT_EQ(Easing::Interpolate(t, 2.0f, 0.5f), 0.5f);  // linear by default
    EXPECT_EQ(t, 0.5f);
    // Reversed, the same step is subtracted: 0.5 - 0.25.
    EXPECT_EQ(Easing::Interpolate(t, 2.0f, 0.5f, true), 0.25f);
    EXPECT_EQ(t, 0.25f);
}

TEST(EasingTest, TimedInterpolateClampsToTheUnitRange) {
    float t = 0.1f;
    // 0.1 - 0.25 would be -0.15; the clamped 0 is also what gets stored in t.
    EXPECT_EQ(Easing::Interpolate(t, 2.0f, 0.5f, true), 0.0f);
    EXPECT_EQ(t, 0.0f);
    t = 0.9f;
    // 0.9 + 0.25 = 1.15 is cut to 1 before the curve is applied; cubing 1.15 would return about
    // 1.52.
    EXPECT_EQ(Easing::Interpolate(t, 2.0f, 0.5f, false, EaseType::CubicEaseIn), 1.0f);
    EXPECT_EQ(t, 1.0f);
    // A zero duration jumps straight to an end.
    t = 0.4f;
    // 0.1 / 0 is +infinity, and 0.4 plus infinity clamps to 1. In reverse the sum is -infinity,
    // which clamps to 0.
    Easing::Interpolate(t, 0.0f, 0.1f);
    EXPECT_EQ(t, 1.0f);
    t = 0.4f;
    Easing::Interpolate(t, 0.0f, 0.1f, true);
    EXPECT_EQ(t, 0.0f);
}

TEST(EasingTest, TimedInterpolateNeverStoresNaN) {
    float t = 0.4f;
    EXPECT_EQ(Easing::Interpolate(t, 0.0f, 0.0f), 0.4f);  // 0 / 0: no step
    EXPECT_EQ(t, 0.4f);
    t = NAN;
    // A NaN already in t is not carried on: the result equals a step of 0.25 / 1 taken from 0.
    Easing::Interpolate(t, 1.0f, 0.25f);
    EXPECT_EQ(t, 0.25f);
}

}  // namespace
