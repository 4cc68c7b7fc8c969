// The GUI's passes in the frame and the pointer events they carry.
#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "platform/object/scene_object.h"
#include "platform_gui/gui_test_support.h"

using namespace platform;
using tidyfold_test::OnGUIProbe;

namespace {

using E = GUIEventType;

// Adds nothing to GUITest, whose screen is 1080 x 1920; the 1920 that turns y over below is that
// height.
class GUIFrame : public tidyfold_test::GUITest {};

// The steps share one probe and one pointer, so their order matters: the passes of a frame depend
// on how the pointer differs from where the step before left it. A press, a drag and a release
// each put a Layout and their own pass ahead of the closing pair.
TEST_F(GUIFrame, EachPointerEventGetsALayoutPassThenItsOwnAndTheFrameEndsWithARepaint) {
    auto& probe = SceneObject::Create("Probe").AddComponent<OnGUIProbe>();
    std::vector<Vec2> mouse;
    probe.onGUI = [&] { mouse.push_back(GUIEvent::current().mousePosition); };

    struct Step {
        bool held;
        Vec2 inputPosition;  // origin bottom left
        std::vector<E> passes;
    };
    const std::vector<Step> steps = {
        {false, {10, 20}, {E::Layout, E::Repaint}},
        {true, {10, 20}, {E::Layout, E::MouseDown, E::Layout, E::Repaint}},
        {true, {10, 20}, {E::Layout, E::Repaint}},  // held without moving
        {true, {30, 40}, {E::Layout, E::MouseDrag, E::Layout, E::Repaint}},
        {false, {30, 40}, {E::Layout, E::MouseUp, E::Layout, E::Repaint}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // The probe keeps adding to its list, so both records are emptied before a step's frame.
        probe.passes.clear();
        mouse.clear();
        Input::SetPointer(steps[i].held, steps[i].inputPosition);
        Frame();
        EXPECT_EQ(probe.passes, steps[i].passes);
        // Every pass sees the pointer with y counted down from the top edge.
        for (Vec2 m : mouse) EXPECT_EQ(m, (Vec2{steps[i].inputPosition.x, 1920 - steps[i].inputPosition.y}));
    }
}

// One probe is switched off by its component and one by its object, while the third shows that the
// frame did run.
TEST_F(GUIFrame, OnlyActiveEnabledBehavioursTakePart) {
    auto& shown = SceneObject::Create("Shown").AddComponent<OnGUIProbe>();
    auto& disabled = SceneObject::Create("Disabled").AddComponent<OnGUIProbe>();
    disabled.SetEnabled(false);
    auto& hiddenObject = SceneObject::Create("Hidden");
    auto& hidden = hiddenObject.AddComponent<OnGUIProbe>();
    hiddenObject.SetActive(false);
    Frame();
    // No pointer is set here, so the frame has just its Layout and Repaint.
    EXPECT_EQ(shown.passes.size(), 2u);
    EXPECT_TRUE(disabled.passes.empty());
    EXPECT_TRUE(hidden.passes.empty());
}

TEST_F(GUIFrame, DrawCommandsComeFromTheRepaintPassOnlyAndAreReplacedEachFrame) {
    auto& probe = SceneObject::Create("Probe").AddComponent<OnGUIProbe>();
    int drawn = 0;
    probe.onGUI = [&] {
        GUI::DrawTexture({1, 2, 3, 4}, GUITexture::Black());
        GUI::DrawRect({5, 6, 7, 8}, Color::Red());
        ++drawn;
    };
    Frame();
    Frame();
    EXPECT_EQ(drawn, 4);  // two passes in each of two frames
    // Four runs with two draws each leave two commands, not eight: the Layout runs add none and
    // the second Repaint drops those of the first.
    ASSERT_EQ(GUISystem::drawCommands().size(), 2u);
    const GUIDrawCommand& c = GUISystem::drawCommands()[0];
    EXPECT_EQ(c.kind, GUIDrawCommand::Kind::Texture);
    EXPECT_EQ(c.rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(c.texture.solidColor, Color::Black());
    const GUIDrawCommand& fill = GUISystem::drawCommands()[1];
    EXPECT_EQ(fill.kind, GUIDrawCommand::Kind::Rect);
    EXPECT_EQ(fill.rect, (Rect{5, 6, 7, 8}));
    EXPECT_EQ(fill.color, Color::Red());

    // The probe still gets its passes but draws nothing, so an empty Repaint must clear the list
    // as well.
    probe.onGUI = nullptr;
    Frame();
    EXPECT_TRUE(GUISystem::drawCommands().empty());
}

}  // namespace
