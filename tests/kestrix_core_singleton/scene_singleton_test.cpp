#include "support/engine_test.h"

#include "kestrix/core/scene_singleton.h"
#include "platform/object/reflect.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {
class Alpha : public Kestrix::SceneSingleton<Alpha> {
public:
    int value = 0;
};
class Beta : public Kestrix::SceneSingleton<Beta> {};
}  // namespace

class Singleton : public tidyfold_test::EngineTest {};

TEST_F(Singleton, ReturnsTheSceneComponentAndCachesIt) {
    auto& placed = SceneObject::Create("Manager").AddComponent<Alpha>();
    EXPECT_EQ(&Alpha::Instance(), &placed);
    // A second one placed later is never returned while the first lives.
    SceneObject::Create("Second").AddComponent<Alpha>();
    EXPECT_EQ(&Alpha::Instance(), &placed);
    EXPECT_EQ(Scene::Active().objectCount(), 2u);
}

TEST_F(Singleton, CreatesAnObjectNamedTWhenNoneExistsAndOnlyOnce) {
    Alpha& a = Alpha::Instance();
    EXPECT_EQ(a.sceneObject().GetName(), "T");
    EXPECT_EQ(&Alpha::Instance(), &a);
    EXPECT_EQ(Scene::Active().objectCount(), 1u);
}

TEST_F(Singleton, SearchesAgainAfterTheCachedComponentDied) {
    Alpha& first = Alpha::Instance();
    auto& replacement = SceneObject::Create("Replacement").AddComponent<Alpha>();
    Destroy(&first.sceneObject());
    Frame();
    EXPECT_EQ(&Alpha::Instance(), &replacement);
    Destroy(&replacement.sceneObject());
    Frame();
    EXPECT_EQ(Alpha::Instance().sceneObject().GetName(), "T");
}

TEST_F(Singleton, EachTypeHasItsOwnCache) {
    auto& a = SceneObject::Create("A").AddComponent<Alpha>();
    EXPECT_EQ(&Alpha::Instance(), &a);
    Beta& b = Beta::Instance();
    EXPECT_EQ(b.sceneObject().GetName(), "T");
    EXPECT_EQ(FindObjectsOfType<Alpha>().size(), 1u);
    EXPECT_EQ(&Alpha::Instance(), &a);
}
