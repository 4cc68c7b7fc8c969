// The fold hints of the shipped game: each gesture taught once, when a level first asks for it,
// the next useful swipe after a pause, and a wrong branch answered with the move back.
#include <cmath>
#include <string>

#include "game/fold_hints.h"
#include "game/fold_plan.h"
#include "game/fold_refusal.h"
#include "platform/storage/preferences.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

class FoldHintsTest : public tidyfold_test::ShippedGameTest {
protected:
    FoldHints& Hints() { return *FindObjectOfType<FoldHints>(); }
    // The level's first item dragged onto the desk (its centre dropped on the desk's).
    Item& ToDesk(int level) {
        Build(level);
        StartGame();
        Item& item = *Manager().items.front();
        Press(ScreenOf(item.transform().position()));
        MoveTo(FingerFor(TheDesk().placement->position()) - Vec2{0, 1170.0f * 60 / 800 - 60});
        Release();
        Frame(20);
        return item;
    }
    // The arrow's way on the screen: a unit grid direction (the grid's y down the screen).
    Vec2i ArrowOnScreen() {
        const Transform& arrow = *Hints().arrow;
        const Vec2 from = ScreenOf(arrow.position()), to = ScreenOf(arrow.position() + arrow.forward());
        const Vec2 d = to - from;
        if (std::fabs(d.x) > std::fabs(d.y)) return {d.x > 0 ? 1 : -1, 0};
        return {0, d.y > 0 ? -1 : 1};
    }
};

TEST_F(FoldHintsTest, AGestureIsShownAtOnceUntilDoneThenOnlyAfterAPause) {
    Item& item = ToDesk(5);  // level 6: a long-sleeve shirt first
    ASSERT_EQ(TheDesk().item.get(), &item);
    ASSERT_TRUE(Hints().arrow->sceneObject().activeSelf()) << "a swipe right, never done";
    FoldablePart* part = Hints().hintedPart();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetName(), "Left Sleeve");
    EXPECT_EQ(Hints().hintedDirection(), (Vec2i{1, 0}));
    EXPECT_EQ(ArrowOnScreen(), Hints().hintedDirection()) << "the arrow points the way of the swipe on the screen";

    // Done by following the arrow: pressed where it lies, swiped its way.
    Swipe(ScreenOf(Hints().arrow->position()), {1, 0});
    EXPECT_EQ(part->progress, (Vec2i{1, 0}));
    EXPECT_EQ(Preferences::GetInt("Hint.SwipeRight"), 1);
    EXPECT_EQ(Preferences::GetInt("Level"), 5) << "\"Level\" keeps its meaning";

    // The next swipe on the same part is a second swipe, never done: shown at once.
    ASSERT_TRUE(Hints().arrow->sceneObject().activeSelf());
    EXPECT_EQ(Hints().hintedPart(), part);
    Swipe(ScreenOf(Hints().arrow->position()), {1, 0});
    EXPECT_EQ(Preferences::GetInt("Hint.SecondSwipe"), 1);

    // The other sleeve: a swipe left, never done either; once done, the same level again hints
    // nothing at first, and the next useful swipe after a pause.
    ASSERT_TRUE(Hints().arrow->sceneObject().activeSelf());
    EXPECT_EQ(Hints().hintedDirection(), (Vec2i{-1, 0}));
    ToDesk(5);
    EXPECT_FALSE(Hints().arrow->sceneObject().activeSelf()) << "a swipe right is known now";
    Frame(static_cast<int>(Hints().idleSeconds * 60) + 2);
    EXPECT_TRUE(Hints().arrow->sceneObject().activeSelf()) << "shown after the pause";
    EXPECT_EQ(Hints().hintedDirection(), (Vec2i{1, 0}));
}

TEST_F(FoldHintsTest, EveryShippedLevelFoldsByFollowingItsArrowsAlone) {
    // Every gesture known, so that each arrow comes after the pause: the next useful swipe.
    for (int g = 0; g < static_cast<int>(FoldHints::Gesture::Count); ++g)
        Preferences::SetInt(FoldHints::KeyOf(static_cast<FoldHints::Gesture>(g)), 1);
    for (int level : {0, 5, 9, 19}) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        Item& item = ToDesk(level);
        for (int swipe = 0; swipe < 12 && !item.placeable; ++swipe) {
            Frame(static_cast<int>(Hints().idleSeconds * 60) + 2);
            ASSERT_TRUE(Hints().arrow->sceneObject().activeSelf());
            const Vec2i d = ArrowOnScreen();
            Swipe(ScreenOf(Hints().arrow->position()), {static_cast<float>(d.x), static_cast<float>(-d.y)});
        }
        EXPECT_TRUE(item.placeable);
    }
}

TEST_F(FoldHintsTest, AWrongBranchIsAnsweredWithAShakeASoundAndTheArrowOfTheMoveBack) {
    Build(9);  // level 10: shorts whose legs may fold up before they come together
    StartGame();
    Item& shorts = ItemNamed("Pants");
    Press(ScreenOf(shorts.transform().position()));
    MoveTo(FingerFor(TheDesk().placement->position()) - Vec2{0, 1170.0f * 60 / 800 - 60});
    Release();
    Frame(20);
    ASSERT_EQ(TheDesk().item.get(), &shorts);
    FoldRefusal& refusal = *FindObjectOfType<FoldRefusal>();
    FoldablePart& legs = *shorts.FoldController()->foldables.front();
    ASSERT_EQ(Hints().hintedPart(), &legs);
    const Vec2 onLegs = ScreenOf(Hints().arrow->position());

    Swipe(onLegs, {-1, 0});  // no move of the legs goes left
    EXPECT_EQ(refusal.refusedSwipes(), 1);
    EXPECT_EQ(legs.progress, (Vec2i{0, 0}));

    Swipe(onLegs, {0, 1});  // up first: the wrong branch
    EXPECT_EQ(legs.situation, "LegsUpFirst");
    EXPECT_EQ(refusal.refusedSwipes(), 1);
    EXPECT_EQ(refusal.wrongFoldsAnswered(), 1);
    EXPECT_FALSE(shorts.placeable);
    ASSERT_TRUE(Hints().arrow->sceneObject().activeSelf()) << "the move back, shown at once";
    EXPECT_EQ(Hints().hintedPart(), &legs);
    EXPECT_EQ(Hints().hintedDirection(), (Vec2i{0, 1}));
    EXPECT_EQ(ArrowOnScreen(), (Vec2i{0, 1}));

    Swipe(ScreenOf(Hints().arrow->position()), {0, -1});
    EXPECT_EQ(legs.progress, (Vec2i{0, 0}));
    EXPECT_EQ(Preferences::GetInt("Hint.MoveBack"), 1);
    EXPECT_EQ(Preferences::GetInt("Hint.UndoWrongFold"), 1);
    EXPECT_EQ(refusal.wrongFoldsAnswered(), 1);
}

}  // namespace
