/*
 * Checks scene-wide access to a component through a static Instance call. The first read searches
 * the scene for an active component and, if there is none, creates an object to carry one; later
 * reads return the cached component until it dies. The tests place, hide and destroy components
 * around such reads, then compare addresses and object counts to tell a cached answer from a
 * search or a creation.
 */
#include "support/engine_test.h"

#include "kestrix/core/scene_singleton.h"
#include "platform/object/reflect.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {
// Two component types are needed to show that the caches are kept per type.
class Alpha : public Kestrix::SceneSingleton<Alpha> {
public:
    TIDYFOLD_CLASS(Alpha)
    int value = 0;
};
class Beta : public Kestrix::SceneSingleton<Beta> {
public:
    TIDYFOLD_CLASS(Beta)
};
// Boost.Describe expects these in the namespace of the types they describe, hence inside the
// unnamed one.
BOOST_DESCRIBE_STRUCT(Alpha, (Behaviour), ())
BOOST_DESCRIBE_STRUCT(Beta, (Behaviour), ())
}  // namespace

TIDYFOLD_REFLECT_CLASS(Alpha)
TIDYFOLD_REFLECT_CLASS(Beta)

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
    // One object after two reads: the second read created nothing.
    EXPECT_EQ(Scene::Active().objectCount(), 1u);
}

TEST_F(Singleton, SearchesAgainAfterTheCachedComponentDied) {
    Alpha& first = Alpha::Instance();
    // Placed while the first is still alive, so the search after its death has something to find.
    // Once the replacement dies too, the next read falls back to creating an object.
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
    // Creating the Beta object must not add an Alpha or disturb the cached one.
    EXPECT_EQ(FindObjectsOfType<Alpha>().size(), 1u);
    EXPECT_EQ(&Alpha::Instance(), &a);
}

// After the first read the cache answers: a search on this read would now find the second one,
// as the first one's object is no longer active (but alive).
TEST_F(Singleton, LaterReadsAnswerFromTheCacheWithoutSearching) {
    auto& placed = SceneObject::Create("Manager").AddComponent<Alpha>();
    auto& second = SceneObject::Create("Second").AddComponent<Alpha>();
    ASSERT_EQ(&Alpha::Instance(), &placed);
    placed.sceneObject().SetActive(false);
    // Proves that a fresh search would give the second component, so the next check can pass only
    // through the cache.
    ASSERT_EQ(FindObjectOfType<Alpha>(), &second);
    EXPECT_EQ(&Alpha::Instance(), &placed);
    EXPECT_EQ(Scene::Active().objectCount(), 2u);
}

// The search takes the first component whose object is active in the hierarchy, in scene order.
TEST_F(Singleton, TheSearchTakesTheFirstActiveComponent) {
    // Two decoys come earlier in scene order: one on an object switched off itself, one on an
    // object that is active but sits under an inactive parent.
    auto& hidden = SceneObject::Create("Hidden").AddComponent<Alpha>();
    hidden.sceneObject().SetActive(false);
    auto& offParent = SceneObject::Create("Off");
    offParent.SetActive(false);
    auto& underOff = SceneObject::Create("Under off");
    underOff.transform().SetParent(&offParent.transform());
    underOff.AddComponent<Alpha>();
    auto& first = SceneObject::Create("First").AddComponent<Alpha>();
    SceneObject::Create("Later").AddComponent<Alpha>();
    EXPECT_EQ(&Alpha::Instance(), &first);
}

TEST_F(Singleton, OnlyInactiveComponentsCountAsNone) {
    auto& hidden = SceneObject::Create("Hidden").AddComponent<Alpha>();
    hidden.sceneObject().SetActive(false);
    Alpha& made = Alpha::Instance();
    EXPECT_NE(&made, &hidden);
    EXPECT_EQ(made.sceneObject().GetName(), "T");
    // The count of 2 is the hidden object plus the newly created one.
    EXPECT_EQ(Scene::Active().objectCount(), 2u) << "the inactive one stays";
}
