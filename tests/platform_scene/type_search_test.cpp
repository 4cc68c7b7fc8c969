/*
 * Checks that component searches, casts and copies go by the class a component declares. Dog
 * declares itself with Animal as its base, whereas Stray derives from Animal without a declaration
 * and so reports Animal as its type. Searches and casts treat a Stray as an Animal, and a copy
 * leaves it out with a logged error.
 */
#include "support/engine_test.h"

#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {
struct Animal : Behaviour {
    TIDYFOLD_CLASS(Animal)
};
struct Dog : Animal {
    TIDYFOLD_CLASS(Dog)
};
struct Stray : Animal {};  // not reflected at all: it counts as an Animal
BOOST_DESCRIBE_STRUCT(Animal, (Behaviour), ())
BOOST_DESCRIBE_STRUCT(Dog, (Animal), ())
}  // namespace

TIDYFOLD_REFLECT_CLASS(Animal)
TIDYFOLD_REFLECT_CLASS(Dog)

class TypeSearch : public tidyfold_test::EngineTest {};

TEST_F(TypeSearch, SearchesAndCastsFollowTheDeclaredClasses) {
    auto& o = SceneObject::Create("Zoo");
    auto& dog = o.AddComponent<Dog>();
    auto& stray = o.AddComponent<Stray>();
    EXPECT_EQ(o.GetComponents<Animal>(), (std::vector<Animal*>{&dog, &stray}));
    EXPECT_EQ(o.GetComponents<Dog>(), (std::vector<Dog*>{&dog}));
    // The object's Transform is found by GetComponent as well but is no Behaviour, so only the two
    // added components count.
    EXPECT_EQ(o.GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Animal>().size(), 2u);
    EXPECT_EQ(o.GetComponent<Transform>(), &o.transform());

    EXPECT_EQ(&dog.GetType(), &TypeOf<Dog>());
    EXPECT_EQ(&stray.GetType(), &TypeOf<Animal>());
    EXPECT_TRUE(dog.hasOwnType());
    EXPECT_FALSE(stray.hasOwnType());
    Object* asObject = &dog;
    EXPECT_EQ(ObjectCast<Dog>(asObject), &dog);
    EXPECT_EQ(ObjectCast<Animal>(asObject), &dog);
    EXPECT_EQ(ObjectCast<Dog>(static_cast<Object*>(&stray)), nullptr);
    EXPECT_EQ(ObjectCast<SceneObject>(asObject), nullptr);
    EXPECT_EQ(ObjectCast<Transform>(asObject), nullptr);
    EXPECT_EQ(ObjectCast<SceneObject>(static_cast<Object*>(&o)), &o);
    EXPECT_EQ(ObjectCast<Dog>(static_cast<Object*>(nullptr)), nullptr);
    const Object* constObject = &dog;
    EXPECT_EQ(ObjectCast<Dog>(constObject), &dog);
    EXPECT_EQ(Ref<Animal>(&dog).As<Dog>().get(), &dog);
    // A failed As gives an empty reference, just as ObjectCast gives nullptr.
    EXPECT_FALSE(Ref<Animal>(&stray).As<Dog>());
}

// A copy of a component whose class does not declare itself would be a copy of its base: it is
// refused (and named) rather than cut down.
TEST_F(TypeSearch, ACopyLeavesOutAComponentThatIsNotReflected) {
    LogCapture log;
    auto& o = SceneObject::Create("Zoo");
    o.AddComponent<Dog>();
    o.AddComponent<Stray>();
    SceneObject& copy = Instantiate(o);
    EXPECT_EQ(copy.GetComponents<Dog>().size(), 1u);
    // The one Animal is the copied Dog; a Stray cut down to its base would make it two.
    EXPECT_EQ(copy.GetComponents<Animal>().size(), 1u);
    // The message says Animal because that is the type a Stray reports.
    EXPECT_EQ(log.Count(LogLevel::Error, "Instantiate: component Animal of 'Zoo' cannot be copied"), 1);
}
