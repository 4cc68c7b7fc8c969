// The UI canvas over the scene: images where their rectangles are, in drawing order, scaled
// text, and rounded panels.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_test_support.h"

namespace tidyfold_test {
namespace {

using platform::Color;
using platform::Vec2;

class CanvasDrawingTest : public RenderTest {
protected:
    platform::SceneObject& Element(const char* name, platform::SceneObject& parent, Vec2 anchoredPosition, Vec2 size) {
        auto& o = platform::SceneObject::Create(name);
        o.transform().SetParent(&parent.transform());
        auto& rt = o.AddComponent<platform::RectTransform>();
        rt.anchoredPosition = anchoredPosition;
        rt.sizeDelta = size;
        return o;
    }
    // Ink of a colour in a screen rectangle (origin bottom left).
    static int CountNear(const platform::gl::Image& image, int x0, int y0, int x1, int y1, Color c, float tolerance) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Distance(image.AtScreen(x, y), c) < tolerance) ++n;
        return n;
    }
};

TEST_F(CanvasDrawingTest, ImagesAndTextFollowTheLayoutAndTheScaler) {
    OpenSession(400, 800);
    if (!session_) return;
    auto& root = platform::SceneObject::Create("Canvas");
    root.AddComponent<platform::Canvas>();
    auto& scaler = root.AddComponent<platform::CanvasScaler>();
    scaler.uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {200, 400};  // scale factor 2

    // A red panel 100 x 50 units centred, a green one over its right half.
    auto& panel = Element("Panel", root, {0, 0}, {100, 50});
    panel.AddComponent<platform::Image>().color = Color::Red();
    auto& over = Element("Over", root, {25, 0}, {50, 50});
    over.AddComponent<platform::Image>().color = Color::Green();
    // A label at the top of the screen.
    auto& label = Element("Label", root, {0, 150}, {200, 40});
    auto& text = label.AddComponent<platform::Text>();
    text.text = "<b>Well done!</b>";
    text.fontSize = 20;
    text.color = Color::White();
    text.alignment = platform::TextAnchor::MiddleCenter;

    const auto image = Render();
    // The panel spans 100..300 x 350..450 pixels; its left half red, its right half green.
    EXPECT_LT(Distance(image.AtScreen(120, 400), Color::Red()), 0.05f) << Describe(image.AtScreen(120, 400));
    EXPECT_LT(Distance(image.AtScreen(280, 400), Color::Green()), 0.05f) << Describe(image.AtScreen(280, 400));
    EXPECT_GT(Distance(image.AtScreen(80, 400), Color::Red()), 0.5f) << "left of the panel";
    EXPECT_GT(Distance(image.AtScreen(200, 470), Color::Red()), 0.5f) << "above the panel";
    // The label's glyphs: white ink around y = 400 + 300 = 700, 40 pixels high.
    const int ink = CountNear(image, 0, 660, 400, 740, Color::White(), 0.3f);
    EXPECT_GT(ink, 800);
    EXPECT_EQ(CountNear(image, 0, 560, 400, 640, Color::White(), 0.3f), 0);
}

TEST_F(CanvasDrawingTest, RoundedPanelsLeaveTheirCornersOpen) {
    OpenSession(200, 200);
    if (!session_) return;
    auto& root = platform::SceneObject::Create("Canvas");
    root.AddComponent<platform::Canvas>();
    auto& panel = Element("Panel", root, {0, 0}, {160, 120});
    auto& image = panel.AddComponent<platform::Image>();
    image.color = Color::White();
    image.sprite = "shape:rounded";
    const auto picture = Render();
    // Panel from (20, 40) to (180, 160): the corner pixel is background, the middle of an edge is
    // the panel, and so is a point just inside the corner's curve.
    EXPECT_GT(Distance(picture.AtScreen(21, 41), Color::White()), 0.5f);
    EXPECT_LT(Distance(picture.AtScreen(100, 41), Color::White()), 0.05f);
    EXPECT_LT(Distance(picture.AtScreen(21, 100), Color::White()), 0.05f);
    EXPECT_LT(Distance(picture.AtScreen(30, 50), Color::White()), 0.05f);
}

// Text far smaller than the font atlas's glyphs (a tutorial line in a landscape window, or on a
// small phone) keeps every stem: a row of "l"s apart by spaces at 11 pixels, whose stems fall at every phase of
// the pixel grid, shows each one as a clear vertical line of ink.
TEST_F(CanvasDrawingTest, SmallTextKeepsEveryStem) {
    OpenSession(400, 100);
    if (!session_) return;
    auto& root = platform::SceneObject::Create("Canvas");
    root.AddComponent<platform::Canvas>();
    auto& label = Element("Label", root, {0, 0}, {400, 40});
    auto& text = label.AddComponent<platform::Text>();
    constexpr int kStems = 12;
    for (int i = 0; i < kStems; ++i) text.text += i ? " l" : "l";
    text.fontSize = 11;
    text.color = Color::White();
    text.alignment = platform::TextAnchor::MiddleCenter;
    const auto image = Render();
    // Columns with ink, grouped into runs: one run per stem, each with about a pixel's worth of
    // ink (anti-aliasing may share it between two columns, but none of it goes missing).
    std::vector<float> inkOfStem;
    bool inRun = false;
    for (int x = 0; x < 400; ++x) {
        float column = 0;
        for (int y = 30; y < 70; ++y) column = std::max(column, image.AtScreen(x, y).g);
        if (column > 0.1f) {
            if (!inRun) inkOfStem.push_back(0);
            inkOfStem.back() += column;
        }
        inRun = column > 0.1f;
    }
    ASSERT_EQ(inkOfStem.size(), static_cast<size_t>(kStems));
    for (size_t i = 0; i < inkOfStem.size(); ++i) EXPECT_GT(inkOfStem[i], 0.75f) << "stem " << i << " is faint";
}

}  // namespace
}  // namespace tidyfold_test
