// The immediate-mode GUI drawn over the scene: boxes in their colours, readable text.
#include "platform/gui/gui.h"
#include "platform/object/scene_object.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::GUI;
using platform::Rect;

class GuiDrawingTest : public RenderTest {};

// Counts pixels inside a rectangle (GUI pixels, y down) that are close to a colour.
int CountNear(const platform::gl::Image& image, const Rect& r, Color c, float tolerance) {
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x)
            if (Distance(image.At(x, y), c) < tolerance) ++n;
    return n;
}

TEST_F(GuiDrawingTest, BoxAndLabelAreDrawnWhereTheGuiPutsThem) {
    OpenSession(320, 240);
    if (!session_) return;
    auto& script = platform::SceneObject::Create("gui").AddComponent<GuiScript>();
    platform::GUIStyle white = GUI::skin().box;
    white.normal.background = platform::GUITexture::Solid("test:white", Color::White());
    white.normal.textColor = Color::Black();
    white.fontSize = 40;
    white.alignment = platform::TextAnchor::MiddleCenter;
    script.onGUI = [&] { GUI::Box(Rect{20, 40, 200, 100}, "Fold", white); };
    const auto image = Render();

    // The box's middle row holds black text on white; outside the box is the clear colour.
    const Rect box{24, 44, 192, 92};
    EXPECT_GT(CountNear(image, box, Color::White(), 0.1f), 192 * 92 / 2);
    const int ink = CountNear(image, box, Color::Black(), 0.3f);
    EXPECT_GT(ink, 300) << "the label's glyphs";
    EXPECT_LT(ink, 192 * 92 / 3);
    EXPECT_EQ(CountNear(image, Rect{240, 40, 60, 100}, Color::White(), 0.1f), 0);
    // Text centred: ink on both halves of the box.
    EXPECT_GT(CountNear(image, Rect{24, 44, 96, 92}, Color::Black(), 0.3f), 100);
    EXPECT_GT(CountNear(image, Rect{120, 44, 96, 92}, Color::Black(), 0.3f), 100);
}

}  // namespace
}  // namespace tidyfold_test
