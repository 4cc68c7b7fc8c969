// The shipped first scene, headless, through the redraw signal a browser uses to draw nothing
// while nothing on the screen changes: it settles, a touch wakes it, and so does what the touch
// starts, until that has run its course.
#include "platform/object/scene_object.h"
#include "platform/render/redraw.h"
#include "platform/scene/scene_manager.h"
#include "shipped_game_fixture.h"

using namespace platform;

namespace {

class IdleScreen : public tidyfold_test::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        Redraw::Reset();
        SceneManager::LoadSceneNow(0);
        // The frame-rate label rewrites itself every frame: a developer's diagnostic, hidden in a
        // player's build.
        if (SceneObject* counter = SceneObject::Find("FPSCounter")) counter->SetActive(false);
    }
    // Runs a frame as a browser does: it is drawn only when due. Returns whether it was.
    bool DrawnFrame() {
        Frame();
        return DrawnNow();
    }
    // Whether the frame just run is drawn.
    static bool DrawnNow() {
        const bool due = Redraw::Due();
        if (due) Redraw::Drawn();
        return due;
    }
    // Frames until ten in a row are not drawn, at most `limit`; returns how many ran before.
    int FramesToSettle(int limit = 600) {
        int still = 0;
        for (int i = 0; i < limit; ++i) {
            still = DrawnFrame() ? 0 : still + 1;
            if (still == 10) return i - 9;
        }
        return limit;
    }
};

TEST_F(IdleScreen, TheStartScreenSettlesATapWakesItAndThePlayingLevelSettlesAgain) {
    EXPECT_TRUE(DrawnFrame()) << "the first frame is drawn";
    const int settling = FramesToSettle();
    ASSERT_LT(settling, 600) << "the start screen keeps changing";
    for (int i = 0; i < 60; ++i) ASSERT_FALSE(DrawnFrame()) << "a settled start screen is drawn again at frame " << i;

    // The starting tap, in the middle: the level starts playing.
    Press({270, 585});
    int drawn = DrawnNow();
    Release();
    drawn += DrawnNow();
    for (int i = 0; i < 5; ++i) drawn += DrawnFrame();
    EXPECT_GT(drawn, 0) << "the level starting shows at once";
    ASSERT_LT(FramesToSettle(), 600) << "the playing level never settles";
    for (int i = 0; i < 30; ++i) ASSERT_FALSE(DrawnFrame()) << "a player thinking: frame " << i << " drawn";
}

TEST_F(IdleScreen, ARequestOrANewScreenSizeDrawsOneFrame) {
    DrawnFrame();
    ASSERT_LT(FramesToSettle(), 600);
    Redraw::Request();
    EXPECT_TRUE(DrawnFrame());
    EXPECT_FALSE(DrawnFrame());
    Screen::SetSize(600, 1170);
    EXPECT_TRUE(DrawnFrame());
    EXPECT_LT(FramesToSettle(60), 60) << "the layout follows the new size and settles";
}

}  // namespace
