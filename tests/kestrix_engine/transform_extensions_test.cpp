#include "support/engine_test.h"

#include "kestrix/engine/transform_extensions.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

using namespace platform;
using Kestrix::TransformExtensions;

namespace {

class Marker : public Component {};
BOOST_DESCRIBE_STRUCT(Marker, (Component), ())

void ExpectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, 1e-5f); }
// Component by component (q and -q are the same rotation): a tenth of a degree shows.
void ExpectSameRotationClosely(Quat a, Quat b) {
    const float sign = Quat::Dot(a, b) < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(a.x * sign, b.x, 1e-5f);
    EXPECT_NEAR(a.y * sign, b.y, 1e-5f);
    EXPECT_NEAR(a.z * sign, b.z, 1e-5f);
    EXPECT_NEAR(a.w * sign, b.w, 1e-5f);
}
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TIDYFOLD_REFLECT_CLASS(Marker)

class TransformHelpers : public tidyfold_test::EngineTest {
protected:
    // A child under a moved, turned and scaled parent, so that local and world values differ.
    void SetUp() override {
        EngineTest::SetUp();
        parent = &SceneObject::Create("Parent");
        parent->transform().localPosition = {10, 5, 0};
        parent->transform().localRotation = Quat::Euler(0, 90, 0);
        parent->transform().localScale = {2, 2, 2};
        child = &SceneObject::Create("Child");
        child->transform().SetParent(&parent->transform(), false);
        child->transform().localPosition = {1, 2, 3};
        marker = &child->AddComponent<Marker>();
    }
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    Marker* marker = nullptr;
};

TEST_F(TransformHelpers, ShowHideAndTheSafeFormsSkipDestroyedObjects) {
    TransformExtensions::Hide(*marker);
    EXPECT_FALSE(child->activeSelf());
    TransformExtensions::SafeShow(Ref<Component>(marker));
    EXPECT_TRUE(child->activeSelf());
    TransformExtensions::SafeHide(Ref<SceneObject>(child));
    EXPECT_FALSE(child->activeSelf());
    TransformExtensions::Show(*child);
    EXPECT_TRUE(child->activeSelf());

    Ref<Component> gone(marker);
    Ref<SceneObject> goneObject(child);
    Destroy(child);
    Frame();
    ASSERT_FALSE(gone);
    TransformExtensions::SafeHide(gone);  // nothing to do, no crash
    TransformExtensions::SafeShow(goneObject);
    TransformExtensions::SafeShow(Ref<Component>());
    TransformExtensions::SafeHide(Ref<SceneObject>());
}

TEST_F(TransformHelpers, PartialSettersWriteBackTheWholeValue) {
    Vec3 world = child->transform().position();
    TransformExtensions::SetPosition(*marker, std::nullopt, 0.0f);
    ExpectNear(child->transform().position(), {world.x, 0, world.z});

    TransformExtensions::SetLocalPosition(*child, std::nullopt, std::nullopt, 7.0f);
    ExpectNear(child->transform().localPosition, {1, child->transform().localPosition.y, 7});
    TransformExtensions::SetLocalPosition(*marker, 4.0f);
    EXPECT_EQ(child->transform().localPosition.x, 4.0f);

    child->transform().localScale = {1, 2, 3};
    TransformExtensions::SetScale(*marker);  // nothing given: the same scale written back
    EXPECT_EQ(child->transform().localScale, Vec3(1, 2, 3));
    TransformExtensions::SetScale(*child, std::nullopt, 5.0f);
    EXPECT_EQ(child->transform().localScale, Vec3(1, 5, 3));

    // Kept Euler components are the engine's reading: -30 comes back as 330.
    child->transform().localRotation = Quat::Euler(-30, 0, 0);
    TransformExtensions::SetLocalEulerAngles(*marker, std::nullopt, 90.0f);
    ExpectSameRotation(child->transform().localRotation, Quat::Euler(330, 90, 0));

    TransformExtensions::SetEulerAngles(*child, std::nullopt, std::nullopt, 45.0f);
    Vec3 e = child->transform().eulerAngles();
    EXPECT_NEAR(e.z, 45.0f, 1e-3f);
    TransformExtensions::SetEulerAngles(*marker);
    ExpectNear(child->transform().eulerAngles(), e);
}

TEST_F(TransformHelpers, WholeValueSettersForObjectsAndComponents) {
    TransformExtensions::SetPosition(*child, Vec3{3, 4, 5});
    ExpectNear(child->transform().position(), {3, 4, 5});
    TransformExtensions::SetLocalPosition(*marker, Vec3{0, 1, 0});
    EXPECT_EQ(child->transform().localPosition, Vec3(0, 1, 0));
    TransformExtensions::SetScale(*marker, Vec3{2, 2, 2});
    EXPECT_EQ(child->transform().localScale, Vec3(2, 2, 2));

    TransformExtensions::SetLocalRotation(*marker, Vec3{0, 45, 0});
    ExpectSameRotation(child->transform().localRotation, Quat::Euler(0, 45, 0));
    TransformExtensions::SetLocalRotation(*child, Quat::Identity());
    EXPECT_EQ(child->transform().localRotation, Quat::Identity());
    TransformExtensions::SetRotation(*marker, Vec3{10, 20, 30});
    ExpectSameRotation(child->transform().rotation(), Quat::Euler(10, 20, 30));
    TransformExtensions::SetRotation(*child, Quat::Identity());
    ExpectSameRotation(child->transform().rotation(), Quat::Identity());
    TransformExtensions::SetLocalEulerAngles(*child, Vec3{0, 0, 90});
    ExpectSameRotation(child->transform().localRotation, Quat::Euler(0, 0, 90));
    TransformExtensions::SetEulerAngles(*marker, Vec3{0, 30, 0});
    ExpectSameRotation(child->transform().rotation(), Quat::Euler(0, 30, 0));
}

// Nothing given: the engine's reading of the angles goes back in and the rotation stays, also
// close to the pole where yaw and roll trade places.
TEST_F(TransformHelpers, EulerSettersWithNothingGivenKeepTheRotationNearThePoles) {
    for (float pitch : {89.2f, 89.9f, 90.0f, -89.2f, -90.0f}) {
        SCOPED_TRACE(pitch);
        const Quat turned = Quat::Euler(pitch, 40, 25);
        child->transform().SetRotation(turned);
        const Quat world = child->transform().rotation();
        TransformExtensions::SetEulerAngles(*child);
        ExpectSameRotationClosely(child->transform().rotation(), world);
        child->transform().localRotation = turned;
        TransformExtensions::SetLocalEulerAngles(*marker);
        ExpectSameRotationClosely(child->transform().localRotation, turned);
    }
}
