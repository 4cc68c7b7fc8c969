/*
 * Checks the projection of a screen point onto a world plane, given either as a constant z or as a
 * normal and a point. The fixture resets the engine, fixes the screen size and places one camera
 * on the z axis, so expected points follow from simple geometry. The cases cover planes ahead,
 * behind and parallel to the view ray.
 */
#include <gtest/gtest.h>

#include "kestrix/math/camera_extensions.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace {

using Kestrix::CameraExtensions;
using platform::Vec3;

class CameraExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Reset();
        // Makes (200, 400) the screen centre, whose ray runs straight along the z axis.
        platform::Screen::SetSize(400, 800);
        auto& o = platform::SceneObject::Create("Cam");
        o.tag = "MainCamera";
        camera = &o.AddComponent<platform::Camera>();
        o.transform().localPosition = {0, 0, -10};  // looks along +z
    }
    void TearDown() override { platform::Engine::Reset(); }
    platform::Camera* camera = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(CameraExtensionsTest, ScreenCentreMeetsTheConstantZPlaneStraightAhead) {
    ExpectNear(CameraExtensions::GetWorldPositionOnPlane(*camera, {200, 400, 0}, 5.0f), {0, 0, 5});
    // Off-centre points land on the plane too, farther out.
    Vec3 p = CameraExtensions::GetWorldPositionOnPlane(*camera, {400, 800, 0}, 5.0f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_GT(p.y, 0.0f);
}

TEST_F(CameraExtensionsTest, APlaneBehindTheCameraGivesAPointBehindTheRayOrigin) {
    platform::Ray ray = camera->ScreenPointToRay({200, 400, 0});
    Vec3 p = CameraExtensions::GetWorldPositionOnPlane(*camera, {200, 400, 0}, -20.0f);
    // The plane lies 10 units behind the camera at z = -10. The line is followed backwards to
    // reach it, hence the negative dot product below.
    EXPECT_NEAR(p.z, -20.0f, 1e-4f);
    EXPECT_LT(Vec3::Dot(p - ray.origin, ray.direction), 0.0f);
}

TEST_F(CameraExtensionsTest, AParallelPlaneGivesTheRayOrigin) {
    platform::Ray ray = camera->ScreenPointToRay({200, 400, 0});
    // The horizontal plane y = -3 through the view axis direction: the centre ray runs along it.
    Vec3 p = CameraExtensions::GetWorldPositionOnPlane(*camera, {200, 400, 0}, {0, 1, 0}, {0, -3, 0});
    ExpectNear(p, ray.origin);
    // A plane given by an unnormalized normal is the same plane.
    ExpectNear(CameraExtensions::GetWorldPositionOnPlane(*camera, {200, 400, 0}, {0, 0, 7}, {0, 0, 2}), {0, 0, 2});
}

}  // namespace
