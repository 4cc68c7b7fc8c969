/*
 * Checks helpers that show or hide scene objects and set position, rotation, Euler angles or
 * scale, whole or axis by axis, through a scene object or one of its components. The fixture
 * builds a child under a moved, turned and scaled parent, and tests write through a helper and
 * read the child's transform back. Single cases come first; tables of function pointers then drive
 * the setter forms through one shared loop. Rotations are compared as quaternions, because
 * different Euler triples can describe the same rotation.
 */
#include "support/engine_test.h"

#include "kestrix/engine/transform_extensions.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

using namespace platform;
using Kestrix::TransformExtensions;

namespace {

// An empty component whose sole purpose is to reach the child through the overloads that take a
// Component.
class Marker : public Component {
public:
    TIDYFOLD_CLASS(Marker)
};
// Boost.Describe needs the description in the namespace of the class, so it stands inside the
// unnamed one. It names Component as the base and lists no members.
BOOST_DESCRIBE_STRUCT(Marker, (Component), ())

void ExpectSameRotation(Quat a, Quat b) { EXPECT_NEAR(std::fabs(Quat::Dot(a, b)), 1.0f, 1e-5f); }
// Component by component (q and -q are the same rotation): a tenth of a degree shows.
void ExpectSameRotationClosely(Quat a, Quat b) {
    // Flipping the sign of a first makes the components comparable. The dot product alone is too
    // coarse: rotations 0.1 degrees apart give cos(0.05 degrees), about 1 - 4e-7, well inside a
    // tolerance of 1e-5, while their components differ by up to about 9e-4.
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
        // With these values the child's local y of 2 becomes a world y of 5 + 2 * 2 = 9, so mixing
        // up the two spaces shows in the numbers.
        parent->transform().localPosition = {10, 5, 0};
        parent->transform().localRotation = Quat::Euler(0, 90, 0);
        parent->transform().localScale = {2, 2, 2};
        child = &SceneObject::Create("Child");
        child->transform().SetParent(&parent->transform(), false);
        child->transform().localPosition = {1, 2, 3};
        marker = &child->AddComponent<Marker>();
    }
    // Plain pointers into the scene, not owned here. Once a test destroys child, neither child nor
    // marker may be used; a Ref can still be tested.
    SceneObject* parent = nullptr;
    SceneObject* child = nullptr;
    Marker* marker = nullptr;
};

TEST_F(TransformHelpers, ShowHideAndTheSafeFormsSkipDestroyedObjects) {
    // Hiding a component acts on the scene object that holds it, as the flag on child shows.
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
    // Destroying the object takes its component along, so after the frame both references are
    // empty. The four calls below have no expectation of their own: returning normally is the
    // result.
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
    // Sets world y and keeps x and z. Under this parent local y must become (0 - 5) / 2 = -2.5;
    // writing 0 straight into the local value would leave a world y of 5.
    TransformExtensions::SetPosition(*marker, std::nullopt, 0.0f);
    ExpectNear(child->transform().position(), {world.x, 0, world.z});

    const Vec3 local = child->transform().localPosition;
    TransformExtensions::SetLocalPosition(*child, std::nullopt, std::nullopt, 7.0f);
    ExpectNear(child->transform().localPosition, {local.x, local.y, 7});
    // A single float fills the x axis; y and z default to not given.
    TransformExtensions::SetLocalPosition(*marker, 4.0f);
    EXPECT_EQ(child->transform().localPosition.x, 4.0f);

    child->transform().localScale = {1, 2, 3};
    TransformExtensions::SetScale(*marker);  // nothing given: the same scale written back
    EXPECT_EQ(child->transform().localScale, Vec3(1, 2, 3));
    TransformExtensions::SetScale(*child, std::nullopt, 5.0f);
    EXPECT_EQ(child->transform().localScale, Vec3(1, 5, 3));

    // Kept Euler components are the engine's reading: -30 comes back as 330.
    child->transform().localRotation = Quat::Euler(-30, 0, 0);
    // The setter reads x as 330, puts in 90 for y and rebuilds the rotation from all three. 330
    // and -30 degrees are the same turn.
    TransformExtensions::SetLocalEulerAngles(*marker, std::nullopt, 90.0f);
    ExpectSameRotation(child->transform().localRotation, Quat::Euler(330, 90, 0));

    TransformExtensions::SetEulerAngles(*child, std::nullopt, std::nullopt, 45.0f);
    Vec3 e = child->transform().eulerAngles();
    EXPECT_NEAR(e.z, 45.0f, 1e-3f);
    // With no axis given, the angles just read go back in, so the reading must be stable from one
    // call to the next.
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
    // The target is a world rotation, so the local one has to cancel the parent's turn of 90
    // degrees; storing the angles locally would fail here.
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
    // At a pitch of exactly 90 degrees yaw and roll turn about the same axis, so 40 and 25 may be
    // read back as another pair for the same rotation. The check therefore compares rotations, not
    // angles, and the nearby pitches cover the range where small errors in the reading grow.
    for (float pitch : {89.2f, 89.9f, 90.0f, -89.2f, -90.0f}) {
        SCOPED_TRACE(pitch);
        const Quat turned = Quat::Euler(pitch, 40, 25);
        child->transform().SetRotation(turned);
        // Read back instead of reusing turned, so that rounding on the way through the parent does
        // not count against the setter.
        const Quat world = child->transform().rotation();
        TransformExtensions::SetEulerAngles(*child);
        ExpectSameRotationClosely(child->transform().rotation(), world);
        child->transform().localRotation = turned;
        TransformExtensions::SetLocalEulerAngles(*marker);
        ExpectSameRotationClosely(child->transform().localRotation, turned);
    }
}

namespace {

using Axis = TransformExtensions::Axis;
using TE = TransformExtensions;

// One row per vector property: its two setter forms, each for a scene object and a component.
struct VectorSetter {
    const char* name;
    void (*wholeOnObject)(SceneObject&, Vec3);
    void (*wholeOnComponent)(Component&, Vec3);
    void (*axesOnObject)(SceneObject&, Axis, Axis, Axis);
    void (*axesOnComponent)(Component&, Axis, Axis, Axis);
    Vec3 (*read)(const Transform&);  // Euler rows: the engine's reading of the rotation
    // Chooses the comparison: Vector rows compare the numbers, the Euler rows compare the local or
    // the world rotation, since a triple read back may differ from the one written.
    enum class Kind { Vector, LocalEuler, WorldEuler } kind;
};

// Lambdas without captures convert to the plain function pointers of the struct, and their
// parameter types select the overload under test. A new vector setter needs just one more row
// here.
const VectorSetter kVectorSetters[] = {
    {"SetLocalPosition", [](SceneObject& o, Vec3 v) { TE::SetLocalPosition(o, v); },
     [](Component& c, Vec3 v) { TE::SetLocalPosition(c, v); },
     [](SceneObject& o, Axis x, Axis y, Axis z) { TE::SetLocalPosition(o, x, y, z); },
     [](Component& c, Axis x, Axis y, Axis z) { TE::SetLocalPosition(c, x, y, z); },
     [](const Transform& t) { return t.localPosition; }, VectorSetter::Kind::Vector},
    {"SetPosition", [](SceneObject& o, Vec3 v) { TE::SetPosition(o, v); },
     [](Component& c, Vec3 v) { TE::SetPosition(c, v); },
     [](SceneObject& o, Axis x, Axis y, Axis z) { TE::SetPosition(o, x, y, z); },
     [](Component& c, Axis x, Axis y, Axis z) { TE::SetPosition(c, x, y, z); },
     [](const Transform& t) { return t.position(); }, VectorSetter::Kind::Vector},
    {"SetLocalEulerAngles", [](SceneObject& o, Vec3 v) { TE::SetLocalEulerAngles(o, v); },
     [](Component& c, Vec3 v) { TE::SetLocalEulerAngles(c, v); },
     [](SceneObject& o, Axis x, Axis y, Axis z) { TE::SetLocalEulerAngles(o, x, y, z); },
     [](Component& c, Axis x, Axis y, Axis z) { TE::SetLocalEulerAngles(c, x, y, z); },
     [](const Transform& t) { return t.localEulerAngles(); }, VectorSetter::Kind::LocalEuler},
    {"SetEulerAngles", [](SceneObject& o, Vec3 v) { TE::SetEulerAngles(o, v); },
     [](Component& c, Vec3 v) { TE::SetEulerAngles(c, v); },
     [](SceneObject& o, Axis x, Axis y, Axis z) { TE::SetEulerAngles(o, x, y, z); },
     [](Component& c, Axis x, Axis y, Axis z) { TE::SetEulerAngles(c, x, y, z); },
     [](const Transform& t) { return t.eulerAngles(); }, VectorSetter::Kind::WorldEuler},
    {"SetScale", [](SceneObject& o, Vec3 v) { TE::SetScale(o, v); }, [](Component& c, Vec3 v) { TE::SetScale(c, v); },
     [](SceneObject& o, Axis x, Axis y, Axis z) { TE::SetScale(o, x, y, z); },
     [](Component& c, Axis x, Axis y, Axis z) { TE::SetScale(c, x, y, z); }, [](const Transform& t) { return t.localScale; },
     VectorSetter::Kind::Vector},
};

// The rotation rows: a quaternion form and a form of Euler angles.
struct RotationSetter {
    const char* name;
    void (*quatOnObject)(SceneObject&, Quat);
    void (*quatOnComponent)(Component&, Quat);
    void (*eulerOnObject)(SceneObject&, Vec3);
    void (*eulerOnComponent)(Component&, Vec3);
    // True when the result is to be read from the world rotation, false for the local one.
    bool world;
};

const RotationSetter kRotationSetters[] = {
    {"SetLocalRotation", [](SceneObject& o, Quat q) { TE::SetLocalRotation(o, q); },
     [](Component& c, Quat q) { TE::SetLocalRotation(c, q); }, [](SceneObject& o, Vec3 e) { TE::SetLocalRotation(o, e); },
     [](Component& c, Vec3 e) { TE::SetLocalRotation(c, e); }, false},
    {"SetRotation", [](SceneObject& o, Quat q) { TE::SetRotation(o, q); },
     [](Component& c, Quat q) { TE::SetRotation(c, q); }, [](SceneObject& o, Vec3 e) { TE::SetRotation(o, e); },
     [](Component& c, Vec3 e) { TE::SetRotation(c, e); }, true},
};

}  // namespace

// Every setter form, on the scene object and on a component of it, with every subset of the
// optional components given. Distinct values per axis and a turned, scaled parent show a
// component written to the wrong axis or a world value written as the local one.
TEST_F(TransformHelpers, EverySetterFormWritesItsPropertyForObjectsAndComponents) {
    // The three numbers differ within each triple, so swapped axes cannot go unnoticed. The scale
    // row uses givenPosition as well.
    const Vec3 givenPosition{11, 22, 33}, givenAngles{10, 200, 35};
    // Runs before each setter call, so no result can come from the call before it.
    auto reset = [&] {
        Transform& t = child->transform();
        t.localPosition = {1, 2, 3};
        t.localRotation = Quat::Euler(20, 40, 60);
        t.localScale = {4, 5, 6};
    };
    for (const VectorSetter& row : kVectorSetters) {
        const bool euler = row.kind != VectorSetter::Kind::Vector;
        const Vec3 given = euler ? givenAngles : givenPosition;
        auto expectWritten = [&](Vec3 expected) {
            const Transform& t = child->transform();
            // For Euler rows the expected triple may mix given angles with ones read earlier, so
            // it is turned into a rotation before comparing.
            if (row.kind == VectorSetter::Kind::Vector) ExpectNear(row.read(t), expected);
            else
                ExpectSameRotationClosely(row.kind == VectorSetter::Kind::WorldEuler ? t.rotation() : t.localRotation,
                                          Quat::Euler(expected));
        };
        for (bool onComponent : {false, true}) {
            SCOPED_TRACE(::testing::Message() << row.name << (onComponent ? " on a component" : " on a scene object"));
            reset();
            if (onComponent) row.wholeOnComponent(*marker, given);
            else row.wholeOnObject(*child, given);
            expectWritten(given);

            // Bits 0, 1 and 2 stand for x, y and z. Mask 5 gives x and z, so SetLocalPosition
            // starting from (1, 2, 3) must end at (11, 2, 33). Mask 0 must change nothing, and
            // mask 7 must match the whole-value form.
            for (int mask = 0; mask < 8; ++mask) {
                SCOPED_TRACE(::testing::Message()
                             << "given x " << (mask & 1) << ", y " << ((mask >> 1) & 1) << ", z " << ((mask >> 2) & 1));
                reset();
                // Must be read after the reset and before the setter: these are the values that
                // axes not given have to keep.
                const Vec3 before = row.read(child->transform());
                const Axis x = mask & 1 ? Axis(given.x) : std::nullopt;
                const Axis y = mask & 2 ? Axis(given.y) : std::nullopt;
                const Axis z = mask & 4 ? Axis(given.z) : std::nullopt;
                if (onComponent) row.axesOnComponent(*marker, x, y, z);
                else row.axesOnObject(*child, x, y, z);
                expectWritten({x.value_or(before.x), y.value_or(before.y), z.value_or(before.z)});
            }
        }
    }
    for (const RotationSetter& row : kRotationSetters) {
        // Reads the transform when called, so it sees the state after the latest setter.
        auto written = [&] { return row.world ? child->transform().rotation() : child->transform().localRotation; };
        for (bool onComponent : {false, true}) {
            SCOPED_TRACE(::testing::Message() << row.name << (onComponent ? " on a component" : " on a scene object"));
            reset();
            const Quat q = Quat::Euler(5, 15, 25);
            if (onComponent) row.quatOnComponent(*marker, q);
            else row.quatOnObject(*child, q);
            ExpectSameRotationClosely(written(), q);
            // Without this reset the Euler form would start from the quaternion form's result, not
            // from the common state.
            reset();
            if (onComponent) row.eulerOnComponent(*marker, givenAngles);
            else row.eulerOnObject(*child, givenAngles);
            ExpectSameRotationClosely(written(), Quat::Euler(givenAngles));
        }
    }
}
