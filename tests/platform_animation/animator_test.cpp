/*
 * Plays, scrubs and cross-fades the states of one animated shirt and checks the pose that reaches
 * its child objects. Each test calls the animator, runs frames of 1/60 s and then reads the
 * transforms, because a call changes the reported state at once but the pose only in the next
 * frame. That frame shows the state at its start time and time runs from the one after, so some
 * counts are written as one plus the frames to measure.
 */
#include "animation_fixture.h"

#include <cmath>
#include <functional>

#include "platform/runtime/log.h"
#include "platform/scene/assets.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {

class Animators : public tidyfold_test::AnimationTest {
protected:
    // Degrees between the cuff's rotation and no rotation. The angle has no sign, so it tells how
    // far the cuff turned but not which way; within Fold it runs from 0 to 180.
    float CuffTurn() const { return Quat::Angle(cuff->localRotation, Quat::Identity()); }
};

TEST_F(Animators, StartsInTheDefaultState) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Frame();
    EXPECT_EQ(cuff->localPosition, (Vec3{0, 0.25f, 0})) << "the empty default state poses nothing";
}

TEST_F(Animators, PlayAtANormalizedTimePosesTheChildPathInTheNextStep) {
    Frame();
    // A quarter of Fold's 2 s is 0.5 s: the cuff has risen 0.5 and turned 45 of its 180 degrees,
    // and the sleeve's x scale is 1 + 2 * 0.25 = 1.5.
    animator->Play("Fold", 0, 0.25f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Fold"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Fold"));
    EXPECT_EQ(info.normalizedTime, 0.25f);
    EXPECT_EQ(info.length, 2.0f);
    EXPECT_EQ(cuff->localPosition.y, 0.25f) << "nothing moves before the animation step";

    Frame();
    EXPECT_NEAR(cuff->localPosition.y, 0.5f, 1e-5f);
    EXPECT_NEAR(CuffTurn(), 45.0f, 0.05f);
    EXPECT_NEAR(sleeve->localScale.x, 1.5f, 1e-5f);
    Frame(30);
    EXPECT_NEAR(cuff->localPosition.y, 0.5f, 1e-5f) << "speed 0 holds the time";

    // A scrub: the state played every frame at the time the caller wants.
    for (float t : {0.3f, 0.31f, 0.29f, 1.0f, 0.0f}) {
        // Time goes back as well as forward, as from 0.31 to 0.29, and speed 0 keeps the frame
        // from adding to it, so the time read back can be compared exactly.
        animator->Play("Fold", -1, t);
        Frame();
        EXPECT_NEAR(cuff->localPosition.y, 2 * t, 1e-5f);
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, t);
    }
    animator->Play("Fold", -1, 0.8f);
    Frame();
    EXPECT_FALSE(cuff->sceneObject().activeSelf()) << "hidden from 1.5 s on";
    // 1 s lies before the key at 1.5 s, so the clip must switch on again the cuff it has just
    // hidden.
    animator->Play("Fold", -1, 0.5f);
    Frame();
    EXPECT_TRUE(cuff->sceneObject().activeSelf());
}

TEST_F(Animators, StatesAdvanceBySpeedAndHoldAtTheEndUnlessTheyLoop) {
    animator->Play("FoldPlaying", -1, 0.5f);
    Frame();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    Frame();
    // One frame is 1/60 s and the clip is 2 s long, so normalized time grows by half of 1/60.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f + (1.0f / 60) / 2, 1e-6f);
    // 200 frames are about 3.3 s, more than the second that was left, so the time is held at 1 and
    // the cuff at its last key.
    Frame(200);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
    EXPECT_NEAR(cuff->localPosition.y, 2.0f, 1e-5f);

    animator->Play("FoldPlaying", -1, 0.5f);
    Frame(2);
    animator->Play("FoldPlaying");  // the default time starts over, even in the same state
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    Frame();
    EXPECT_NEAR(cuff->localPosition.y, 0.0f, 1e-6f);

    animator->Play("Spin");
    // Normalized time counts whole loops too and reaches 1.5, while the pose uses only the part
    // within the loop: half of the 90 degree turn.
    Frame(1 + 90);  // the start, then 1.5 s
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
    EXPECT_TRUE(info.loop);
    EXPECT_LT(Quat::Angle(shirt->transform().localRotation, Quat::AngleAxis(45, Vec3::Up())), 0.1f);
}

TEST_F(Animators, CrossFadeBlendsIntoTheNewState) {
    animator->Play("Fold", -1, 0.5f);
    Frame();
    ASSERT_NEAR(cuff->localPosition.y, 1.0f, 1e-5f);
    animator->CrossFade("Raise", 0.25f);  // a quarter of Fold's 2 s: 0.5 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Raise"));
    Frame();
    EXPECT_NEAR(cuff->localPosition.y, 1.0f, 1e-5f) << "the transition starts from the pose of the moment";
    // 15 frames are 0.25 s of the 0.5 s fade, so values are half way: y from 1 to 4 gives 2.5.
    // Fold stands still at 1 s, where its turn is 90 and its sleeve scale 2.
    Frame(15);
    EXPECT_NEAR(cuff->localPosition.y, 2.5f, 1e-4f) << "halfway between both states";
    EXPECT_NEAR(Quat::Angle(sleeve->localRotation, Quat::Identity()), 45.0f, 0.1f)
        << "a property of the new state alone blends from its value at the start";
    EXPECT_NEAR(CuffTurn(), 90.0f, 0.1f) << "a property of the old state alone holds";
    EXPECT_NEAR(sleeve->localScale.x, 2.0f, 1e-4f);
    Frame(15);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(cuff->localPosition.y, 4.0f, 1e-5f);
    EXPECT_NEAR(Quat::Angle(sleeve->localRotation, Quat::Identity()), 90.0f, 0.1f);

    animator->CrossFadeInFixedTime("Fold", 0.2f, -1, 0.5f);  // 0.5 s into Fold: y 0.5
    // The duration is in seconds here: 0.2 s is 12 frames, so 6 frames give half, and y is 2.25.
    Frame(1 + 6);
    EXPECT_NEAR(cuff->localPosition.y, 4.0f + (0.5f - 4.0f) * 0.5f, 1e-4f);
    animator->Play("Fold", 0, 0.0f);  // a play cancels the transition
    EXPECT_FALSE(animator->IsInTransition());
    Frame();
    EXPECT_NEAR(cuff->localPosition.y, 0.0f, 1e-6f);
}

TEST_F(Animators, AnUnknownStateLogsAnErrorAndChangesNothing) {
    animator->Play("Fold", 0, 0.5f);
    Frame();
    const struct {
        const char* what;
        std::function<void()> call;
        const char* mentions;
    } cases[] = {
        {"play by name", [&] { animator->Play("Nope"); }, "\"Nope\""},
        {"play by hash", [&] { animator->Play(Animator::StringToHash("Nope"), 0, 0.3f); }, "hash"},
        {"cross-fade", [&] { animator->CrossFade("Nope", 0.1f); }, "\"Nope\""},
        {"fixed-time cross-fade", [&] { animator->CrossFadeInFixedTime("Nope", 0.1f); }, "\"Nope\""},
        {"another layer", [&] { animator->Play("Raise", 1); }, "layer 1"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        c.call();
        Frame(3);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("Animator on 'Shirt'"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.mentions), std::string::npos) << log.Lines()[0].text;
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Fold"));
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
        EXPECT_FALSE(animator->IsInTransition());
        EXPECT_NEAR(cuff->localPosition.y, 1.0f, 1e-5f);
    }

    auto& bare = SceneObject::Create("Bare").AddComponent<Animator>();
    LogCapture log;
    bare.Play("Fold");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator on 'Bare': no controller"));
}

TEST_F(Animators, TheControllerListsItsClipsAndStatesByHash) {
    auto clips = animator->runtimeAnimatorController()->animationClips();
    // Idle has no clip and two states share Fold, so five states give three clips.
    ASSERT_EQ(clips.size(), 3u) << "each clip once, in state order";
    EXPECT_EQ(clips[0]->GetName(), "Fold");
    EXPECT_EQ(clips[0]->length, 2.0f);
    EXPECT_EQ(clips[1]->GetName(), "Raise");
    EXPECT_EQ(clips[2]->GetName(), "Spin");
    EXPECT_EQ(clips[0]->GetInstanceID(), Assets::Load("animations/Fold.json").GetInstanceID());
    EXPECT_NE(clips[0]->GetInstanceID(), clips[1]->GetInstanceID());

    // The usual check value of CRC-32 for these nine digits; it exceeds the largest int, so the
    // cast makes it negative.
    EXPECT_EQ(Animator::StringToHash("123456789"), static_cast<int>(0xCBF43926u)) << "CRC-32";
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Raise")));
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Base Layer.Raise")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("raise")));
    EXPECT_FALSE(animator->HasState(1, Animator::StringToHash("Raise")));

    animator->Play(Animator::StringToHash("Fold"), -1, 1.0f);
    Frame();
    EXPECT_NEAR(cuff->localPosition.y, 2.0f, 1e-5f);
}

TEST_F(Animators, ACopyPlaysOnItsOwnHierarchy) {
    SceneObject& copy = Instantiate(*shirt);
    auto* copyAnimator = copy.GetComponent<Animator>();
    ASSERT_NE(copyAnimator, nullptr);
    EXPECT_EQ(copyAnimator->runtimeAnimatorController(), animator->runtimeAnimatorController());
    copyAnimator->Play("Fold", -1, 1.0f);
    Frame();
    EXPECT_NEAR(copy.transform().Find("Sleeve/Cuff")->localPosition.y, 2.0f, 1e-5f);
    EXPECT_EQ(cuff->localPosition.y, 0.25f);

    // The fixture's cuff pointer must not be used after this, so the rest looks at the sleeve,
    // whose scale at 1 s is 2.
    Destroy(&cuff->sceneObject());
    Frame();
    animator->Play("Fold", -1, 0.5f);
    Frame(2);  // a missing path is skipped
    EXPECT_NEAR(sleeve->localScale.x, 2.0f, 1e-5f);
}

}  // namespace
