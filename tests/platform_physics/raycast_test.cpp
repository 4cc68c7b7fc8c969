// Ray casts against box colliders: the geometry of one box, then the choice among many.
#include <cmath>

#include "platform/object/scene_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

// Each test builds a small scene with Box, casts through Physics::Raycast, and checks the returned
// bool and what the RaycastHit holds afterwards. Box hands back a reference to the collider in the
// scene, so a test can go on changing its transform, size or enabled state and expects the very
// next cast to see the change. The geometry table runs one box per row from a reset engine, while
// the later tests share one scene from start to end, so the order of their steps matters.
BoxCollider& Box(const char* name, Vec3 position, Vec3 size = {1, 1, 1}) {
    auto& o = SceneObject::Create(name);
    o.transform().localPosition = position;
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    return box;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace

class Raycast : public tidyfold_test::EngineTest {};

TEST_F(Raycast, BoxGeometryFollowsPositionRotationAndScale) {
    struct Case {
        const char* what;
        Vec3 position, eulerDegrees, scale, center, size;
        Ray ray;
        bool hits;
        float distance;
        // A zero normal in a hit row means the normal is not checked.
        Vec3 normal;
    };
    // Distances run to the near face: "straight on" has its centre at 5 and half of size 2 in
    // front of it, giving 4, and "turned and scaled" gives 10 - 6 / 2 = 7.
    const Case cases[] = {
        {"straight on", {0, 0, 5}, {}, {1, 1, 1}, {}, {2, 2, 2}, Ray({0, 0, 0}, {0, 0, 1}), true, 4, {0, 0, -1}},
        {"from above", {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 2, 2}, Ray({0, 10, 0}, {0, -1, 0}), true, 9, {0, 1, 0}},
        {"offset centre", {0, 0, 5}, {}, {1, 1, 1}, {0, 0, 1}, {2, 2, 2}, Ray({0, 0, 0}, {0, 0, 1}), true, 5, {0, 0, -1}},
        {"passes beside", {3, 0, 5}, {}, {1, 1, 1}, {}, {2, 2, 2}, Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"behind the origin", {0, 0, -5}, {}, {1, 1, 1}, {}, {2, 2, 2}, Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
        {"starts inside", {0, 0, 0}, {}, {1, 1, 1}, {}, {2, 2, 2}, Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
        // A unit cube turned 45 degrees about y shows its edge: half a diagonal nearer.
        {"turned",
         {0, 0, 5},
         {0, 45, 0},
         {1, 1, 1},
         {},
         {1, 1, 1},
         Ray({0, 0, 0}, {0, 0, 1}),
         true,
         5 - std::sqrt(0.5f),
         {0, 0, 0}},
        // Scaled 4x along z, the box reaches from z = 3 to z = 7.
        {"scaled unevenly", {0, 0, 5}, {}, {1, 1, 4}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, 1}), true, 3, {0, 0, -1}},
        // Turned 90 degrees about y, its long local x axis lies along world z.
        {"turned and scaled",
         {0, 0, 10},
         {0, 90, 0},
         {6, 1, 1},
         {},
         {1, 1, 1},
         Ray({0, 0, 0}, {0, 0, 1}),
         true,
         7,
         {0, 0, -1}},
        {"flat box", {0, 0, 5}, {}, {1, 0, 1}, {}, {1, 1, 1}, Ray({0, 0, 0}, {0, 0, 1}), false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a fresh scene, the box left at z = 5 by an earlier row would be hit by "passes
        // beside".
        Engine::Reset();
        auto& box = Box("Box", c.position);
        box.transform().localRotation = Quat::Euler(c.eulerDegrees);
        box.transform().localScale = c.scale;
        box.center = c.center;
        box.size = c.size;
        RaycastHit hit;
        // An assertion, since the checks below read a hit that a miss would not have filled.
        ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.point, c.ray.GetPoint(c.distance));
        // The "turned" row strikes the edge where two faces meet, so either face's normal would
        // do.
        if (c.normal.SqrMagnitude() > 0) ExpectNear(hit.normal, c.normal);
        EXPECT_EQ(hit.collider.get(), &box);
        EXPECT_EQ(hit.transform.get(), &box.transform());
    }
}

TEST_F(Raycast, ChildBoxesLiveInTheirParentsSpace) {
    auto& parent = SceneObject::Create("Parent");
    parent.transform().localPosition = {0, 0, 10};
    parent.transform().localScale = {1, 1, 2};
    auto& child = Box("Child", {0, 0, 1});  // at z = 12 in the world, 2 deep
    // With false the child keeps its local position, now read in the parent's space: 10 + 2 * 1 =
    // 12, and the near face is at 11.
    child.transform().SetParent(&parent.transform(), false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.distance, 11, 1e-4f);
}

TEST_F(Raycast, TakesTheNearestEnabledColliderOnAnActiveObjectWithinReach) {
    // Unit boxes put the near faces at 2.5, 5.5 and 8.5.
    auto& near = Box("Near", {0, 0, 3});
    auto& far = Box("Far", {0, 0, 6});
    auto& layered = Box("Layered", {0, 0, 9});
    layered.sceneObject().layer = 5;
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;

    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &near);

    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &far);

    far.sceneObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider.get(), &layered);

    // Only Layered can still be hit, and its face at 8.5 is out of reach.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 8.0f)) << "beyond the distance";
    EXPECT_FALSE(Physics::Raycast(ray, hit, Physics::kInfinity, ~(1 << 5))) << "layer masked out";

    near.SetEnabled(true);
    // The reach equals the distance to the face, so the limit is inclusive.
    EXPECT_TRUE(Physics::Raycast(ray, hit, 2.5f)) << "the near face lies at 2.5";
    EXPECT_EQ(hit.collider.get(), &near);
}

TEST_F(Raycast, AMissLeavesTheHitUntouched) {
    Box("Box", {5, 0, 0});
    RaycastHit hit;
    // An arbitrary value that a miss must not overwrite.
    hit.distance = 42;
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 0}), hit)) << "a ray without direction";
    EXPECT_EQ(hit.distance, 42);
    EXPECT_FALSE(hit.collider);
}
