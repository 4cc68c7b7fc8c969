/*
 * Exercises an object pool through its whole cycle: copies made from a template, handed out, given
 * back, reused when the pool is full, shrunk when idle and released after a delay. Most tests
 * build a pool directly under a parent object and compare its counts, the scene hierarchy and the
 * captured log after each step. Time moves only when a test runs frames, and a pool shrinks only
 * when its Tick is called, so those tests attach a ticker that calls it every frame. Tests of
 * delayed release go through the PoolingManager, which holds the queue of due releases.
 */
#include <cmath>
#include <limits>

#include "pool_test_support.h"

#include "platform/scene/instantiate.h"

using namespace platform;
using Kestrix::ObjectPool;
using Kestrix::PoolableObject;
using pool_test::EventLog;

namespace {
// As a release delay, infinity means that a handed-out object is not queued for release, so it
// stays in use until the test gives it back.
constexpr float kNever = std::numeric_limits<float>::infinity();
}

class ObjectPoolTest : public pool_test::PoolTest {
protected:
    // The base SetUp comes first, and parentObject is null until this has run, so parent() can be
    // used only from a test body.
    void SetUp() override {
        PoolTest::SetUp();
        parentObject = &SceneObject::Create("PoolParent");
    }
    Transform& parent() { return parentObject->transform(); }
    SceneObject* parentObject = nullptr;
};

TEST_F(ObjectPoolTest, ConstructionMakesMinSizeInactiveCopiesAndClampsMaxSize) {
    struct Case {
        int minSize, maxSize, expectedMax;
    };
    // A maximum below the minimum is raised to it (4..2 becomes 4), and the largest int as maximum
    // still makes only 2 copies.
    for (Case c : {Case{3, 5, 5}, Case{4, 2, 4}, Case{0, 0, 0},
                   Case{2, std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(testing::Message() << c.minSize << ".." << c.maxSize);
        auto& tmpl = MakeTemplate();
        auto& under = SceneObject::Create("Under");
        ObjectPool pool("p", &tmpl, c.minSize, c.maxSize, false, kNever, &under.transform());
        EXPECT_TRUE(pool.IsInitialized());
        EXPECT_EQ(pool.CurrentSize(), c.minSize);
        EXPECT_EQ(pool.MaxSize(), c.expectedMax);
        EXPECT_EQ(pool.AvailableCount(), c.minSize);
        // The template copy plus minSize copies, all inactive, all keeping the template's local pose.
        ASSERT_EQ(under.transform().childCount(), c.minSize + 1);
        // The local pose (1, 2, 3) and the single child come from the template, so this also shows
        // that copies take over its children.
        for (Transform* child : under.transform().children()) {
            EXPECT_FALSE(child->sceneObject().activeSelf());
            EXPECT_EQ(child->localPosition, Vec3(1, 2, 3));
            EXPECT_EQ(child->childCount(), 1);
        }
        EXPECT_EQ(pool.Template()->transform().parent(), &under.transform());
        // The template handed in is left as it was.
        EXPECT_TRUE(tmpl.activeSelf());
        EXPECT_EQ(tmpl.transform().parent(), nullptr);
    }
}

TEST_F(ObjectPoolTest, MaxSizeBelowMinSizeNeverGrowsPastMinSize) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 4, 2, false, kNever, &parent());
    std::vector<std::shared_ptr<PoolableObject>> got;
    // The minimum of 4 wins over the maximum of 2: four calls empty the idle list, and the last
    // two must reuse objects because the pool may not grow.
    for (int i = 0; i < 6; ++i) got.push_back(pool.GetObject());
    EXPECT_EQ(pool.CurrentSize(), 4);
    // Four pooled copies and the pool's own template copy.
    EXPECT_EQ(parent().childCount(), 5);
    EXPECT_EQ(got[4], got[0]);  // the fifth hand-out reuses the oldest
}

TEST_F(ObjectPoolTest, HandOutActivatesRaisesUseAndGivesBackLastInFirstOut) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 3, 5, false, kNever, &parent());
    auto a = pool.GetObject(), b = pool.GetObject(), c = pool.GetObject();
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->PoolId(), "p");
    EXPECT_TRUE(a->sceneObject->activeSelf());
    EXPECT_EQ(pool.InUseCount(), 3);
    EXPECT_EQ(pool.AvailableCount(), 0);

    // Given back in the order a, c, so c lies on top and goes out first. b stays in use
    // throughout.
    EXPECT_TRUE(pool.TryPoolObject(a));
    EXPECT_TRUE(pool.TryPoolObject(c));
    EXPECT_FALSE(c->sceneObject->activeSelf());
    EXPECT_EQ(pool.GetObject(), c);
    EXPECT_EQ(pool.GetObject(), a);
    // Nothing idle left: a new one is made while there is room.
    auto d = pool.GetObject();
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    // The three made at construction and d, within the maximum of 5.
    EXPECT_EQ(pool.CurrentSize(), 4);
}

TEST_F(ObjectPoolTest, FullPoolHandsOutTheOldestInUseAgainWithoutRelease) {
    auto& tmpl = MakeTemplate();
    // With a minimum of 0 the three objects are made by the calls below, which fill the pool.
    ObjectPool pool("p", &tmpl, 0, 3, false, kNever, &parent());
    auto a = pool.GetObject(), b = pool.GetObject(), c = pool.GetObject();
    // Watching starts after the first hand-outs, so the log holds only the reuses.
    EventLog events;
    events.Watch(*a, "A");
    events.Watch(*b, "B");
    events.Watch(*c, "C");
    // Held by its user elsewhere: a reused object stays where its user put it.
    auto& holder = SceneObject::Create("Holder");
    a->transform().SetParent(&holder.transform());

    // In use [A, B, C]: A goes out again and the order becomes [C, B, A]; then C, then A.
    EXPECT_EQ(pool.GetObject(), a);
    // Taking an object out moves the last one into its place and appends it again: from [C, B, A],
    // taking C gives [A, B, C], so A is next and B is passed over.
    EXPECT_EQ(pool.GetObject(), c);
    EXPECT_EQ(pool.GetObject(), a);
    // No release entry appears: a reused object gets a second use event without a release event in
    // between.
    EXPECT_EQ(events.entries, (std::vector<std::string>{"use A", "use C", "use A"}));
    EXPECT_EQ(a->transform().parent(), &holder.transform());
    EXPECT_EQ(pool.CurrentSize(), 3);
    EXPECT_EQ(pool.InUseCount(), 3);
}

TEST_F(ObjectPoolTest, GiveBackRaisesReleaseWhileStillPlacedThenStowsUnderParent) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 1, 1, false, kNever, &parent());
    // An offset parent tells a kept world position from a kept local one: stowed at world (5, 6,
    // 7), the object has local position (-95, 6, 7).
    parent().localPosition = {100, 0, 0};
    auto obj = pool.GetObject();
    auto& holder = SceneObject::Create("Holder");
    obj->transform().SetParent(&holder.transform());
    obj->transform().SetPosition({5, 6, 7});

    // Both start with values the checks below reject, so the test also fails if the listener does
    // not run.
    bool activeAtRelease = false;
    Transform* parentAtRelease = nullptr;
    obj->OnReleasedEvent.AddListener([&] {
        activeAtRelease = obj->sceneObject->activeSelf();
        parentAtRelease = obj->transform().parent();
    });
    EXPECT_TRUE(pool.TryPoolObject(obj));
    EXPECT_TRUE(activeAtRelease);
    EXPECT_EQ(parentAtRelease, &holder.transform());
    EXPECT_EQ(obj->transform().parent(), &parent());
    EXPECT_EQ(obj->transform().position(), Vec3(5, 6, 7));  // world pose kept
    EXPECT_FALSE(obj->sceneObject->activeSelf());
}

TEST_F(ObjectPoolTest, RefusedGiveBacksChangeNothing) {
    auto& tmpl = MakeTemplate();
    auto& other = MakeTemplate("Other");
    ObjectPool pool("p", &tmpl, 2, 4, false, kNever, &parent());
    ObjectPool otherPool("q", &other, 2, 4, false, kNever, &parent());
    auto mine = pool.GetObject();
    auto theirs = otherPool.GetObject();
    // Watched after both hand-outs, so a use event from those does not show up in the entries.
    EventLog events;
    events.Watch(*theirs, "theirs");
    events.Watch(*mine, "mine");

    LogCapture log;
    EXPECT_FALSE(pool.TryPoolObject(theirs));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "You want to put an object back in this pool, but it doesn't belong here!!"));
    EXPECT_FALSE(pool.TryPoolObject(nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The object you want to pool is null!!"));
    EXPECT_TRUE(theirs->sceneObject->activeSelf());
    // Two were made and one is out; the refused object was not added.
    EXPECT_EQ(pool.AvailableCount(), 1);
    EXPECT_EQ(otherPool.InUseCount(), 1);

    // A second give-back of the same object is refused: it never stands twice among the idle.
    EXPECT_TRUE(pool.TryPoolObject(mine));
    log.Clear();
    EXPECT_FALSE(pool.TryPoolObject(mine));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(events.entries, (std::vector<std::string>{"release mine"}));
    EXPECT_EQ(pool.AvailableCount(), 2);
    // If mine stood twice among the idle objects, these two calls would return it both times.
    auto x = pool.GetObject(), y = pool.GetObject();
    EXPECT_NE(x, y);
}

TEST_F(ObjectPoolTest, AbsentTemplateLeavesAnUnusablePoolThatSaysSoEachTime) {
    auto& doomed = MakeTemplate("Doomed");
    Ref<SceneObject> destroyed(&doomed);
    Destroy(&doomed);
    // Destroying takes effect as the frame runs; after it, the reference still exists but its
    // object is gone.
    Frame();
    // A reference that was never set and one whose object was destroyed must be treated alike.
    for (const Ref<SceneObject>& absent : {Ref<SceneObject>(), destroyed}) {
        LogCapture log;
        // Shrinking is switched on so that Tick would have something to do in a working pool.
        ObjectPool pool("p", absent, 2, 4, true, kNever, &parent());
        EXPECT_EQ(
            log.Lines(),
            (std::vector<LogLine>{{LogLevel::Error, "You want to create an object pool for an object that is null!!"}}));
        EXPECT_FALSE(pool.IsInitialized());
        EXPECT_EQ(pool.GetObject(), nullptr);
        EXPECT_FALSE(pool.TryPoolObject(std::make_shared<PoolableObject>(Ref<SceneObject>())));
        EXPECT_EQ(log.Count(LogLevel::Error, "This pool can not be used, it's not initialized properly!"), 2);
        pool.Tick();
        // One line from the constructor and one from each of the two refused calls; Tick adds
        // none.
        EXPECT_EQ(log.Lines().size(), 3u);
        EXPECT_EQ(parent().childCount(), 0);
    }
}

TEST_F(ObjectPoolTest, PoolsThatCanMakeNothingSayWhyAndKeepTheirSize) {
    auto& tmpl = MakeTemplate();
    LogCapture log;
    ObjectPool empty("p", &tmpl, 0, 0, false, kNever, &parent());
    EXPECT_EQ(empty.GetObject(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "This pool has a maximum size of 0, it can not hand out objects!!"));

    ObjectPool pool("q", &tmpl, 1, 5, false, kNever, &parent());
    // Destroys the pool's own copy, not tmpl, so only the making of new objects is affected.
    Destroy(pool.Template());
    Frame();
    ASSERT_NE(pool.GetObject(), nullptr);  // the idle one still goes out
    log.Clear();
    // The pool has room (1 of 5) but nothing to copy from. It returns null and does not fall back
    // on the object already in use.
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "The template copy of this pool has been destroyed, it can not make new objects!!"));
    // The failed attempt is not counted as a made object.
    EXPECT_EQ(pool.CurrentSize(), 1);
}

TEST_F(ObjectPoolTest, ObjectsDestroyedByTheirUsersAreLetGo) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 0, 2, false, kNever, &parent());
    auto a = pool.GetObject(), b = pool.GetObject();
    // The shared pointer a stays valid; only the scene object it refers to goes away.
    Destroy(a->sceneObject);
    Frame();
    LogCapture log;
    // Full, and the oldest is gone: its place goes to a new object.
    auto c = pool.GetObject();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->sceneObject);
    EXPECT_NE(c, b);
    // a left the count and c took its place, while b is still in use.
    EXPECT_EQ(pool.CurrentSize(), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A pooled object was destroyed outside its pool, the pool lets it go!!"));
    // Destroyed while idle: the pool lets it go at the next hand-out.
    EXPECT_TRUE(pool.TryPoolObject(b));
    Destroy(b->sceneObject);
    Frame();
    EXPECT_NE(pool.GetObject(), b);
    // b was dropped and a new object made, which with c gives 2 again.
    EXPECT_EQ(pool.CurrentSize(), 2);
    // The pool forgot a when it let it go, so it can no longer be given back.
    EXPECT_FALSE(pool.TryPoolObject(a));
}

// Given back while in use, after its user destroyed it: refused, and its place is free again.
TEST_F(ObjectPoolTest, AnInUseObjectItsUserDestroyedIsLetGoWhenGivenBack) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 0, 2, false, kNever, &parent());
    auto a = pool.GetObject(), b = pool.GetObject();
    EventLog events;
    events.Watch(*a, "A");
    Destroy(a->sceneObject);
    Frame();
    LogCapture log;
    // The give-back returns false, yet it changes the pool: a leaves the objects in use without
    // joining the idle ones.
    EXPECT_FALSE(pool.TryPoolObject(a));
    EXPECT_EQ(
        log.Lines(),
        (std::vector<LogLine>{{LogLevel::Error, "A pooled object was destroyed outside its pool, the pool lets it go!!"}}));
    EXPECT_TRUE(events.entries.empty()) << "no release event for an object that is gone";
    EXPECT_EQ(pool.InUseCount(), 1);
    EXPECT_EQ(pool.AvailableCount(), 0);
    EXPECT_EQ(pool.CurrentSize(), 1);
    EXPECT_FALSE(pool.TryPoolObject(a)) << "forgotten: not in use any more";
    // The freed place allows a new object (1 of 2), so b need not be reused.
    auto c = pool.GetObject();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->sceneObject);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.CurrentSize(), 2);
}

// The use event's listeners see the object active: it is switched on before the event.
TEST_F(ObjectPoolTest, TheObjectIsActiveWhenItsUseEventFires) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 0, 1, false, kNever, &parent());
    auto obj = pool.GetObject();
    std::vector<bool> activeAtUse;
    // Added after the first hand-out, so the two calls below account for both entries.
    obj->OnUseEvent.AddListener([&] { activeAtUse.push_back(obj->sceneObject->activeSelf()); });
    ASSERT_TRUE(pool.TryPoolObject(obj));
    // The object must be off here, or the check below could not show that the hand-out switches it
    // on.
    ASSERT_FALSE(obj->sceneObject->activeSelf());
    EXPECT_EQ(pool.GetObject(), obj);  // idle, handed out again
    EXPECT_EQ(pool.GetObject(), obj);  // full: the one in use again
    EXPECT_EQ(activeAtUse, (std::vector<bool>{true, true}));
}

// Shrinking counts the idle objects, not all the pool made: with objects in use it stops when
// minSize idle ones remain and leaves those in use alone.
TEST_F(ObjectPoolTest, ShrinkingWithObjectsInUseKeepsMinSizeIdleOnes) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 1, 5, true, kNever, &parent());
    auto& ticker = SceneObject::Create("Ticker").AddComponent<pool_test::EveryFrame>();
    ticker.step = [&] { pool.Tick(); };
    std::vector<std::shared_ptr<PoolableObject>> out;
    // One object exists from the start and four more are made on demand, up to the maximum.
    for (int i = 0; i < 5; ++i) out.push_back(pool.GetObject());
    pool.TryPoolObject(out[3]);
    pool.TryPoolObject(out[4]);
    ASSERT_EQ(pool.AvailableCount(), 2);
    ASSERT_EQ(pool.InUseCount(), 3);

    // If shrinking compared the 4 objects left with the minimum of 1, the last idle one would go
    // as well.
    Advance(0.25f, 300);  // 75 s: long enough to shrink far below 5 if it could
    EXPECT_EQ(pool.AvailableCount(), 1);
    EXPECT_EQ(pool.InUseCount(), 3);
    EXPECT_EQ(pool.CurrentSize(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(out[static_cast<size_t>(i)]->sceneObject);
        EXPECT_TRUE(out[static_cast<size_t>(i)]->sceneObject->activeSelf());
    }
}

TEST_F(ObjectPoolTest, ShrinkWaitsAMinuteAfterTheLastHandOutThenDropsOneEveryHalfSecondDownToMin) {
    auto& tmpl = MakeTemplate();
    ObjectPool pool("p", &tmpl, 2, 5, true, kNever, &parent());
    auto& ticker = SceneObject::Create("Ticker").AddComponent<pool_test::EveryFrame>();
    ticker.step = [&] { pool.Tick(); };

    std::vector<std::shared_ptr<PoolableObject>> out;
    for (int i = 0; i < 5; ++i) out.push_back(pool.GetObject());  // at game time 0
    // All five are given back at time 0, so the minute runs from the same moment for each of them.
    for (auto& o : out) pool.TryPoolObject(o);
    ASSERT_EQ(pool.AvailableCount(), 5);

    // Frames of 0.25 s: times add up exactly. Nothing up to and including 60 s.
    Advance(0.25f, 240);
    // A quarter is a power of two, so adding it 240 times gives exactly 60 in a float, which the
    // strict comparisons below depend on.
    ASSERT_EQ(Time::time(), 60.0f);
    EXPECT_EQ(pool.AvailableCount(), 5);
    Advance(0.25f);  // 60.25: one goes, the next may go after 60.75
    EXPECT_EQ(pool.AvailableCount(), 4);
    EXPECT_EQ(pool.CurrentSize(), 4);
    Advance(0.25f, 2);  // 60.5, 60.75: not strictly later
    EXPECT_EQ(pool.AvailableCount(), 4);
    Advance(0.25f);  // 61.0
    EXPECT_EQ(pool.AvailableCount(), 3);
    // After the drop at 61.0 the next may go later than 61.5, so the frame at 61.5 keeps it and
    // the one at 61.75 drops it.
    Advance(0.25f, 3);  // 61.75
    EXPECT_EQ(pool.AvailableCount(), 2);
    Advance(0.25f, 20);  // never below the minimum
    EXPECT_EQ(pool.AvailableCount(), 2);
    EXPECT_EQ(pool.CurrentSize(), 2);
    // One more frame, so that objects the pool has dropped are really gone from the hierarchy.
    Frame();
    // The template copy and the two objects kept as the minimum.
    EXPECT_EQ(parent().childCount(), 3);  // the shrunk objects were destroyed

    // A hand-out holds shrinking off for another minute, counted from it.
    out.clear();
    // Two come from the idle ones and the third is newly made, which puts the pool one above its
    // minimum.
    for (int i = 0; i < 3; ++i) out.push_back(pool.GetObject());
    for (auto& o : out) pool.TryPoolObject(o);
    const float handOut = Time::time();
    // The check comes before the step, so each moment up to and including 60 s is tested. The loop
    // ends after the first later frame, in which one object must already have gone.
    while (Time::time() <= handOut + 60.0f) {
        EXPECT_EQ(pool.AvailableCount(), 3);
        Advance(0.25f);
    }
    EXPECT_EQ(pool.AvailableCount(), 2);
}

TEST_F(ObjectPoolTest, FiniteAutoReleaseDelayQueuesWithTheSceneManager) {
    auto& tmpl = MakeTemplate();
    ObjectPool never("p", &tmpl, 1, 2, false, kNever, &parent());
    never.GetObject();
    // A pool without a finite delay must not create the manager as a side effect.
    EXPECT_EQ(FindObjectOfType<Kestrix::PoolingManager>(), nullptr);  // not even asked for

    // Moves the clock off zero, so that the key below shows the hand-out time: 0.5 plus a delay of
    // 0.
    Advance(0.5f);
    auto& manager = Kestrix::PoolingManager::Instance();
    ObjectPool& pool = *manager.CreatePool(&tmpl, 1, 2, false, 0.0f);
    auto obj = pool.GetObject();
    ASSERT_EQ(manager.QueuedReleases().size(), 1u);
    EXPECT_EQ(manager.QueuedReleases().begin()->first, 0.5f);
    EXPECT_EQ(manager.QueuedReleases().begin()->second, obj);
    // The manager releases due objects in its frame step, so a delay of 0 still leaves the object
    // in use until then.
    Frame();
    EXPECT_FALSE(obj->sceneObject->activeSelf());
    EXPECT_FALSE(pool.IsInUse(*obj));
}

// Every delay but positive infinity queues a release; one below zero is due at once and goes at
// the next release step, one per frame, earliest key first.
TEST_F(ObjectPoolTest, ANegativeOrMinusInfiniteReleaseDelayQueuesAReleaseDueAtOnce) {
    auto& manager = Kestrix::PoolingManager::Instance();
    Advance(0.5f);
    for (float delay : {-2.0f, -kNever}) {
        SCOPED_TRACE(delay);
        auto& tmpl = MakeTemplate();
        ObjectPool& pool = *manager.CreatePool(&tmpl, 0, 2, false, delay);
        auto a = pool.GetObject(), b = pool.GetObject();
        ASSERT_EQ(manager.QueuedReleases().size(), 2u);
        // For a delay of -2 at time 0.5 the key is -1.5; for minus infinity it stays minus
        // infinity.
        EXPECT_EQ(manager.QueuedReleases().begin()->first, Time::time() + delay);
        // Both entries have the same key, and equal keys keep the order of the hand-outs, so a
        // goes first.
        EXPECT_EQ(manager.QueuedReleases().begin()->second, a);
        Frame();
        EXPECT_FALSE(pool.IsInUse(*a));
        EXPECT_TRUE(pool.IsInUse(*b));
        Frame();
        EXPECT_FALSE(pool.IsInUse(*b));
        EXPECT_FALSE(b->sceneObject->activeSelf());
        // The next pass counts on an empty queue, since both pools share this manager.
        EXPECT_TRUE(manager.QueuedReleases().empty());
    }
}

TEST_F(ObjectPoolTest, PoolableObjectTakesItsPoolIdOnce) {
    auto& so = SceneObject::Create("Loose");
    PoolableObject obj(&so);
    EXPECT_EQ(obj.PoolId(), std::nullopt);
    obj.Init("7");
    LogCapture log;
    // The second call is refused with an error and the first id stays, so an object cannot be
    // moved to another pool this way.
    obj.Init("8");
    EXPECT_EQ(obj.PoolId(), "7");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "You are attempting to initialize a poolable object, but it's already initialized!!"));
    int uses = 0, releases = 0;
    obj.OnUseEvent.AddListener([&] { ++uses; });
    obj.OnReleasedEvent.AddListener([&] { ++releases; });
    // These calls need no pool: they raise their event each time, even twice in a row, and keep no
    // count of uses against releases.
    obj.OnUse();
    obj.OnReleased();
    obj.OnReleased();
    EXPECT_EQ(uses, 1);
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(&obj.transform(), &so.transform());
}
