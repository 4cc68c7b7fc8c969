// What the player sees beside the game's own handling: the held item drawn in front of the room,
// a refused drop shaking before its way back, a finished fold move settling. None of it changes
// where items go, when their colliders come on, or the haptic pulses.
#include <vector>

#include "game/fold_settle.h"
#include "game/held_item_in_front.h"
#include "game/refused_drop_shake.h"
#include "gameplay_fixture.h"
#include "platform/render/sprite_renderer.h"

using namespace platform;

namespace {

using tidyfold_test::GameplayTest;
using Pulses = std::vector<HapticPulse>;

bool Near(Vec3 a, Vec3 b, float tolerance = 1e-4f) { return (a - b).Magnitude() <= tolerance; }

class Feedback : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        LoadGame();
        auto& feedback = SceneObject::Create("Feedback");
        feedback.AddComponent<HeldItemInFront>();
        feedback.AddComponent<RefusedDropShake>();
        feedback.AddComponent<FoldSettle>();
        Frame();
        StartGame();
    }
    // The arrow hint's renderer, inactive but part of the shirt.
    SpriteRenderer& ShirtRenderer() { return *ItemNamed("Shirt").GetComponentInChildren<SpriteRenderer>(true); }
    Transform& ShirtBody() { return FoldableOf("Shirt").transform(); }
};

TEST_F(Feedback, TheHeldItemIsDrawnInFrontUntilItHasTravelledWhereTheDropSendsIt) {
    EXPECT_FALSE(ShirtRenderer().drawInFront);
    Press(kShirtInRoom);
    MoveTo(kFloor);
    EXPECT_TRUE(ShirtRenderer().drawInFront);
    Release();
    Frame(5);
    EXPECT_TRUE(ShirtRenderer().drawInFront) << "still on its way back";
    Frame(12);
    EXPECT_FALSE(ShirtRenderer().drawInFront);
}

TEST_F(Feedback, ARefusedDropShakesSidewaysThenTheItemArrivesAsWithoutIt) {
    Item& shirt = ItemNamed("Shirt");
    const Vec3 rest = ShirtBody().localPosition;
    Press(kShirtInRoom);
    MoveTo(kFloor);
    haptics->Clear();
    Release();
    float left = 0, right = 0;
    for (int frame = 0; frame < 13; ++frame) {
        Frame();
        const float dx = ShirtBody().localPosition.x - rest.x;
        left = std::min(left, dx);
        right = std::max(right, dx);
        EXPECT_NEAR(ShirtBody().localPosition.z, rest.z, 1e-5f) << "sideways only";
    }
    EXPECT_LT(left, -0.03f);
    EXPECT_GT(right, 0.03f);
    EXPECT_TRUE(Near(ShirtBody().localPosition, rest)) << "the shake is over after 0.2 s";
    // The put-back keeps its own 0.25 s, its pick collider and its one pulse.
    EXPECT_FALSE(shirt.PickCollider()->enabled());
    Frame(3);
    EXPECT_TRUE(Near(shirt.transform().position(), shirt.startPlace));
    EXPECT_TRUE(shirt.PickCollider()->enabled());
    EXPECT_EQ(haptics->pulses, Pulses{HapticPulse::Medium});
}

TEST_F(Feedback, ADropTheGameTakesDoesNotShake) {
    const Vec3 rest = ShirtBody().localPosition;
    Press(kShirtInRoom);
    MoveTo(FingerFor({0, 0.1f, -3}));
    Release();
    for (int frame = 0; frame < 14; ++frame) {
        Frame();
        EXPECT_TRUE(Near(ShirtBody().localPosition, rest)) << "frame " << frame;
    }
}

TEST_F(Feedback, AFinishedFoldMoveSettlesWithASmallEaseAndAnUnfinishedOneDoesNot) {
    PutOnDesk(kShirtInRoom);
    const Vec3 rest = ShirtBody().localScale;
    // Half a swipe: the part snaps back to its start, no new situation, no settle.
    Swipe(kPartAOnDesk, {1, 0}, 40);
    EXPECT_TRUE(Near(ShirtBody().localScale, rest));
    // A whole one: the move ends, the item swells a little and eases back.
    Press(kPartAOnDesk);
    for (int i = 0; i < 30; ++i) MoveBy({5, 0});
    Release();
    float widest = 1;
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        widest = std::max(widest, ShirtBody().localScale.x / rest.x);
        EXPECT_EQ(ShirtBody().localScale.y, rest.y) << "across the desk only";
    }
    EXPECT_EQ(Part("Shirt", "Left Sleeve").situation, "AIn");
    EXPECT_GT(widest, 1.03f);
    EXPECT_LT(widest, 1.06f);
    EXPECT_TRUE(Near(ShirtBody().localScale, rest));
}

}  // namespace
