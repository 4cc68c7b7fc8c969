/*
 * Tests the vector helpers: directions and look rotations between points, rings of positions,
 * division with a fallback, changes of frame through a transform, random jitter and the removal of
 * NaN. Expected values are worked out by hand for simple axes, or checked by a round trip through
 * a function and its inverse. Degenerate input, such as coinciding points or a zero divisor, must
 * give a defined result instead of NaN. The jitter test depends on the shared random generator, so
 * it reseeds before each sequence it compares.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "kestrix/math/math_extensions.h"
#include "kestrix/math/math_utils.h"
#include "kestrix/math/vector3_extensions.h"
#include "platform/object/scene_object.h"
#include "platform/object/transform.h"
#include "platform/runtime/random.h"
#include "support/engine_test.h"

namespace {

using Kestrix::MathExtensions;
using Kestrix::MathUtils;
using Kestrix::Vector3Extensions;
using platform::Quat;
using platform::Random;
using platform::Vec3;

// Compares by component, so a failure names the axis. Rotations and roots leave small float
// errors, which rules out exact equality for most of these results.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathUtilsTest, DirectionIsNormalizedAndOptionallyFlat) {
    // The target comes first and the origin second. Flat drops the height difference of 5 before
    // normalizing, so x alone remains and the result is exact.
    EXPECT_EQ(MathUtils::GetDirection({1, 5, 0}, {0, 0, 0}, true), (Vec3{1, 0, 0}));
    // The full offset has length sqrt(1 + 25).
    const float n = 1.0f / std::sqrt(26.0f);
    ExpectNear(MathUtils::GetDirection({1, 5, 0}, {0, 0, 0}, false), {n, 5 * n, 0}, 1e-6f);
    // The offset is (0, 0, 4): its sign shows the subtraction is first argument minus second, and
    // its length that the result is scaled to 1.
    ExpectNear(MathUtils::GetDirection({3, 2, 1}, {3, 2, -3}, false), {0, 0, 1}, 1e-6f);
    EXPECT_EQ(MathUtils::GetDirection({2, 2, 2}, {2, 2, 2}, false), Vec3{});
    // These points differ in height alone, so flattening leaves nothing to normalize and the zero
    // vector comes back.
    EXPECT_EQ(MathUtils::GetDirection({2, 9, 2}, {2, -1, 2}, true), Vec3{});
}

TEST(MathUtilsTest, LookAtTurnsForwardTowardsTheTarget) {
    Quat q = MathUtils::LookAt({1, 5, 0}, {0, 0, 0}, true);
    ExpectNear(q * Vec3::Forward(), {1, 0, 0});
    // Forward alone would not fix the rotation; checking up as well rules out a roll around the
    // view direction.
    ExpectNear(q * Vec3::Up(), {0, 1, 0});
    Quat tilted = MathUtils::LookAt({0, 1, 1}, {0, 0, 0}, false);
    const float h = std::numbers::sqrt2_v<float> / 2;
    ExpectNear(tilted * Vec3::Forward(), {0, h, h});
    // No direction, no turn.
    EXPECT_EQ(MathUtils::LookAt({4, 4, 4}, {4, 4, 4}, false), Quat::Identity());
    // The flattened direction is zero although the points differ.
    EXPECT_EQ(MathUtils::LookAt({4, 9, 4}, {4, 4, 4}, true), Quat::Identity());
}

TEST(MathUtilsTest, CircularPositionsGoFromPlusXTowardsMinusZ) {
    const float h = std::numbers::sqrt2_v<float> / 2;
    // 4 * 1 points at distance 1 from the centre. The first lies at -45 degrees in the xz plane,
    // so the points fall on the diagonals and not on the axes.
    auto ring = MathUtils::GetCircularPositions({0, 0, 0}, 4, 0.5f, 1);
    ASSERT_EQ(ring.size(), 4u);
    ExpectNear(ring[0], {h, 0, -h});
    ExpectNear(ring[1], {-h, 0, -h});
    ExpectNear(ring[2], {-h, 0, h});
    ExpectNear(ring[3], {h, 0, h});
    // A negative radius gives the same points.
    auto mirrored = MathUtils::GetCircularPositions({0, 0, 0}, 4, -0.5f, 1);
    ASSERT_EQ(mirrored.size(), 4u);
    for (size_t i = 0; i < 4; ++i) ExpectNear(mirrored[i], ring[i]);
}

TEST(MathUtilsTest, CircularPositionsGrowWithTheStep) {
    const Vec3 centre{3, 1, -2};
    auto ring = MathUtils::GetCircularPositions(centre, 4, 0.5f, 2);
    // Count times step gives the number of points, 4 * 2, and the distance doubles with the step
    // as well.
    ASSERT_EQ(ring.size(), 8u);
    for (size_t i = 0; i < ring.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Vec3::Distance(ring[i], centre), 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(ring[i].y, centre.y);
        // Evenly spaced: each point is 45 degrees on from the one before, clockwise seen from above.
        double angle = std::atan2(ring[i].z - centre.z, ring[i].x - centre.x);
        // Eight points are 45 degrees apart. The angle falls as i grows, from -45 degrees for the
        // first point to -360 for the last.
        double expected = -std::numbers::pi / 4 - static_cast<double>(i) * std::numbers::pi / 4;
        // atan2 stays between -pi and pi while expected runs on to -2 pi, so whole turns must be
        // removed. For i = 4 the angle is 135 degrees and expected -225: the difference of 360
        // folds to 0.
        EXPECT_NEAR(std::remainder(angle - expected, 2 * std::numbers::pi), 0.0, 1e-5);
    }
}

TEST(MathUtilsTest, CircularPositionsEdgeCounts) {
    EXPECT_TRUE(MathUtils::GetCircularPositions({1, 1, 1}, 4, 0.5f, 0).empty());
    EXPECT_TRUE(MathUtils::GetCircularPositions({1, 1, 1}, 0, 0.5f, 3).empty());
    EXPECT_TRUE(MathUtils::GetCircularPositions({1, 1, 1}, -4, 0.5f, 1).empty());
    // A product that would wrap a 32-bit int is not taken for a small count.
    EXPECT_TRUE(MathUtils::GetCircularPositions({1, 1, 1}, 65536, 0.5f, -65536).empty());
    // A zero radius does not reduce the count: three points come back, exactly on the centre.
    auto collapsed = MathUtils::GetCircularPositions({1, 2, 3}, 3, 0.0f, 1);
    ASSERT_EQ(collapsed.size(), 3u);
    for (Vec3 p : collapsed) EXPECT_EQ(p, (Vec3{1, 2, 3}));
}

TEST(MathExtensionsTest, SafeDivideFallsBackOnZeroDivisors) {
    EXPECT_EQ(MathExtensions::SafeDivide(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(MathExtensions::SafeDivide(1.0f, 0.0f, 5.0f), 5.0f);
    // Negative zero compares equal to zero, so it takes the fallback and not the -infinity of a
    // float division.
    EXPECT_EQ(MathExtensions::SafeDivide(1.0f, -0.0f, 5.0f), 5.0f);
    EXPECT_EQ(MathExtensions::SafeDivide(3.0f, 2.0f, 5.0f), 1.5f);
    EXPECT_EQ(MathExtensions::SafeDivide(7, 2), 3);
    // Integer division drops the fraction: -3.5 becomes -3, not -4.
    EXPECT_EQ(MathExtensions::SafeDivide(-7, 2), -3);
    EXPECT_EQ(MathExtensions::SafeDivide(7, 0), 0);
    EXPECT_EQ(MathExtensions::SafeDivide(7, 0, -1), -1);
    const int lowest = std::numeric_limits<int>::min();
    // The true quotient is 2^31, one more than an int holds, and plain division would be undefined
    // behaviour. The result saturates instead.
    EXPECT_EQ(MathExtensions::SafeDivide(lowest, -1), std::numeric_limits<int>::max());
    EXPECT_EQ(MathExtensions::SafeDivide(lowest, 1), lowest);
}

TEST(Vector3ExtensionsTest, FrameChangesRotateDirectionsOnly) {
    platform::Transform t;
    t.localPosition = {10, 0, 0};
    // If the position took part, this would be (11, 0, 0).
    EXPECT_EQ(Vector3Extensions::LocalToWorld({1, 0, 0}, t), (Vec3{1, 0, 0}));

    // A quarter turn about y takes +x to -z and +z to +x. With the scale of 3 in place, the unit
    // lengths below show that scale is left out.
    t.localRotation = Quat::Euler(0, 90, 0);
    t.localScale = {3, 3, 3};
    ExpectNear(Vector3Extensions::LocalToWorld({1, 0, 0}, t), {0, 0, -1});
    ExpectNear(Vector3Extensions::LocalToWorld({0, 0, 2}, t), {2, 0, 0});
    ExpectNear(Vector3Extensions::WorldToLocal({0, 0, -1}, t), {1, 0, 0});
    const Vec3 v{0.3f, -2, 5};
    // Going out and back must restore the vector, which holds only if the two rotations are exact
    // inverses.
    ExpectNear(Vector3Extensions::WorldToLocal(Vector3Extensions::LocalToWorld(v, t), t), v);
}

// Under a parent the world rotation is the parent's composed with the child's own.
class Vector3ExtensionsUnderAParent : public tidyfold_test::EngineTest {};

TEST_F(Vector3ExtensionsUnderAParent, FrameChangesUseTheWorldRotation) {
    auto& parent = platform::SceneObject::Create("Parent").transform();
    parent.localRotation = Quat::Euler(0, 90, 0);  // forward turns to +x
    parent.localPosition = {4, 0, 0};
    auto& child = platform::SceneObject::Create("Child").transform();
    child.SetParent(&parent, false);
    // Set after SetParent, so it is relative to the parent whatever that call did to the child's
    // local values.
    child.localRotation = Quat::Euler(90, 0, 0);  // up turns to forward
    // Up: the child's turn makes it forward, the parent's makes that +x.
    ExpectNear(Vector3Extensions::LocalToWorld({0, 1, 0}, child), {1, 0, 0});
    // The inverse undoes the parent's turn first, then the child's. Composed the other way round,
    // the check above would have given (0, 0, 1).
    ExpectNear(Vector3Extensions::WorldToLocal({1, 0, 0}, child), {0, 1, 0});
    const Vec3 v{0.3f, -2, 5};
    ExpectNear(Vector3Extensions::LocalToWorld(Vector3Extensions::WorldToLocal(v, child), child), v);
}

TEST(Vector3ExtensionsTest, JitterScalesEachComponentAndDrawsThreeTimes) {
    Random::InitState(77);
    // Repeats by hand the draws JitterVector is expected to make, in the order x, y, z and with
    // the same bounds.
    float rx = Random::Range(-0.5f, 0.5f);
    float ry = Random::Range(-0.25f, 0.25f);
    float rz = Random::Range(-0.1f, 0.1f);
    // The next raw number serves as a marker of the generator's position: one draw more or less
    // would give a different value below.
    uint32_t afterThree = Random::NextUInt();

    Random::InitState(77);
    Vec3 j = Vector3Extensions::JitterVector({2, 4, -8}, 0.5f, 0.25f, 0.1f);
    // The jitter is a fraction of the component itself, so x stays within 2 ± 1 and z within -8 ±
    // 0.8.
    EXPECT_FLOAT_EQ(j.x, 2 + rx * 2);
    EXPECT_FLOAT_EQ(j.y, 4 + ry * 4);
    EXPECT_FLOAT_EQ(j.z, -8 + rz * -8);
    EXPECT_EQ(Random::NextUInt(), afterThree);

    // All three draws happen even when there is nothing to jitter.
    Random::InitState(77);
    EXPECT_EQ(Vector3Extensions::JitterVector({2, 4, -8}), (Vec3{2, 4, -8}));
    EXPECT_EQ(Random::NextUInt(), afterThree);

    Random::InitState(5);
    for (int i = 0; i < 100; ++i) {
        // A component of 0 has nothing to scale and stays exactly 0, while y may move by half of 2
        // either way.
        Vec3 k = Vector3Extensions::JitterVector({0, 2, 0}, 0.5f, 0.5f, 0.5f);
        EXPECT_EQ(k.x, 0.0f);
        EXPECT_EQ(k.z, 0.0f);
        EXPECT_GE(k.y, 1.0f);
        EXPECT_LE(k.y, 3.0f);
    }
}

TEST(Vector3ExtensionsTest, NaNSafeVectorZeroesOnlyNaN) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN is not equal even to itself, so this comparison passes only once the NaN is replaced.
    // Infinities go through with their sign.
    EXPECT_EQ(Vector3Extensions::GetNaNSafeVector3({NAN, 1, inf}), (Vec3{0, 1, inf}));
    EXPECT_EQ(Vector3Extensions::GetNaNSafeVector3({-inf, NAN, -2}), (Vec3{-inf, 0, -2}));
}

}  // namespace
