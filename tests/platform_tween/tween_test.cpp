/*
 * Checks the easing functions by value and then runs tweens of position, scale and rotation frame
 * by frame. Frame() advances the game by 1/60 s, so durations turn into exact frame counts: 0.25 s
 * is 15 frames. Tests look at the target's transform between frames and count completion
 * callbacks, which capture local variables of the test. The running tweens are shared state, so
 * the fixture clears them after each test.
 */
#include <cmath>
#include <stdexcept>

#include "support/engine_test.h"
#include "support/every_frame.h"

#include "platform/object/scene_object.h"
#include "platform/object/type_info.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {

class Tweens : public tidyfold_test::EngineTest {
protected:
    // Some tests leave tweens running, such as the endless one, and their callbacks may refer to
    // locals that are gone. They are dropped before the engine is torn down.
    void TearDown() override {
        Tween::KillAll();
        EngineTest::TearDown();
    }
    Transform& Make(const char* name, Vec3 position = {}) {
        auto& t = SceneObject::Create(name).transform();
        t.localPosition = position;
        return t;
    }
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enumerators through reflection, so a new curve is checked without a change here.
    // The count at the end also catches an empty list, which would pass the loop.
    for (auto& [name, value] : TypeOf<Ease>().enumerators) {
        SCOPED_TRACE(name);
        Ease ease = static_cast<Ease>(value);
        EXPECT_EQ(EaseAt(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseAt(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 are held to the ends of the curve.
        EXPECT_EQ(EaseAt(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseAt(ease, 1.5f), 1.0f);
    }
    EXPECT_EQ(TypeOf<Ease>().enumerators.size(), 31u);
}

TEST(Ease, CurvesHaveTheirShapes) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1.0f - std::cos(3.14159265f / 4)) / 2},
        {Ease::OutCubic, 0.5f, 0.875f},
    };
    for (auto& c : cases) EXPECT_NEAR(EaseAt(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    EXPECT_GT(EaseAt(Ease::OutBack, 0.8f), 1.0f) << "Back overshoots";
}

TEST_F(Tweens, MoveLandsOnTheWorldTargetAfterItsDurationWithOutQuad) {
    auto& parent = Make("Parent", {1, 0, 0});
    // With the parent at 1 and a scale of 2, the world target 4 is the local position 1.5, so
    // mixing up the two spaces would show.
    parent.localScale = {2, 2, 2};
    auto& item = Make("Item");
    item.SetParent(&parent, false);
    int completions = 0;
    auto tween = Tween::Move(item, {4, 0, 0}, 0.25f).OnComplete([&] { ++completions; });

    Frame();
    // One of 15 frames has passed: OutQuad at 1/15 is 1 - (14/15)^2, about 0.129, so x is about
    // 1.387.
    EXPECT_NEAR(item.position().x, 1 + 3 * EaseAt(Ease::OutQuad, 1.0f / 15), 1e-4f);
    Frame(13);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_LT(item.position().x, 4.0f);
    EXPECT_EQ(completions, 0);
    Frame();  // 15 frames of 1/60 s: 0.25 s
    // Compared exactly, because the last step has to land on the target itself.
    EXPECT_EQ(item.position(), (Vec3{4, 0, 0}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
    Frame(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(Tweens, ATweenMadeDuringAFrameLandsItsDurationOfGameTimeLater) {
    auto& item = Make("Item");
    float startedAt = -1, landedAt = -1;
    SceneObject::Create("Starter").AddComponent<tidyfold_test::EveryFrame>().step = [&] {
        // The step runs every frame, and the negative start value lets only the first run make a
        // tween.
        if (startedAt >= 0) return;
        startedAt = Time::time();
        Tween::Move(item, {1, 0, 0}, 0.25f).OnComplete([&] { landedAt = Time::time(); });
    };
    Frame();
    EXPECT_EQ(item.position(), Vec3{}) << "no step in the frame that made it";
    Frame(20);
    EXPECT_NEAR(landedAt - startedAt, 0.25f, 1e-4f);
}

TEST_F(Tweens, YoyoScaleGoesOutAndBackInTwoPlays) {
    auto& item = Make("Item");
    item.localScale = {1, 1, 1};
    int completions = 0;
    auto tween = Tween::Scale(item, 1.3f, 0.3f).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    // One play of 0.3 s is 18 frames. Nine frames reach the middle at 1.15, 18 the top at 1.3, 27
    // the middle again, and after 35 of 36 frames the way back is 1/18 short of its end.
    const struct {
        int frames;
        float scale;
    } sequence[] = {{9, 1.15f}, {9, 1.3f}, {9, 1.15f}, {8, 1.0f + 0.3f * EaseAt(Ease::InOutSine, 1.0f / 18)}};
    for (auto& step : sequence) {
        Frame(step.frames);
        EXPECT_NEAR(item.localScale.x, step.scale, 1e-4f);
        EXPECT_EQ(item.localScale.x, item.localScale.z);
    }
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Frame();  // 0.6 s
    EXPECT_EQ(item.localScale, (Vec3{1, 1, 1})) << "back to the scale it had";
    EXPECT_EQ(completions, 1);
    Frame(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, RestartLoopsJumpBackToTheStart) {
    auto& item = Make("Item");
    auto tween = Tween::Move(item, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).SetLoops(3);
    // 15 frames finish the first play and 6 of the next 15 give 6/15 = 0.4.
    Frame(15 + 6);  // 0.1 s into the second play
    EXPECT_NEAR(item.position().x, 0.4f, 1e-4f);
    // This makes 50 frames, past the 45 that three plays need. A restarting tween ends at its
    // target, not at its start.
    Frame(29);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(item.position().x, 1.0f);

    // A loop count of -1 has no end: 600 frames are about 100 plays of 6 frames each.
    auto endless = Tween::Move(item, {2, 0, 0}, 0.1f).SetLoops(-1, LoopType::Yoyo);
    Frame(600);
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(Tweens, ADestroyedTargetEndsItsTweensQuietly) {
    auto& item = Make("Item");
    int completions = 0;
    auto tween = Tween::Move(item, {1, 0, 0}, 0.25f).OnComplete([&] { ++completions; });
    Tween::Scale(item, 2.0f, 0.25f).OnComplete([&] { ++completions; });
    LogCapture log;
    Frame(3);
    // Destroyed after 3 of 15 frames; both tweens must go without calling their callbacks or
    // logging.
    Destroy(&item.sceneObject());
    Frame(30);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(Tween::Move(Ref<Transform>(), {1, 0, 0}, 1).IsActive()) << "no target, no tween";
    tween.SetEase(Ease::Linear).OnComplete([] {}).Kill();  // a finished handle ignores every call
}

TEST_F(Tweens, KillStopsInPlaceOrCompletes) {
    auto& a = Make("A");
    auto& b = Make("B");
    int completions = 0;
    Tween::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] { ++completions; });
    Tween::Scale(a, 3.0f, 0.5f).OnComplete([&] { ++completions; });
    // Adds 10 where the tweens of a add 1, so a total of 10 proves that only this one completed.
    auto bMove = Tween::Move(b, {0, 1, 0}, 0.5f).OnComplete([&] { completions += 10; });
    Frame(6);
    Vec3 held = a.position();
    EXPECT_EQ(Tween::KillAll(a), 2);
    Frame(40);
    EXPECT_EQ(a.position(), held);
    EXPECT_EQ(b.position(), (Vec3{0, 1, 0})) << "other targets go on";
    EXPECT_EQ(completions, 10);

    auto again = Tween::Move(a, {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Frame();
    // With true the tween jumps to its target and runs its callback, which takes the count from 10
    // to 11.
    Tween::Kill(again, true);
    EXPECT_EQ(a.position(), (Vec3{5, 0, 0}));
    EXPECT_EQ(completions, 11);
    EXPECT_FALSE(Tween::IsActive(again));
    EXPECT_FALSE(bMove.IsActive());
}

TEST_F(Tweens, RotateReachesTheWorldRotationAndFollowsTheTimeScale) {
    auto& parent = Make("Parent");
    // The turned parent makes the local rotation differ from the goal, which is given in world
    // space.
    parent.localRotation = Quat::Euler(0, 90, 0);
    auto& item = Make("Item");
    item.SetParent(&parent, false);
    const Quat goal = Quat::Euler(30, 0, 0);
    auto tween = Tween::Rotate(item, goal, 0.2f);
    Time::setTimeScale(0);
    // 30 frames are more than the 12 that 0.2 s needs, so any use of unscaled time would move the
    // item.
    Frame(30);
    EXPECT_LT(Quat::Angle(item.rotation(), parent.rotation()), 0.01f) << "frozen while the time scale is 0";
    Time::setTimeScale(1);
    Frame(12);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_LT(Quat::Angle(item.rotation(), goal), 0.01f);
}

TEST_F(Tweens, CompletionCallbacksMayChainTweensAndAFailingOneIsLogged) {
    auto& item = Make("Item");
    Tween::Move(item, {1, 0, 0}, 0.1f).OnComplete([&] {
        // Starts a tween from inside a callback and then throws: the new tween must survive the
        // exception, and the frame must go on.
        Tween::Move(item, {1, 1, 0}, 0.1f);
        throw std::runtime_error("boom");
    });
    LogCapture log;
    Frame(6);
    EXPECT_EQ(item.position(), (Vec3{1, 0, 0}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("boom"), std::string::npos);
    // The chained tween needs 6 frames of its own after the one in which it was made.
    Frame(6);
    EXPECT_EQ(item.position(), (Vec3{1, 1, 0}));
}

}  // namespace
