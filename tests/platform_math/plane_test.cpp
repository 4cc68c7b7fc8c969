/*
 * Pins down the plane's conventions: a unit normal, a distance for which dot(normal, p) + distance
 * is 0 on the plane, and sides told by the sign of that sum. The tests go from construction
 * through point queries to ray casts, whose distance comes back through an out parameter even when
 * the cast returns false.
 */
#include "platform/math/plane.h"

#include <gtest/gtest.h>

namespace {

using platform::Plane;
using platform::Vec3;

// Raycast takes it by its origin and direction members, next to the form with two separate
// vectors.
struct TestRay {
    Vec3 origin;
    Vec3 direction;
};

TEST(PlaneTest, ConstructionNormalizesTheNormal) {
    Plane p({0, 0, 4}, Vec3{0, 0, 3});
    EXPECT_EQ(p.normal, (Vec3{0, 0, 1}));
    EXPECT_EQ(p.distance, -3.0f);
    // A number is taken as the distance as it stands: 1.5 is not divided by the given normal's
    // length of 2.
    Plane q({0, 2, 0}, 1.5f);
    EXPECT_EQ(q.normal, (Vec3{0, 1, 0}));
    EXPECT_EQ(q.distance, 1.5f);
    Plane r({0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0});  // counter-clockwise seen from +z
    EXPECT_EQ(r.normal, (Vec3{0, 0, 1}));
    EXPECT_EQ(r.distance, 0.0f);
    EXPECT_EQ(p.flipped().normal, (Vec3{0, 0, -1}));
    EXPECT_EQ(p.flipped().distance, 3.0f);
}

TEST(PlaneTest, SidesDistancesAndClosestPoints) {
    Plane p({0, 1, 0}, Vec3{0, 2, 0});
    EXPECT_EQ(p.GetDistanceToPoint({5, 7, -1}), 5.0f);
    EXPECT_EQ(p.GetDistanceToPoint({5, -1, -1}), -3.0f);
    EXPECT_TRUE(p.GetSide({0, 3, 0}));
    EXPECT_FALSE(p.GetSide({0, 1, 0}));
    EXPECT_FALSE(p.GetSide({9, 2, 9}));  // on the plane
    EXPECT_TRUE(p.SameSide({0, 5, 0}, {3, 2.5f, 1}));
    EXPECT_FALSE(p.SameSide({0, 5, 0}, {3, -2.5f, 1}));
    EXPECT_EQ(p.ClosestPointOnPlane({4, 9, -6}), (Vec3{4, 2, -6}));
}

TEST(PlaneTest, RaycastGivesTheSignedDistanceAlongTheRay) {
    Plane ahead({0, 0, 1}, Vec3{0, 0, 5});
    float enter = -1;
    EXPECT_TRUE(ahead.Raycast(TestRay{{1, 1, -5}, {0, 0, 1}}, enter));
    EXPECT_EQ(enter, 10.0f);
    // The normal's orientation does not matter for the distance.
    EXPECT_TRUE(ahead.flipped().Raycast({1, 1, -5}, {0, 0, 1}, enter));
    EXPECT_EQ(enter, 10.0f);
    // Oblique: the distance is measured along the direction.
    const float s = 0.6f, c = 0.8f;
    // The plane is 4 ahead in z and the ray gains 0.8 per unit of length, so the distance is 4 /
    // 0.8 = 5.
    EXPECT_TRUE(ahead.Raycast({0, 0, 1}, {s, 0, c}, enter));
    EXPECT_FLOAT_EQ(enter, 5.0f);

    Plane behind({0, 0, 1}, Vec3{0, 0, -5});
    // A plane behind the origin gives false, yet enter still gets the negative distance.
    EXPECT_FALSE(behind.Raycast({0, 0, 0}, {0, 0, 1}, enter));
    EXPECT_EQ(enter, -5.0f);

    // Set to a value other than 0, so that the 0 afterwards must have been written by the call.
    enter = 7;
    EXPECT_FALSE(ahead.Raycast({0, 0, 0}, {1, 0, 0}, enter));  // parallel
    EXPECT_EQ(enter, 0.0f);
    // Approximately 0 is all but exactly 0: only a handful of the smallest subnormals count.
    EXPECT_FALSE(ahead.Raycast({0, 0, 0}, {1, 0, 4e-45f}, enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_TRUE(ahead.Raycast({0, 0, 0}, {1, 0, 1e-30f}, enter));
    EXPECT_EQ(enter, 5e30f);
}

}  // namespace
