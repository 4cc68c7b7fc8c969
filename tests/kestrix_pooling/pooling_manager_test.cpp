#include <limits>

#include "pool_test_support.h"

#include "platform/runtime/random.h"

using namespace platform;
using Kestrix::ObjectPool;
using Kestrix::PoolableObject;
using Kestrix::PoolingManager;
using pool_test::EventLog;

class PoolingManagerTest : public pool_test::PoolTest {};

TEST_F(PoolingManagerTest, FirstRequestMakesAPoolOfTenUnderTheManagerAndPlacesTheObject) {
    auto& tmpl = MakeTemplate();
    auto& holder = SceneObject::Create("Holder");
    holder.transform().localPosition = {0, 10, 0};
    PoolingManager& manager = PoolingManager::Instance();
    const Quat turned = Quat::Euler(0, 90, 0);

    auto obj = manager.GetObject(&tmpl, {4, 5, 6}, turned, &holder.transform());
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->PoolId(), std::to_string(tmpl.GetInstanceID()));
    EXPECT_EQ(obj->transform().parent(), &holder.transform());
    EXPECT_EQ(obj->transform().position(), Vec3(4, 5, 6));
    EXPECT_LT(Quat::Angle(obj->transform().rotation(), turned), 0.01f);
    EXPECT_TRUE(obj->sceneObject->activeInHierarchy());
    // The template copy and nine idle copies stay under the manager, all inactive.
    EXPECT_EQ(manager.transform().childCount(), 10);
    for (Transform* child : manager.transform().children()) EXPECT_FALSE(child->sceneObject().activeSelf());

    ObjectPool* pool = manager.FindPool(*obj->PoolId());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->MaxSize(), 30);
    EXPECT_EQ(pool->CurrentSize(), 10);
    // Asking again for that template's pool gives the same one; the new sizes are ignored.
    EXPECT_EQ(manager.CreatePool(&tmpl, 1, 2, false, 3.0f), pool);
    EXPECT_EQ(pool->MaxSize(), 30);
    EXPECT_EQ(manager.PoolCount(), 1);

    // Without a parent argument the object stays under the one it has: the manager, for a fresh one.
    auto second = manager.GetObject(&tmpl, {1, 1, 1}, Quat::Identity());
    EXPECT_EQ(second->transform().parent(), &manager.transform());
    EXPECT_EQ(second->transform().position(), Vec3(1, 1, 1));
    // A null parent puts it at the root.
    auto third = manager.GetObject(&tmpl, {}, Quat::Identity(), nullptr);
    EXPECT_EQ(third->transform().parent(), nullptr);
}

TEST_F(PoolingManagerTest, LookupsById) {
    auto& tmpl = MakeTemplate();
    PoolingManager& manager = PoolingManager::Instance();
    ObjectPool& pool = *manager.CreatePool(&tmpl, 2, 3, false);
    auto& holder = SceneObject::Create("Holder");

    auto a = manager.GetObject(pool.Id());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &manager.transform());
    auto b = manager.GetObject(pool.Id(), {7, 0, 0}, Quat::Identity(), &holder.transform());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().parent(), &holder.transform());
    EXPECT_EQ(b->transform().position(), Vec3(7, 0, 0));
    EXPECT_EQ(pool.InUseCount(), 2);

    LogCapture log;
    EXPECT_EQ(manager.GetObject("no such pool"), nullptr);
    EXPECT_EQ(manager.GetObject(std::to_string(holder.GetInstanceID()), {}, Quat::Identity()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.PoolCount(), 1);  // lookups by id never make pools
    EXPECT_EQ(manager.GetObject(std::nullopt), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The pool id is null, there is no pool to ask!!"));

    // Absent templates give nothing, quietly.
    log.Clear();
    EXPECT_EQ(manager.GetObject(Ref<SceneObject>(), {}, Quat::Identity()), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(manager.CreatePool(Ref<SceneObject>(), 1, 1, false), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PoolingManagerTest, ReleaseObjectOutcomes) {
    auto& tmpl = MakeTemplate();
    // A pool that this manager does not hold.
    auto& elsewhere = SceneObject::Create("Elsewhere");
    ObjectPool foreign("elsewhere", &tmpl, 1, 1, false, ObjectPool::kNoAutoRelease, &elsewhere.transform());
    PoolingManager& manager = PoolingManager::Instance();
    auto mine = manager.GetObject(&tmpl, {}, Quat::Identity());

    LogCapture log;
    EXPECT_FALSE(manager.ReleaseObject(nullptr));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(manager.ReleaseObject(foreign.GetObject()));
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Info, "KeyNotFound: elsewhere"}}));
    log.Clear();
    auto loose = std::make_shared<PoolableObject>(Ref<SceneObject>(&SceneObject::Create("Loose")));
    EXPECT_FALSE(manager.ReleaseObject(loose));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The object you want to release has no pool id!!"));

    EXPECT_TRUE(manager.ReleaseObject(mine));
    EXPECT_FALSE(mine->sceneObject->activeSelf());
    EXPECT_EQ(mine->transform().parent(), &manager.transform());
}

// Queued releases, driven through frames of 0.25 s so that game time adds up exactly.
class ReleaseQueueTest : public pool_test::PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        // Updates before the manager, which is made after it.
        queuer = &SceneObject::Create("Queuer").AddComponent<pool_test::EveryFrame>();
        tmpl = &MakeTemplate();
        manager = &PoolingManager::Instance();
        pool = manager->CreatePool(tmpl, 5, 5, false);
    }
    std::shared_ptr<PoolableObject> Get(const std::string& label) {
        auto obj = pool->GetObject();
        events.Watch(*obj, label);
        events.entries.clear();
        return obj;
    }
    std::vector<float> Keys() const {
        std::vector<float> keys;
        for (auto& [key, obj] : manager->QueuedReleases()) keys.push_back(key);
        return keys;
    }
    pool_test::EveryFrame* queuer = nullptr;
    SceneObject* tmpl = nullptr;
    PoolingManager* manager = nullptr;
    ObjectPool* pool = nullptr;
    EventLog events;
};

TEST_F(ReleaseQueueTest, ADelayOfZeroIsNeverCarriedOutInTheFrameItWasQueued) {
    // Queued mid-frame by a component that updates before the manager, and between frames.
    auto early = Get("early");
    int frame = 0;
    queuer->step = [&] {
        if (++frame == 2) manager->QueueObjectRelease(early, 0.0f);
    };
    Advance(0.25f, 2);
    EXPECT_TRUE(pool->IsInUse(*early));
    Advance(0.25f);
    EXPECT_FALSE(pool->IsInUse(*early));

    auto between = Get("between");
    manager->QueueObjectRelease(between, 0.0f);
    EXPECT_TRUE(pool->IsInUse(*between));
    Advance(0.25f);
    EXPECT_FALSE(pool->IsInUse(*between));
}

TEST_F(ReleaseQueueTest, ReleasesThatFallDueTogetherGoOnePerFrameEarliestFirst) {
    auto a = Get("A"), b = Get("B"), c = Get("C");
    manager->QueueObjectRelease(a, 0.75f);
    manager->QueueObjectRelease(b, 0.25f);
    manager->QueueObjectRelease(c, 0.5f);
    Advance(0.5f);  // at 0.5 only B is strictly due
    EXPECT_EQ(events.entries, (std::vector<std::string>{"release B"}));
    Advance(0.5f);  // at 1.0 both others are due; one per frame
    EXPECT_EQ(events.entries, (std::vector<std::string>{"release B", "release C"}));
    Advance(0.25f);
    EXPECT_EQ(events.entries, (std::vector<std::string>{"release B", "release C", "release A"}));
    EXPECT_TRUE(manager->QueuedReleases().empty());
    Advance(0.25f);
    EXPECT_EQ(events.entries.size(), 3u);
}

TEST_F(ReleaseQueueTest, CollidingKeysAreJitteredAndAllFire) {
    Advance(0.25f);  // game time 0.25
    auto a = Get("A"), b = Get("B");
    manager->QueueObjectRelease(a, 1.0f);
    manager->QueueObjectRelease(b, 1.0f);
    auto keys = Keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0], 1.25f);
    EXPECT_GE(keys[1] - keys[0], 0.05f - 1e-6f);
    EXPECT_LE(keys[1] - keys[0], 0.5f + 1e-6f);

    Advance(0.25f, 4);  // 1.25: not yet
    EXPECT_TRUE(events.entries.empty());
    Advance(0.25f);  // 1.5: A; B only if its jitter kept it before 1.5
    Advance(0.25f, 2);
    EXPECT_EQ(events.entries, (std::vector<std::string>{"release A", "release B"}));
}

TEST_F(ReleaseQueueTest, ASecondCollisionIsDrawnAgainSoKeysStayUnique) {
    // At game time 0: learn the first jitter the generator will draw, then take that key too.
    Random::InitState(99);
    const float jitter = Random::Range(0.05f, 0.5f);
    auto a = Get("A"), b = Get("B"), c = Get("C");
    manager->QueueObjectRelease(a, 1.0f);
    manager->QueueObjectRelease(b, 1.0f + jitter);
    Random::InitState(99);
    manager->QueueObjectRelease(c, 1.0f);  // collides with A, then with B
    auto keys = Keys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0], 1.0f);
    EXPECT_GE(keys[2] - 1.0f, 0.05f - 1e-6f);
    EXPECT_LE(keys[2] - 1.0f, 0.5f + 1e-6f);
    Advance(0.25f, 12);
    EXPECT_EQ(events.entries.size(), 3u);
    EXPECT_TRUE(manager->QueuedReleases().empty());
}

TEST_F(ReleaseQueueTest, AQueuedReleaseFiresWhateverBecameOfTheObject) {
    auto a = Get("A");
    manager->QueueObjectRelease(a, 0.25f);
    manager->QueueObjectRelease(a, 0.75f);
    // Given back by hand first: the queued release finds it idle and leaves it, without a word.
    EXPECT_TRUE(manager->ReleaseObject(a));
    events.entries.clear();
    LogCapture log;
    Advance(0.5f);
    EXPECT_TRUE(events.entries.empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(pool->AvailableCount(), 5);
    // Handed out again meanwhile: the second queued release takes it from its new holder.
    EXPECT_EQ(pool->GetObject(), a);
    Advance(0.5f);
    EXPECT_EQ(events.entries, (std::vector<std::string>{"use A", "release A"}));
    EXPECT_FALSE(pool->IsInUse(*a));

    // Delays that never fall due are not queued; NaN is refused.
    manager->QueueObjectRelease(a, std::numeric_limits<float>::infinity());
    manager->QueueObjectRelease(a, std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(manager->QueuedReleases().empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    // Negative infinity is due at once, and stays unique too.
    manager->QueueObjectRelease(a, -std::numeric_limits<float>::infinity());
    manager->QueueObjectRelease(a, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(manager->QueuedReleases().size(), 2u);
}

TEST_F(ReleaseQueueTest, AnAutoReleasingPoolOfTheManagerGivesBackAfterItsDelay) {
    auto& shell = MakeTemplate("Shell");
    ObjectPool& timed = *manager->CreatePool(&shell, 1, 3, false, 0.5f);
    auto s = timed.GetObject();
    Advance(0.25f, 2);  // 0.5: due, but not strictly later
    EXPECT_TRUE(timed.IsInUse(*s));
    Advance(0.25f);
    EXPECT_FALSE(timed.IsInUse(*s));
    EXPECT_EQ(s->transform().parent(), &manager->transform());
}

TEST_F(ReleaseQueueTest, AReloadedSceneStartsWithANewEmptyManager) {
    auto obj = manager->GetObject(tmpl, {}, Quat::Identity());
    manager->QueueObjectRelease(obj, 5.0f);
    Engine::Reset();
    PoolingManager& fresh = PoolingManager::Instance();
    EXPECT_EQ(fresh.PoolCount(), 0);
    EXPECT_TRUE(fresh.QueuedReleases().empty());
    EXPECT_FALSE(obj->sceneObject);  // went with the old manager's scene
}
