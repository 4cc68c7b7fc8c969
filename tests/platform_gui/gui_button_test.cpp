// GUI::Button: a click is a press and a release both over the button.
#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "platform/object/scene_object.h"
#include "platform_gui/gui_test_support.h"

using namespace platform;
using tidyfold_test::OnGUIProbe;

namespace {

class GUIButton : public tidyfold_test::GUITest {
protected:
    void SetUp() override {
        GUITest::SetUp();
        auto& probe = SceneObject::Create("Probe").AddComponent<OnGUIProbe>();
        probe.onGUI = [this] {
            if (GUI::Button(kRect, GUIContent("OK"))) ++clicks;
        };
    }
    // GUI coordinates (y down) turned into the input's (y up).
    void Pointer(bool held, Vec2 gui) { Input::SetPointer(held, {gui.x, 1920 - gui.y}); }

    static constexpr Rect kRect{100, 200, 50, 40};
    int clicks = 0;
};

TEST_F(GUIButton, ClicksOnlyWhenPressAndReleaseAreBothOverIt) {
    const Vec2 inside{120, 210}, outside{20, 20};
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // press at the first point, move through the others, release at the last
        int clicks;
    };
    const std::vector<Case> cases = {
        {"tap inside", {inside}, 1},
        {"press inside, release outside", {inside, outside}, 0},
        {"press outside, release inside", {outside, inside}, 0},
        {"out and back in while held", {inside, outside, inside}, 1},
        {"left and top edges count", {{100, 200}}, 1},
        {"right edge does not", {{150, 210}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        for (Vec2 p : c.path) {
            Pointer(true, p);
            Frame();
        }
        Pointer(false, c.path.back());
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(GUISystem::hotControl(), 0);
    }
}

TEST_F(GUIButton, APressLostWithoutARelease) {
    Pointer(true, {120, 210});
    Frame();
    EXPECT_NE(GUISystem::hotControl(), 0);
    Input::Reset();  // the pointer went away without a release
    Frame();
    EXPECT_EQ(GUISystem::hotControl(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(GUIButton, PaintsItsPressedStateWhileHeld) {
    Pointer(true, {120, 210});
    Frame();
    ASSERT_FALSE(GUISystem::drawCommands().empty());
    EXPECT_EQ(GUISystem::drawCommands()[0].texture, *GUI::skin().button.active.background);
    Pointer(false, {120, 210});
    Frame();
    EXPECT_EQ(GUISystem::drawCommands()[0].texture, *GUI::skin().button.hover.background);
    Pointer(false, {10, 10});
    Frame();
    EXPECT_EQ(GUISystem::drawCommands()[0].texture, *GUI::skin().button.normal.background);
}

TEST_F(GUIButton, TextureContentKeepsItsSizeInsideTheStyle) {
    GUIStyle style = GUI::skin().button;
    style.overflow = {1, 2, 3, 4};
    GUISystem::RunPass(GUIEventType::Repaint, {}, [&] { GUI::Button({10, 20, 63, 63}, GUITexture::Black(), style); });
    const GUIDrawList& drawn = GUISystem::drawCommands();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].rect, (Rect{9, 17, 66, 70}));  // the background grown by the overflow
    EXPECT_EQ(drawn[0].border, style.border);
    EXPECT_EQ(drawn[1].texture, GUITexture::Black());
    // The 4 x 4 black texture is centred (the button style's alignment) and not scaled up.
    EXPECT_EQ(drawn[1].rect, (Rect{39.5f, 49.5f, 4, 4}));
}

}  // namespace
