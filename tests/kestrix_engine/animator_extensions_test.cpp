/*
 * Checks helpers that look up the length of an animator's clip, by name or by clip id, and
 * optionally play it or turn the length into a wait for a routine. A fixture writes two clips, a
 * controller and a scene to disk, loads them and runs one frame, so tests begin with the animators
 * in Idle. They then call a helper and compare the returned length, the current state and whether
 * a transition is running. Time moves only through Frame, which makes fades and waits countable in
 * frames.
 */
#include "support/engine_test.h"

#include "kestrix/engine/animator_extensions.h"
#include "platform/animation/animator.h"
#include "platform/object/behaviour.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"

using namespace platform;
using Kestrix::AnimationPlayType;
using Kestrix::AnimatorExtensions;

namespace {

// An empty behaviour that gives the tests something to start routines on. It is reflected because
// the scene file names it as a component type.
class Waiter : public Behaviour {
public:
    TIDYFOLD_CLASS(Waiter)
};
BOOST_DESCRIBE_STRUCT(Waiter, (Behaviour), ())

// Awaits `wait` and notes the game time it resumed at.
Routine AwaitAndNote(std::optional<WaitForSeconds> wait, float* resumedAt, int* resumedFrame) {
    // An empty optional does not skip the await: the routine still resumes only in the next frame.
    // The two pointers are written after that, so what they point to must outlive the routine.
    co_await wait;
    *resumedAt = Time::time();
    *resumedFrame = Time::frameCount();
}

// Lets the missing-clip test cover the playing types as well as the one that only looks up.
constexpr AnimationPlayType kAllTypes[] = {AnimationPlayType::DurationOnly, AnimationPlayType::Regular,
                                           AnimationPlayType::CrossFade};

}  // namespace

TIDYFOLD_REFLECT_CLASS(Waiter)

class AnimatorHelpers : public tidyfold_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteAsset("animations/Idle.json", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": []})");
        WriteAsset("animations/Wave.json", R"({"type": "AnimationClip", "length": 0.5, "tracks": []})");
        // The Empty state has no clip, which keeps apart a state's name and a clip's name. Idle
        // loops for 1 s and Wave lasts 0.5 s, so the lengths tell which clip was found.
        WriteAsset("animations/Hand.json", R"({"type": "AnimatorController", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "animations/Idle.json"},
            {"name": "Wave", "clip": "animations/Wave.json"},
            {"name": "Empty"}]})");
        // Hand and Twin share a controller so that two fades can be compared side by side; Bare
        // has none.
        WriteAsset("scenes/main.json", R"({"objects": [
            {"id": 1, "name": "Hand", "components": [{"type": "Animator", "controller": "animations/Hand.json"}, {"type": "Waiter"}]},
            {"id": 2, "name": "Twin", "components": [{"type": "Animator", "controller": "animations/Hand.json"}]},
            {"id": 3, "name": "Bare", "components": [{"type": "Animator"}]}]})");
        SceneManager::LoadSceneNow("scenes/main.json");
        hand = SceneObject::Find("Hand")->GetComponent<Animator>();
        twin = SceneObject::Find("Twin")->GetComponent<Animator>();
        Frame();
    }
    // A running cross-fade already counts as the new state: after a fade to Wave begins, this is
    // true for Wave while IsInTransition is true as well.
    bool Playing(const Animator& a, const char* state) const { return a.GetCurrentAnimatorStateInfo().IsName(state); }
    // Frames until a transition that is running now has ended.
    int FramesOfTransition(Animator& a) { return FramesOfTransitions(a, a).first; }
    // The same for two animators stepped side by side.
    std::pair<int, int> FramesOfTransitions(Animator& a, Animator& b) {
        // Each number is the last frame after which that animator was still fading, so a fade that
        // ends within the first frame gives 0, as no fade does. The limit of 1000 keeps a fade
        // that never ends from hanging the test.
        std::pair<int, int> frames{0, 0};
        for (int i = 1; (a.IsInTransition() || b.IsInTransition()) && i < 1000; ++i) {
            Frame();
            if (a.IsInTransition()) frames.first = i;
            if (b.IsInTransition()) frames.second = i;
        }
        return frames;
    }
    Animator* hand = nullptr;
    Animator* twin = nullptr;
};

TEST_F(AnimatorHelpers, DurationOfAMissingClipIsZeroAndPlaysNothing) {
    for (AnimationPlayType type : kAllTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(AnimatorExtensions::Duration(*hand, "Empty", type), 0.0f);  // a state, but no clip of that name
        // Clip names are matched with case: the clip is called Wave.
        EXPECT_EQ(AnimatorExtensions::Duration(*hand, "wave", type), 0.0f);
        EXPECT_EQ(AnimatorExtensions::Duration(*hand, 123456789, type), 0.0f);
        // A missing clip yields no wait at all rather than a wait of zero seconds.
        EXPECT_EQ(AnimatorExtensions::YieldDuration(*hand, "Nope", type), std::nullopt);
        EXPECT_TRUE(Playing(*hand, "Idle"));
        EXPECT_FALSE(hand->IsInTransition());
    }
    // Without a controller there are no clips.
    Animator* bare = SceneObject::Find("Bare")->GetComponent<Animator>();
    EXPECT_EQ(AnimatorExtensions::Duration(*bare, "Wave", AnimationPlayType::Regular), 0.0f);
    EXPECT_EQ(AnimatorExtensions::YieldDuration(*bare, "Wave"), std::nullopt);
}

TEST_F(AnimatorHelpers, DurationPlaysByType) {
    EXPECT_EQ(AnimatorExtensions::Duration(*hand, "Wave"), 0.5f);
    EXPECT_TRUE(Playing(*hand, "Idle")) << "the default only looks up";

    EXPECT_EQ(AnimatorExtensions::Duration(*hand, "Wave", AnimationPlayType::Regular), 0.5f);
    EXPECT_TRUE(Playing(*hand, "Wave"));
    // Regular switches at once, without a transition, while CrossFade below reports one.
    EXPECT_FALSE(hand->IsInTransition());

    // Returns to Idle so that both animators fade out of the same state, whose length the fade is
    // measured against.
    hand->Play("Idle");
    Frame();
    EXPECT_EQ(AnimatorExtensions::Duration(*hand, "Wave", AnimationPlayType::CrossFade), 0.5f);
    EXPECT_TRUE(hand->IsInTransition());
    EXPECT_TRUE(Playing(*hand, "Wave"));
    // The same fade as a cross-fade over 0.1 of the state being left, and not as one over 0.3.
    twin->CrossFade("Wave", 0.1f);
    auto [byDefault, explicitly] = FramesOfTransitions(*hand, *twin);
    // Without this, two fades that never ran would count as equal at 0 frames.
    EXPECT_GT(byDefault, 1);
    EXPECT_EQ(byDefault, explicitly);
    twin->Play("Idle");
    Frame();
    twin->CrossFade("Wave", 0.3f);
    // The longer fade must take more frames, which shows that the count does react to the
    // fraction.
    EXPECT_GT(FramesOfTransition(*twin), byDefault);

    // A fade of zero length must still arrive in Wave.
    hand->Play("Idle");
    AnimatorExtensions::Duration(*hand, "Wave", AnimationPlayType::CrossFade, 0.0f);
    EXPECT_TRUE(Playing(*hand, "Wave"));
}

TEST_F(AnimatorHelpers, IntegerFormsFindTheClipByInstanceId) {
    auto clips = hand->runtimeAnimatorController()->animationClips();
    ASSERT_EQ(clips.size(), 2u);
    // The clips follow the order of the states, and Empty adds none, so index 1 is Wave and index
    // 0 is Idle.
    int waveId = clips[1]->GetInstanceID();
    EXPECT_EQ(AnimatorExtensions::Duration(*hand, waveId), 0.5f);
    EXPECT_TRUE(Playing(*hand, "Idle"));
    auto wait = AnimatorExtensions::YieldDuration(*hand, clips[0]->GetInstanceID());
    ASSERT_TRUE(wait.has_value());
    EXPECT_EQ(wait->seconds, 1.0f);
    // A state's name hash is no clip's id.
    EXPECT_EQ(AnimatorExtensions::Duration(*hand, Animator::StringToHash("Wave")), 0.0f);
    // Playing hands the clip id to the animator as a state hash, which names no state here: the
    // animator reports it and keeps its state, and the length is still returned.
    LogCapture log;
    EXPECT_EQ(AnimatorExtensions::Duration(*hand, waveId, AnimationPlayType::Regular), 0.5f);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(Playing(*hand, "Idle"));
}

TEST_F(AnimatorHelpers, YieldDurationWaitsTheClipOrOneFrame) {
    auto* waiter = SceneObject::Find("Hand")->GetComponent<Waiter>();
    float resumedAt = -1;
    int resumedFrame = -1;
    int start = Time::frameCount();
    waiter->StartRoutine(AwaitAndNote(AnimatorExtensions::YieldDuration(*hand, "Missing"), &resumedAt, &resumedFrame));
    Frame();
    // The missing clip gave an empty optional, and awaiting it costs exactly one frame.
    EXPECT_EQ(resumedFrame, start + 1) << "no wait: the next frame";

    auto wait = AnimatorExtensions::YieldDuration(*hand, "Wave", AnimationPlayType::Regular);
    ASSERT_TRUE(wait.has_value());
    EXPECT_EQ(wait->seconds, 0.5f);
    EXPECT_TRUE(Playing(*hand, "Wave"));
    float from = Time::time();
    resumedAt = -1;
    waiter->StartRoutine(AwaitAndNote(wait, &resumedAt, &resumedFrame));
    // Twenty frames of 1/60 s are about 0.33 s, short of the 0.5 s clip, so the marker is still
    // -1. After twenty more, about 0.67 s, the routine has resumed.
    Frame(20);
    EXPECT_EQ(resumedAt, -1.0f);
    Frame(20);
    // The wait may overshoot by up to one frame, as routines resume only on frames; 1e-4 allows
    // for rounding in the summed time.
    EXPECT_GE(resumedAt - from, 0.5f - 1e-4f);
    EXPECT_LT(resumedAt - from, 0.5f + 1.0f / 60 + 1e-4f);
}

TEST_F(AnimatorHelpers, SafeFormsSkipMissingAnimatorsAndPlayByNameOrHash) {
    AnimatorExtensions::SafePlay(Ref<Animator>(hand), "Wave");
    EXPECT_TRUE(Playing(*hand, "Wave"));
    AnimatorExtensions::SafePlay(Ref<Animator>(hand), Animator::StringToHash("Idle"));
    EXPECT_TRUE(Playing(*hand, "Idle"));
    Frame();
    AnimatorExtensions::SafeCrossFade(Ref<Animator>(hand), "Wave");
    EXPECT_TRUE(hand->IsInTransition());
    // Lets the first fade finish, so the next one starts from a settled Wave.
    FramesOfTransition(*hand);
    AnimatorExtensions::SafeCrossFade(Ref<Animator>(hand), Animator::StringToHash("Idle"), 0.5f);
    EXPECT_TRUE(Playing(*hand, "Idle"));

    // A type outside the enum and DurationOnly both play nothing, so Twin stays in Idle.
    AnimatorExtensions::PlayAnimationByType(*twin, "Wave", static_cast<AnimationPlayType>(7));
    AnimatorExtensions::PlayAnimationByType(*twin, Animator::StringToHash("Wave"), AnimationPlayType::DurationOnly);
    EXPECT_TRUE(Playing(*twin, "Idle"));
    AnimatorExtensions::PlayAnimationByType(*twin, Animator::StringToHash("Wave"), AnimationPlayType::Regular);
    EXPECT_TRUE(Playing(*twin, "Wave"));

    // The reference is taken before the object is destroyed, and a frame lets the destruction
    // happen. From here on twin itself must not be used.
    Ref<Animator> gone(twin);
    Destroy(&twin->sceneObject());
    Frame();
    // There is no result to compare: with a destroyed animator or an empty reference, each call
    // just has to return.
    AnimatorExtensions::SafePlay(gone, "Wave");
    AnimatorExtensions::SafePlay(Ref<Animator>(), 5);
    AnimatorExtensions::SafeCrossFade(gone, "Wave");
    AnimatorExtensions::SafeCrossFade(Ref<Animator>(), 5, 0.2f);
}
