#include "support/engine_test.h"

#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {
struct Animal : Behaviour {};
struct Dog : Animal {};
struct Cat : Animal {};    // described as if it came straight from Behaviour
struct Stray : Animal {};  // not reflected at all
BOOST_DESCRIBE_STRUCT(Animal, (Behaviour), ())
BOOST_DESCRIBE_STRUCT(Dog, (Animal), ())
BOOST_DESCRIBE_STRUCT(Cat, (Behaviour), ())
}  // namespace

TIDYFOLD_REFLECT_CLASS(Animal)
TIDYFOLD_REFLECT_CLASS(Dog)
TIDYFOLD_REFLECT_CLASS(Cat)

class TypeSearch : public tidyfold_test::EngineTest {};

TEST_F(TypeSearch, SearchesFindEveryInstanceWhateverItsDescription) {
    LogCapture log;
    auto& o = SceneObject::Create("Zoo");
    auto& dog = o.AddComponent<Dog>();
    auto& cat = o.AddComponent<Cat>();
    auto& stray = o.AddComponent<Stray>();
    EXPECT_EQ(o.GetComponents<Animal>(), (std::vector<Animal*>{&dog, &cat, &stray}));
    EXPECT_EQ(o.GetComponents<Dog>(), (std::vector<Dog*>{&dog}));
    EXPECT_EQ(o.GetComponents<Cat>(), (std::vector<Cat*>{&cat}));
    EXPECT_EQ(o.GetComponents<Behaviour>().size(), 3u);
    EXPECT_EQ(FindObjectsOfType<Animal>().size(), 3u);
    // The description that skips a base is named once; searches still see it.
    EXPECT_EQ(log.Count(LogLevel::Warning, "reflection of Cat does not name its base Animal; searches test it the slow way"),
              1);
    EXPECT_EQ(dog.searchType(), &TypeOf<Dog>());
    EXPECT_EQ(cat.searchType(), nullptr);
}
