/*
 * Checks transform hierarchies and quaternion helpers against values worked out by hand, and the
 * order in which searches visit objects. Vectors that come out of rotations are compared within
 * 1e-4 per component, because such results are not exact in float; the identity and zero results
 * of degenerate input are compared exactly.
 */
#include "support/engine_test.h"

#include "platform/object/transform.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"

using namespace platform;

class Transforms : public tidyfold_test::EngineTest {};

static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, WorldPoseComposesThroughParents) {
    auto& p = SceneObject::Create("P").transform();
    p.localPosition = {1, 0, 0};
    p.localRotation = Quat::Euler(0, 90, 0);  // +z turns to +x
    p.localScale = {2, 2, 2};
    auto& c = SceneObject::Create("C").transform();
    c.SetParent(&p, false);
    c.localPosition = {0, 0, 1};
    // The parent's scale, rotation and position apply in that order: (0,0,1) becomes (0,0,2), then
    // (2,0,0), then (3,0,0).
    ExpectNear(c.position(), {3, 0, 0});
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(c.lossyScale(), {2, 2, 2});
    c.SetPosition({1, 4, 0});
    ExpectNear(c.position(), {1, 4, 0});
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({0.5f, -1, 2})), {0.5f, -1, 2});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalPose) {
    auto& p = SceneObject::Create("P").transform();
    p.localPosition = {5, 0, 0};
    p.localRotation = Quat::Euler(0, 0, 90);
    auto& c = SceneObject::Create("C").transform();
    c.localPosition = {1, 1, 1};
    // Keeping the world pose means recomputing the local one: (1,1,1) - (5,0,0) = (-4,1,1), which
    // turned back by 90 degrees about z gives a local position of (1,4,1).
    c.SetParent(&p, true);
    ExpectNear(c.position(), {1, 1, 1});
    c.SetParent(nullptr, true);
    ExpectNear(c.position(), {1, 1, 1});
    c.SetParent(&p, false);
    ExpectNear(c.localPosition, {1, 1, 1});
    ExpectNear(c.position(), {4, 1, 1});  // z-rotation by 90: (1,1) -> (-1,1)
    EXPECT_EQ(p.childCount(), 1);
    // A parent cannot become its own child's child.
    LogCapture log;
    p.SetParent(&c);
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(Transforms, EulerOrderIsZThenXThenYAndLookRotationMapsForward) {
    Quat q = Quat::Euler(90, 90, 0);  // x first (given z = 0): forward -> down, then y: down stays down
    ExpectNear(q * Vec3::Forward(), {0, -1, 0});
    // The x turn takes up to forward, then the y turn takes forward to right.
    ExpectNear(q * Vec3::Up(), {1, 0, 0});
    Quat zx = Quat::Euler(90, 0, 90);  // z first: right -> up; then x: up -> forward
    ExpectNear(zx * Vec3::Right(), {0, 0, 1});
    // Compares what the rotations do to a vector and not the angles, since different angle triples
    // can describe the same rotation.
    ExpectNear(Quat::Euler(Quat::Euler(10, 20, 30).EulerAngles()) * Vec3(1, 2, 3), Quat::Euler(10, 20, 30) * Vec3(1, 2, 3));
    ExpectNear(Quat::LookRotation({1, 0, 0}) * Vec3::Forward(), {1, 0, 0});
    EXPECT_EQ(Quat::LookRotation({0, 0, 0}), Quat::Identity());
    // A length of 0.000005 counts as zero, so the result is the zero vector and not a unit vector
    // along x.
    EXPECT_EQ(Vec3(0.000005f, 0, 0).Normalized(), Vec3());
}

TEST_F(Transforms, SearchesFollowTheHierarchyOrder) {
    auto& root = SceneObject::Create("Root");
    auto& a = SceneObject::Create("A");
    auto& b = SceneObject::Create("B");
    auto& a1 = SceneObject::Create("A1");
    a.transform().SetParent(&root.transform());
    b.transform().SetParent(&root.transform());
    a1.transform().SetParent(&a.transform());
    EXPECT_EQ(root.transform().Find("A/A1"), &a1.transform());
    auto all = root.GetComponentsInChildren<Transform>();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], &a1.transform());  // depth-first, own object first
    EXPECT_EQ(a1.GetComponentInParent<Transform>(), &a1.transform());
    a.SetActive(false);
    // Deactivating A hides A1 with it, which leaves Root and B; passing true counts the inactive
    // ones too.
    EXPECT_EQ(root.GetComponentsInChildren<Transform>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Transform>(true).size(), 4u);
    EXPECT_EQ(SceneObject::Find("A1"), nullptr);
}
