// Cameras: the main camera, screen rays and screen points.
#include <cmath>

#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/render/camera.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

// The object is given no parent, so the local position and rotation are also the world ones. The
// Euler angles are in degrees.
Camera& MakeCamera(const char* name, const char* tag, Vec3 position = {}, Vec3 euler = {}) {
    auto& o = SceneObject::Create(name);
    o.tag = tag;
    o.transform().localPosition = position;
    o.transform().localRotation = Quat::Euler(euler);
    return o.AddComponent<Camera>();
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

class Cameras : public tidyfold_test::EngineTest {
protected:
    // Half as wide as high, with the centre at (200, 400); the expected rays below are worked out
    // from this.
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(400, 800);
    }
};

// The lookup follows changes as they happen: first drops out by its component, second by its
// object, and with neither left the result is null although the untagged camera is still active.
TEST_F(Cameras, MainIsTheFirstEnabledActiveCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera("Other", "Untagged");
    auto& first = MakeCamera("First", "MainCamera");
    auto& second = MakeCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Cameras, PerspectiveRaysOpenByTheVerticalFieldOfView) {
    auto& cam = MakeCamera("Cam", "MainCamera", {1, 2, 3});
    cam.fieldOfView = 90;  // the top edge of the screen at 45 degrees
    cam.nearClipPlane = 0.5f;

    const Ray centre = cam.ScreenPointToRay({200, 400, 0});
    // The ray starts on the near plane and not at the camera: 3 + 0.5 = 3.5 in z.
    ExpectNear(centre.origin, {1, 2, 3.5f});
    ExpectNear(centre.direction, {0, 0, 1});

    const Ray top = cam.ScreenPointToRay({200, 800, 7});  // z plays no part
    ExpectNear(top.direction, Vec3{0, 1, 1}.Normalized());
    // Half as wide as high: the right edge at atan(0.5).
    const Ray right = cam.ScreenPointToRay({400, 400, 0});
    ExpectNear(right.direction, Vec3{0.5f, 0, 1}.Normalized());
    // The corner combines both edges: 0.5 to the left and 1 down for 1 forward, then normalized.
    const Ray bottomLeft = cam.ScreenPointToRay({0, 0, 0});
    ExpectNear(bottomLeft.direction, Vec3{-0.5f, -1, 1}.Normalized());
}

TEST_F(Cameras, RaysTurnWithTheCameraAndIgnoreItsScale) {
    auto& cam = MakeCamera("Cam", "MainCamera", {0, 10, 0}, {90, 0, 0});  // looking straight down
    cam.transform().localScale = {3, 3, 3};
    const Ray centre = cam.ScreenPointToRay({200, 400, 0});
    ExpectNear(centre.direction, {0, -1, 0});
    // Up on the screen is +z in the world for a camera looking down.
    EXPECT_GT(cam.ScreenPointToRay({200, 700, 0}).direction.z, 0.1f);
}

// Goes from screen to world and back in both projections, at the centre and near two corners, with
// a camera that is both moved and turned.
TEST_F(Cameras, WorldToScreenPointUndoesScreenPointToRay) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        Engine::Reset();
        auto& cam = MakeCamera("Cam", "MainCamera", {0, 11, -3}, {70, 10, 0});
        cam.orthographic = ortho;
        for (Vec3 screen : {Vec3{200, 400, 0}, Vec3{10, 790, 0}, Vec3{333, 12, 0}}) {
            const Ray ray = cam.ScreenPointToRay(screen);
            const Vec3 world = ray.GetPoint(7.5f);
            const Vec3 back = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 0.01f);
            EXPECT_NEAR(back.y, screen.y, 0.01f);
            // Uses back.z and not 7.5: 7.5 is a length along the ray from its origin, which
            // differs from the depth when the ray is slanted or starts on the near plane.
            ExpectNear(cam.ScreenToWorldPoint({screen.x, screen.y, back.z}), world, 1e-3f);
        }
        EXPECT_LT(cam.WorldToScreenPoint(cam.transform().position() - cam.transform().forward()).z, 0) << "behind";
    }
}

TEST_F(Cameras, OrthographicRaysRunParallel) {
    auto& cam = MakeCamera("Cam", "MainCamera");
    cam.orthographic = true;
    // Half the height of the view, so the top edge is at y 2 and, with the screen half as wide as
    // high, the right edge at x 1. The origin again lies on the near plane, here z 1.
    cam.orthographicSize = 2;
    cam.nearClipPlane = 1;
    const Ray corner = cam.ScreenPointToRay({400, 800, 0});
    ExpectNear(corner.direction, {0, 0, 1});
    ExpectNear(corner.origin, {1, 2, 1});  // half as wide as high
}
