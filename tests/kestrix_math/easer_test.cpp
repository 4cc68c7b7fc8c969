/*
 * Checks a timer that moves a fraction from 0 to 1 over a duration and passes it through an easing
 * curve. Advance moves the fraction by step divided by duration, keeps it between 0 and 1, and
 * returns false once the end is reached. The durations and steps mostly give fractions that floats
 * hold exactly, so values are compared with plain equality.
 */
#include "kestrix/math/easer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Kestrix::Easer;
using Kestrix::Easing;

TEST(EaserTest, RunsFromStartToEndAtOneOverDuration) {
    Easer easer;
    easer.Duration(2.0f);
    // A step of 0.5 over a duration of 2 adds 0.25. The fourth step lands on 1, and that same call
    // already returns false.
    const bool expectedResult[] = {true, true, true, false};
    const float expectedValue[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(easer.Advance(0.5f), expectedResult[i]);
        EXPECT_EQ(easer.InterpolatedValue(), expectedValue[i]);
        EXPECT_EQ(easer.Time(), expectedValue[i]);
    }
    EXPECT_FALSE(easer.Advance(0.5f));  // stays at the end
    EXPECT_EQ(easer.Time(), 1.0f);
    EXPECT_TRUE(easer.Advance(-0.5f));  // a negative step goes back
    EXPECT_EQ(easer.Time(), 0.75f);
}

TEST(EaserTest, DerivesItsPaceFromTheStoredDurationOnTheFirstStep) {
    // The stored duration is all a deserialized easer has; the initial pace of 0.02 never
    // shows in a step.
    Easer fresh;
    EXPECT_EQ(fresh.Duration(), 1.0f);
    // At the initial pace of 0.02 this step would reach just 0.01.
    EXPECT_TRUE(fresh.Advance(0.5f));
    EXPECT_EQ(fresh.Time(), 0.5f);
}

TEST(EaserTest, AppliesItsCurveAndClampsAtZero) {
    Easer easer;
    easer.EaseType(Easing::EaseType::QuadraticEaseIn);
    easer.Duration(4.0f);
    easer.Advance(2.0f);
    EXPECT_EQ(easer.Time(), 0.5f);
    // The fraction is 2 / 4 = 0.5, and the quadratic curve gives 0.5 * 0.5 = 0.25; Time stays
    // uncurved.
    EXPECT_EQ(easer.InterpolatedValue(), 0.25f);
    EXPECT_TRUE(easer.Advance(-10.0f));
    EXPECT_EQ(easer.Time(), 0.0f);
    EXPECT_EQ(easer.InterpolatedValue(), 0.0f);
}

TEST(EaserTest, ANewDurationKeepsTheFractionAndChangesThePace) {
    Easer easer;
    easer.Duration(2.0f);
    easer.Advance(0.5f);  // 0.25
    easer.Duration(1.0f);
    EXPECT_EQ(easer.Time(), 0.25f);
    // At the new pace of 1 this adds 0.25; the old pace would have added 0.125.
    easer.Advance(0.25f);
    EXPECT_EQ(easer.Time(), 0.5f);
}

TEST(EaserTest, ResetStartsOverAtTheSamePace) {
    Easer easer;
    easer.Duration(2.0f);
    easer.EaseType(Easing::EaseType::CubicEaseIn);
    easer.Advance(1.0f);
    easer.Reset();
    EXPECT_EQ(easer.Time(), 0.0f);
    EXPECT_EQ(easer.InterpolatedValue(), 0.0f);
    EXPECT_EQ(easer.Duration(), 2.0f);
    EXPECT_EQ(easer.EaseType(), Easing::EaseType::CubicEaseIn);
    easer.Advance(1.0f);
    EXPECT_EQ(easer.Time(), 0.5f);
    // The curve survives the reset: 0.5 cubed is 0.125.
    EXPECT_EQ(easer.InterpolatedValue(), 0.125f);
}

TEST(EaserTest, ZeroDurationEndsOnTheFirstPositiveStep) {
    Easer easer;
    easer.Duration(0.0f);
    EXPECT_TRUE(easer.Advance(0.0f));  // no time passed: still at the start, not NaN
    EXPECT_EQ(easer.Time(), 0.0f);
    // With a duration of 0 even a small positive step goes straight to the end.
    EXPECT_FALSE(easer.Advance(0.016f));
    EXPECT_EQ(easer.Time(), 1.0f);
    EXPECT_EQ(easer.InterpolatedValue(), 1.0f);
    EXPECT_FALSE(easer.Advance(0.0f));
    EXPECT_EQ(easer.Time(), 1.0f);
}

}  // namespace
