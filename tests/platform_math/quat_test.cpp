#include "platform/math/quat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Quat;
using platform::Vec3;

// The Euler reading gives back the rotation it was read from, to float precision, at every
// pitch: close to the poles, where only the sum or difference of yaw and roll is well defined,
// and on them. Where the triple is unique (pitch inside +-90) it is the triple written.
TEST(QuatTest, EulerAnglesReadBackTheRotationAtEveryPitch) {
    const float pitches[] = {0,       45, 80,  89,  89.19f, 89.2f,  89.5f,  89.9f,   89.99f, 89.999f, 90,
                             90.001f, 91, 135, -45, -89,    -89.2f, -89.9f, -89.99f, -90,    -91};
    const Vec3 turns[] = {{0, 0, 0}, {0, 30, 50}, {0, 200, 300}, {0, 359, 1}, {0, 90, 0}};
    for (float pitch : pitches) {
        for (Vec3 turn : turns) {
            const Vec3 written{pitch, turn.y, turn.z};
            SCOPED_TRACE(::testing::Message() << "Euler " << written.x << ", " << written.y << ", " << written.z);
            const Quat q = Quat::Euler(written);
            const Vec3 read = q.EulerAngles();
            for (float angle : {read.x, read.y, read.z}) {
                EXPECT_GE(angle, 0.0f);
                EXPECT_LT(angle, 360.0f);
            }
            const Quat back = Quat::Euler(read);
            const float sign = Quat::Dot(q, back) < 0 ? -1.0f : 1.0f;
            EXPECT_NEAR(back.x * sign, q.x, 1e-6f);
            EXPECT_NEAR(back.y * sign, q.y, 1e-6f);
            EXPECT_NEAR(back.z * sign, q.z, 1e-6f);
            EXPECT_NEAR(back.w * sign, q.w, 1e-6f);
            if (std::fabs(pitch) <= 89.5f) {
                // Degrees on a circle: 359.9999 and 0 are neighbours.
                auto expectSameAngle = [](float a, float b) {
                    EXPECT_NEAR(std::remainder(a - b, 360.0f), 0.0f, 2e-3f) << a << " vs " << b;
                };
                expectSameAngle(read.x, written.x);
                expectSameAngle(read.y, written.y);
                expectSameAngle(read.z, written.z);
            }
        }
    }
    // On a pole yaw takes the whole turn and roll is 0.
    Vec3 pole = Quat::Euler(90, 20, 0).EulerAngles();
    EXPECT_NEAR(pole.x, 90, 1e-4f);
    EXPECT_NEAR(pole.y, 20, 1e-3f);
    EXPECT_EQ(pole.z, 0.0f);
}

// Small angles too: tests compare rotations with Angle at tolerances of a hundredth of a degree.
TEST(QuatTest, AngleMeasuresSmallAndLargeTurnsBetweenRotations) {
    const Quat turned = Quat::Euler(20, 30, 40);
    for (float degrees : {0.001f, 0.01f, 0.05f, 0.15f, 1.0f, 45.0f, 90.0f, 179.0f}) {
        SCOPED_TRACE(degrees);
        const Quat further = Quat::AngleAxis(degrees, Vec3{1, 2, 3}) * turned;
        EXPECT_NEAR(Quat::Angle(turned, further), degrees, 2e-3f + degrees * 1e-5f);
        EXPECT_NEAR(Quat::Angle(further, turned), degrees, 2e-3f + degrees * 1e-5f);
    }
    const Quat same{-turned.x, -turned.y, -turned.z, -turned.w};  // q and -q: one rotation
    EXPECT_NEAR(Quat::Angle(turned, same), 0.0f, 1e-3f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::AngleAxis(270, Vec3::Up())), 90.0f, 1e-3f);
}

}  // namespace
