// The fold controller: selecting a part by a press, classifying the swipe, waiting while a part
// moves, completing the item, and the folding hint.
#include <vector>

#include "gameplay_fixture.h"
#include "platform/object/reflect.h"

using namespace platform;

// A part that only records the directions handed to it.
class RecordingPart : public FoldablePart {
public:
    TIDYFOLD_CLASS(RecordingPart)

    RecordingPart() = default;
    RecordingPart(const RecordingPart& other) = default;
    std::vector<Vec2i> turns;
    // Starts no move, so the controller does not begin waiting and the next press is handled at
    // once.
    void Turn(Vec2i direction) override { turns.push_back(direction); }
};
// The template names its part components by type, so this class has to be known to reflection
// before partAType can ask for it.
BOOST_DESCRIBE_STRUCT(RecordingPart, (FoldablePart), ())
TIDYFOLD_REFLECT_CLASS(RecordingPart)

namespace {

using Pulses = std::vector<HapticPulse>;
using Turns = std::vector<Vec2i>;
constexpr HapticPulse kMedium = HapticPulse::Medium;
constexpr HapticPulse kHeavy = HapticPulse::Heavy;

class FoldController : public tidyfold_test::ShirtOnDeskTest {
protected:
    // Valid only after Begin has loaded a template with partAType set to "RecordingPart"; with
    // another type the cast has no such object to give.
    RecordingPart& RecordingA() { return *ObjectCast<RecordingPart>(&A()); }
};

class SwipeClassification : public FoldController {
protected:
    void SetUp() override {
        FoldController::SetUp();
        // Has to come before Begin, which writes the template from this string.
        partAType = "RecordingPart";
        Begin();
    }
};

TEST_F(SwipeClassification, ASwipeBeyondTheThresholdFromThePressPointGivesOneGridDirection) {
    struct Case {
        Vec2 drag;  // in one frame after the press
        Turns turns;
    };
    // Screen y grows upwards while grid y grows downwards, so a drag of +26 in y gives (0, -1).
    // Each axis is compared with 25 by itself: {25, 25} is about 35 pixels long and still gives
    // nothing, and {40, 30} counts as vertical although x is larger.
    const Case
        cases[] =
            {
                {{0, 26}, {{0, -1}}},   {{0, 25}, {}},  {{0, -26}, {{0, 1}}},  {{0, -25}, {}},
                {{26, 0}, {{1, 0}}},    {{25, 0}, {}},  {{-26, 0}, {{-1, 0}}}, {{-25, 0}, {}},
                {{40, 30}, {{0, -1}}},  // diagonal: the vertical test comes first
                {{-40, -26}, {{0, 1}}}, {{25, 25}, {}},
            };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
        // The same part serves all cases, so directions from the case before must not be counted.
        RecordingA().turns.clear();
        Press(kPartAOnDesk);
        EXPECT_EQ(Shirt().selectedPart.get(), &A());
        EXPECT_EQ(Shirt().startPosition, kPartAOnDesk);
        MoveBy(c.drag);
        Release();
        EXPECT_EQ(RecordingA().turns, c.turns);
        EXPECT_EQ(Shirt().selectedPart.get(), c.turns.empty() ? &A() : nullptr) << "cleared once handed on";
    }
}

TEST_F(SwipeClassification, TheThresholdIsMeasuredFromThePressPointNotFromFrameToFrame) {
    Press(kPartAOnDesk);
    for (int i = 0; i < 5; ++i) MoveBy({5, 0});
    EXPECT_TRUE(RecordingA().turns.empty()) << "25 pixels in five frames";
    MoveBy({1, 0});
    EXPECT_EQ(RecordingA().turns, (Turns{{1, 0}}));
    // The pointer ends 74 pixels left of the press point, well past the threshold. Nothing is
    // handed on, because the first direction cleared the selection.
    for (int i = 0; i < 10; ++i) MoveBy({-10, 0});
    EXPECT_EQ(RecordingA().turns.size(), 1u) << "a refused or taken direction needs a new press";
    Release();
}

TEST_F(SwipeClassification, APressMissingEveryColliderKeepsTheSelectionAndThePressPoint) {
    Press(kPartAOnDesk);
    Release();
    // Pixel x = 175 lies between the panel of part A (136 to 168) and that of part B (208 to 240),
    // each 0.4 units or 32 pixels wide.
    Press(kPartAOnDesk + Vec2{23, 0});  // beside the part, over nothing
    EXPECT_EQ(Shirt().selectedPart.get(), &A());
    EXPECT_EQ(Shirt().startPosition, kPartAOnDesk);
    EXPECT_TRUE(RecordingA().turns.empty()) << "23 pixels from the earlier press point";
    // The offset from the kept press point is now (23, 30), so only the vertical test passes.
    MoveBy({0, 30});  // measured from the earlier press point
    EXPECT_EQ(RecordingA().turns, (Turns{{0, -1}}));
    Release();
    EXPECT_TRUE(haptics->pulses.empty());
}

TEST_F(FoldController, APressFindsThePartOnTheParentOrGrandparentAndOtherwiseGivesAPulse) {
    Begin();
    struct Case {
        const char* what;
        Vec2 at;
        FoldablePart* selected;
        Pulses pulses;
    };
    // Order matters here: part B is still selected when the floor is pressed, so the null expected
    // there shows that hitting a collider without a part clears the selection, while hitting
    // nothing keeps it. A part found on the grandparent is selected but still gives the pulse.
    const Case cases[] = {
        {"part on the parent", kPartAOnDesk, &A(), {}},
        {"part on the grandparent", kPartBOnDesk, &B(), {kMedium}},
        {"collider without a parent", kFloor, nullptr, {kMedium}},
        {"neither parent nor grandparent holds a part", kShelf, nullptr, {kMedium}},
        {"another item in the room", kPantsInRoom, nullptr, {kMedium, kMedium}},  // the player picks it too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        haptics->Clear();
        Press(c.at);
        EXPECT_EQ(Shirt().selectedPart.get(), c.selected);
        EXPECT_EQ(haptics->pulses, c.pulses);
        Release();
        // Gives the pants picked up in the last case time to return, so that the player's input
        // routine is running again when it is checked.
        Frame(16);
        EXPECT_TRUE(FoldRunning("Shirt"));
        EXPECT_TRUE(InputRunning());
    }
}

TEST_F(FoldController, WhileAPartMovesPressesAndSwipesAreIgnoredEntirely) {
    Begin();
    Press(kPartAOnDesk);
    MoveBy({30, 0});  // A starts its move
    // The first 30 pixels only started the move; these 30 of the 100 for a whole move bring it to
    // 0.3.
    MoveBy({30, 0});  // movement 0.3
    EXPECT_TRUE(Shirt().moving);
    Release();  // snaps back over about 30 frames
    Frame(2);
    Press(kPartBOnDesk);
    EXPECT_EQ(Shirt().selectedPart.get(), nullptr);
    // Enough to start a move of part B if the press had selected it.
    MoveBy({0, 60});
    Release();
    EXPECT_EQ(B().situation, "00");
    EXPECT_TRUE(AnimatorOf(B()).GetCurrentAnimatorStateInfo().IsName("Rest"));
    EXPECT_EQ(haptics->pulses, Pulses{}) << "not even the grandparent's pulse";
    // The rest of the 30-frame snap fits in here. Its end gives the one pulse, although the part
    // went back and the item is not folded.
    Frame(40);
    EXPECT_FALSE(Shirt().moving) << "the snapped-back move ended with ControlMoves";
    EXPECT_EQ(haptics->pulses, Pulses{kMedium});
    EXPECT_FALSE(ItemNamed("Shirt").placeable);
    EXPECT_TRUE(FoldRunning("Shirt"));
}

TEST_F(FoldController, TheLastCorrectMoveStopsTheRoutineAndPulsesTheItemInTheFrameTheMoveEnds) {
    Begin();
    Item& shirt = ItemNamed("Shirt");
    // One correct part is not enough: the item becomes placeable only once part B is in its
    // correct situation too.
    Swipe(kPartAOnDesk, {1, 0});
    EXPECT_EQ(A().situation, "AIn");
    EXPECT_FALSE(shirt.placeable);
    EXPECT_TRUE(FoldRunning("Shirt"));
    haptics->Clear();

    Press(kPartBOnDesk);
    // The fifth step reaches 30 pixels and starts the move, and the other 120 carry it to its end.
    // While the pointer is held the move is not finished, so the item is not placeable yet.
    for (int i = 0; i < 25; ++i) MoveBy({0, 6});  // past the threshold, then on to the end
    EXPECT_FALSE(shirt.placeable);
    Release();  // already at 1: the move ends in the release frame
    EXPECT_EQ(B().situation, "BUp");
    EXPECT_TRUE(shirt.placeable);
    EXPECT_FALSE(FoldRunning("Shirt"));
    EXPECT_FALSE(Shirt().moving);
    EXPECT_EQ(haptics->pulses, (Pulses{kMedium, kMedium, kHeavy})) << "grandparent press, move end, folded";
    Frame();
    EXPECT_GT(shirt.transform().localScale.x, 1.0f) << "the pulse has begun";
}

TEST_F(FoldController, TheHintIsShownOnlyOnTheSecondLevelAndHiddenByTheFirstMoveOfItsPart) {
    for (int levelsWon : {0, 1, 2, 5}) {
        SCOPED_TRACE(levelsWon);
        Engine::Reset();
        // "Level" holds the number of levels won, so 1 means the second level is being played. It
        // is set before Begin so that the game loads with it.
        Preferences::SetInt("Level", levelsWon);
        Begin();
        Transform* hintTransform = A().transform().Find("Hint");
        ASSERT_NE(hintTransform, nullptr);
        SceneObject* hint = &hintTransform->sceneObject();
        EXPECT_EQ(hint->activeSelf(), levelsWon == 1);
        Swipe(kPartBOnDesk, {0, 1});  // another part's move leaves it
        EXPECT_EQ(hint->activeSelf(), levelsWon == 1);
        Press(kPartAOnDesk);
        // The hint goes as soon as the move begins, at movement 0. The release then sends the part
        // back, so hiding does not depend on a completed fold.
        MoveBy({30, 0});
        EXPECT_FALSE(hint->activeSelf());
        Release();
        Frame(40);
    }
}

}  // namespace
