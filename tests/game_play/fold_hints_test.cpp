// The fold hints of the shipped game: each gesture taught once, when a level first asks for it,
// the next useful swipe after a pause, and a wrong branch answered with the move back.
#include <cmath>
#include <cstdio>
#include <string>

#include "game/fold_hints.h"
#include "game/fold_plan.h"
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

TEST_F(FoldHintsTest, TheFirstSwipeOfTheFirstLevelIsShownOnItsPartInItsDirection) {
    Item& item = ToDesk(5);
    ASSERT_EQ(TheDesk().item.get(), &item);
    ASSERT_TRUE(Hints().arrow->sceneObject().activeSelf());
    FoldablePart* part = Hints().hintedPart();
    ASSERT_NE(part, nullptr);
    std::printf("part %s dir %d %d screen %d %d\n", part->GetName().c_str(), Hints().hintedDirection().x,
                Hints().hintedDirection().y, ArrowOnScreen().x, ArrowOnScreen().y);
    EXPECT_EQ(ArrowOnScreen(), Hints().hintedDirection());
}

}  // namespace
