// Fold parts: the move lookup in the part's table, the move scrubbed under the finger and its
// snap after release.
#include <vector>

#include "gameplay_fixture.h"

using namespace platform;

namespace {

using Pulses = std::vector<HapticPulse>;
constexpr HapticPulse kMedium = HapticPulse::Medium;

class FoldParts : public tidyfold_test::ShirtOnDeskTest {
protected:
    AnimatorStateInfo StateOfA() { return AnimatorOf(A()).GetCurrentAnimatorStateInfo(); }
    // Presses part A and drags right until its move has just begun (movement 0).
    void BeginMoveRight() {
        // A drag of 26 pixels is one past the threshold of 25. The threshold distance is not
        // counted into the move, so it starts at 0 and later drags are measured from here.
        Press(kPartAOnDesk);
        MoveBy({26, 0});
        ASSERT_TRUE(Shirt().moving);
    }
};

TEST_F(FoldParts, AMoveFollowsTheRowFromTheCurrentCellAndAMoveBackIsARowOfItsOwn) {
    // A from (0, 0) up to (0, -1), B back down.
    partARows = R"([{"startProgress": [0, 0], "endProgress": [0, -1], "animationName": "AIn"},
                    {"startProgress": [0, -1], "endProgress": [0, 0], "animationName": "AOut"}])";
    Begin();
    Swipe(kPartAOnDesk, {0, -1});  // down: no row from (0, 0)
    EXPECT_TRUE(StateOfA().IsName("Rest"));
    EXPECT_EQ(A().progress, (Vec2i{0, 0}));

    Press(kPartAOnDesk);
    MoveBy({0, 30});
    EXPECT_TRUE(StateOfA().IsName("AIn"));
    // These 125 pixels are more than the 100 that make a whole move, so the movement is held at 1.
    // The move can therefore end in the release frame, and the checks need no further frames.
    for (int i = 0; i < 25; ++i) MoveBy({0, 5});
    Release();
    EXPECT_EQ(A().progress, (Vec2i{0, -1}));
    EXPECT_EQ(A().situation, "AIn");

    // The downward swipe refused from (0, 0) now finds the second row, because the part stands at
    // (0, -1). The refused swipe gave no pulse, so two are expected in all.
    Swipe(kPartAOnDesk, {0, -1});
    EXPECT_TRUE(StateOfA().IsName("AOut"));
    EXPECT_EQ(A().progress, (Vec2i{0, 0}));
    EXPECT_EQ(A().situation, "AOut");
    EXPECT_EQ(haptics->pulses, (Pulses{kMedium, kMedium})) << "one per finished move";
}

TEST_F(FoldParts, TheFirstMatchingRowWinsAndAPlainPartTakesNoDirection) {
    partARows = R"([{"startProgress": [0, 0], "endProgress": [1, 0], "animationName": "AOut"},
                    {"startProgress": [0, 0], "endProgress": [1, 0], "animationName": "AIn"}])";
    // Part B's table does have a row for an upward swipe from (0, 0), so its staying at "Rest"
    // comes from the plain type and not from a missing row.
    partBType = "FoldablePart";
    Begin();
    Swipe(kPartAOnDesk, {1, 0});
    EXPECT_EQ(A().situation, "AOut");
    FoldablePart& b = Part("Shirt", "Waist");
    Swipe(kPartBOnDesk, {0, 1});
    EXPECT_EQ(b.situation, "00");
    EXPECT_FALSE(Shirt().moving);
    EXPECT_TRUE(AnimatorOf(b).GetCurrentAnimatorStateInfo().IsName("Rest"));
}

TEST_F(FoldParts, TheMoveTracksThePointerAlongItsDirectionHeldWithinItsEnds) {
    Begin();
    BeginMoveRight();
    EXPECT_EQ(StateOfA().normalizedTime, 0.0f) << "the threshold distance does not count";
    MoveBy({30, 0});
    EXPECT_NEAR(StateOfA().normalizedTime, 0.30f, 1e-6f);
    MoveBy({0, 40});  // across the move: no change
    EXPECT_NEAR(StateOfA().normalizedTime, 0.30f, 1e-6f);
    MoveBy({-10, 0});
    EXPECT_NEAR(StateOfA().normalizedTime, 0.20f, 1e-6f);
    // The movement is clamped at each step: 0.20 plus 200 pixels stops at 1, and 50 pixels back
    // give 0.5. An unclamped sum would still stand at 1.7.
    MoveBy({200, 0});
    EXPECT_EQ(StateOfA().normalizedTime, 1.0f);
    MoveBy({-50, 0});
    EXPECT_NEAR(StateOfA().normalizedTime, 0.5f, 1e-6f) << "from the end, not from beyond it";
    MoveBy({-300, 0});
    EXPECT_EQ(StateOfA().normalizedTime, 0.0f);
    Release();
}

TEST_F(FoldParts, OnReleaseTheMoveRunsToTheNearerEndAndHalfWayGoesBack) {
    struct Case {
        float scrub;  // pixels after the move began
        int framesAtMost;
        bool completes;
    };
    // The snap covers 0.01 a frame, and the release frame is counted too: from 0.8 it takes 20
    // frames to reach 1, hence 21, and from 0.3 it takes 30 back to 0, hence 31.
    for (const Case c : {Case{50, 51, false}, Case{51, 50, true}, Case{30, 31, false}, Case{80, 21, true},
                         Case{100, 1, true}, Case{0, 1, false}}) {
        SCOPED_TRACE(c.scrub);
        Engine::Reset();
        Begin();
        BeginMoveRight();
        MoveBy({c.scrub, 0});  // in one frame, so that 50 pixels make exactly 0.5
        Release();
        int frames = 1;
        // The limit of 120 ends the loop if a move never finishes; the frame count check then
        // fails.
        while (Shirt().moving && frames <= 120) {
            Frame();
            ++frames;
        }
        EXPECT_LE(frames, c.framesAtMost + 1);
        EXPECT_GE(frames, c.framesAtMost - 1);
        EXPECT_EQ(StateOfA().normalizedTime, c.completes ? 1.0f : 0.0f);
        EXPECT_EQ(A().situation, c.completes ? "AIn" : "00");
        EXPECT_EQ(A().progress, c.completes ? (Vec2i{1, 0}) : (Vec2i{0, 0}));
        EXPECT_EQ(haptics->pulses, Pulses{kMedium});
        EXPECT_TRUE(FoldRunning("Shirt")) << "B is not folded yet";
    }
}

TEST_F(FoldParts, APressDuringTheSnapDoesNotReachThePart) {
    Begin();
    BeginMoveRight();
    MoveBy({20, 0});
    Release();  // back from 0.2 over 20 frames
    Frame(3);
    Press(kPartAOnDesk);
    MoveBy({100, 0});
    // The snap ends during these frames with the pointer still down and 100 pixels away. The
    // ignored press selected nothing, so the held drag cannot start a move afterwards.
    Frame(30);
    Release();
    Frame(5);
    EXPECT_EQ(A().situation, "00");
    EXPECT_EQ(StateOfA().normalizedTime, 0.0f);
    EXPECT_EQ(haptics->pulses, Pulses{kMedium});
}

}  // namespace
