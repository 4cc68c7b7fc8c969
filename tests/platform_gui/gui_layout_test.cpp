// GUILayout: automatic placement from the top-left corner, options, groups, styles.
#include <gtest/gtest.h>

#include "platform/gui/gui.h"
#include "platform/gui/gui_layout.h"
#include "platform/gui/gui_text_metrics.h"
#include "platform/runtime/log.h"
#include "platform_gui/gui_test_support.h"

using namespace platform;

namespace {

// Runs single passes through GUISystem::RunPass, without a scene object or a frame, so a test
// picks the pass type and sees what that one pass leaves behind.
class GUILayoutTest : public tidyfold_test::GUITest {
protected:
    // The rectangles of the text commands of one repaint pass of `onGUI`.
    std::vector<Rect> TextRects(const std::function<void()>& onGUI) {
        // A Repaint run by itself already places the controls, so no Layout pass has to go first.
        GUISystem::RunPass(GUIEventType::Repaint, {}, onGUI);
        std::vector<Rect> rects;
        for (auto& c : GUISystem::drawCommands())
            if (c.kind == GUIDrawCommand::Kind::Text) rects.push_back(c.rect);
        return rects;
    }
    // Starts from the empty style, so the margin is what spaces the controls. The offsets go left,
    // right, top, bottom.
    static GUIStyle Plain(RectOffset margin) {
        GUIStyle s = GUIStyle::none();
        s.margin = margin;
        return s;
    }
};

// Across, b starts at 4 + 144 + 4 = 152. A row is 2 + 72 + 2 = 76 high, so the second row's cells
// start at 76 + 2 = 78 and c, below two rows, at 152 + 2 = 154.
TEST_F(GUILayoutTest, FixedSizeControlsStackDownwardsAndSideBySideInAHorizontalGroup) {
    const GUIStyle cell = Plain({4, 4, 2, 2});
    const GUILayoutOptions options{GUILayout::Height(72), GUILayout::Width(144)};
    auto rects = TextRects([&] {
        for (int row = 0; row < 2; ++row) {
            GUILayout::BeginHorizontal();
            GUILayout::Label("a", cell, options);
            GUILayout::Label("b", cell, options);
            GUILayout::EndHorizontal();
        }
        GUILayout::Label("c", cell, options);
    });
    // Neighbouring margins collapse to the larger one: 4 between cells across, 2 + 2 between
    // rows (each group is as high as its cells with their margins).
    EXPECT_EQ(rects, (std::vector<Rect>{
                         {4, 2, 144, 72},
                         {152, 2, 144, 72},
                         {4, 78, 144, 72},
                         {152, 78, 144, 72},
                         {4, 154, 144, 72},
                     }));
}

// b starts at 20 + 10 = 30, as a's right margin of 10 beats b's left margin of 3. The group is 12
// high, so c comes at 12 + 1 = 13.
TEST_F(GUILayoutTest, TheLargerOfTwoNeighbouringMarginsSeparatesThem) {
    auto rects = TextRects([&] {
        GUILayout::BeginHorizontal();
        GUILayout::Label("a", Plain({0, 10, 0, 0}), {{GUILayout::Width(20), GUILayout::Height(5)}});
        GUILayout::Label("b", Plain({3, 0, 7, 0}), {{GUILayout::Width(20), GUILayout::Height(5)}});
        GUILayout::EndHorizontal();
        GUILayout::Label("c", Plain({0, 0, 1, 0}), {{GUILayout::Width(20), GUILayout::Height(5)}});
    });
    // The group is as high as its tallest child with its margins (7 + 5); c keeps its own margin.
    EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 20, 5}, {30, 7, 20, 5}, {0, 13, 20, 5}}));
}

TEST_F(GUILayoutTest, ContentSizeWithPaddingUnlessOptionsFixOrClampIt) {
    // Makes text sizes predictable: 10 wide for each byte and as high as the font, so abc at size
    // 20 is 30 x 20. The padding makes that 30 + 1 + 2 = 33 by 20 + 3 + 4 = 27.
    GUITextMetrics::SetMeasure([](std::string_view text, int fontSize) {
        return Vec2{10.0f * static_cast<float>(text.size()), static_cast<float>(fontSize)};
    });
    GUIStyle style = GUIStyle::none();
    style.padding = {1, 2, 3, 4};
    style.fontSize = 20;
    EXPECT_EQ(style.CalcSize(GUIContent("abc")), (Vec2{33, 27}));
    GUILayout::GetRect("abc", style);  // outside a pass: a layout of its own, nothing breaks

    std::vector<Rect> rects;
    GUISystem::RunPass(GUIEventType::Layout, {}, [&] {
        GUILayout::GetRect("abc", style);
        rects.push_back(GUILayout::GetLastRect());
        // The limits work on the padded size: 33 is cut to 25 and 27 raised to 40.
        GUILayout::GetRect("abc", style, {{GUILayout::MaxWidth(25), GUILayout::MinHeight(40)}});
        rects.push_back(GUILayout::GetLastRect());
        // The minimum wins over a fixed width: 5 is raised to 8. The height stays 27, and y is 27
        // + 40 = 67 from the two rectangles above.
        GUILayout::GetRect("abc", style, {{GUILayout::Width(5), GUILayout::MinWidth(8)}});
        rects.push_back(GUILayout::GetLastRect());
    });
    // The measure is set through a static call and not on the style, so it is taken off again
    // before the test ends.
    GUITextMetrics::SetMeasure(nullptr);
    EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 33, 27}, {0, 27, 25, 40}, {0, 67, 8, 27}}));
}

TEST_F(GUILayoutTest, LabelPaintsItsStyleOnlyInTheRepaintPass) {
    GUIStyle style = GUI::skin().label;  // a copy of the skin's style, adapted
    style.fontSize = 24;
    style.padding = {5, 5, 5, 5};
    style.normal.background = GUITexture::White();
    style.border = {2, 2, 2, 2};
    const GUILayoutOptions options{GUILayout::Width(100), GUILayout::Height(50)};
    auto draw = [&] { GUILayout::Label("value", style, options); };

    GUISystem::RunPass(GUIEventType::Repaint, {}, draw);
    // A copy, not a reference: the loop at the end compares it with the live list, and a reference
    // could end up compared with itself.
    const GUIDrawList painted = GUISystem::drawCommands();
    ASSERT_EQ(painted.size(), 2u);
    // The first control sits its own margin away from the corner. The fixed 100 x 50 includes the
    // padding of 5, which leaves 90 x 40 for the text.
    const Rect cell{static_cast<float>(style.margin.left), static_cast<float>(style.margin.top), 100, 50};
    EXPECT_EQ(painted[0].rect, cell);
    EXPECT_EQ(painted[0].border, style.border);
    EXPECT_EQ(painted[1].kind, GUIDrawCommand::Kind::Text);
    EXPECT_EQ(painted[1].text, "value");
    EXPECT_EQ(painted[1].fontSize, 24);
    EXPECT_EQ(painted[1].rect, style.padding.Remove(cell));
    EXPECT_EQ(painted[1].color, style.normal.textColor);
    // The skin itself is unchanged.
    EXPECT_EQ(GUI::skin().label.fontSize, GUISkin::Default().label.fontSize);

    for (GUIEventType type : {GUIEventType::Layout, GUIEventType::MouseDown}) {
        GUISystem::RunPass(type, {}, draw);
        EXPECT_EQ(GUISystem::drawCommands(), painted);  // only a repaint replaces them
    }
}

TEST_F(GUILayoutTest, AGroupBackgroundIsPaintedUnderItsChildrenOverTheGroupsSize) {
    GUIStyle box = GUI::skin().box;
    box.margin = {0, 0, 0, 0};
    box.padding = {3, 3, 3, 3};
    const GUIStyle cell = Plain({});
    GUISystem::RunPass(GUIEventType::Repaint, {}, [&] {
        GUILayout::BeginHorizontal(box);
        GUILayout::Label("a", cell, {{GUILayout::Width(10), GUILayout::Height(10)}});
        GUILayout::Label("b", cell, {{GUILayout::Width(10), GUILayout::Height(10)}});
        GUILayout::EndHorizontal();
    });
    const GUIDrawList& drawn = GUISystem::drawCommands();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].texture, *box.normal.background);
    // Two cells of 10 and the padding on both sides: 3 + 10 + 10 + 3 = 26 wide, 3 + 10 + 3 = 16
    // high. The background comes first in the list although its size depends on the children after
    // it.
    EXPECT_EQ(drawn[0].rect, (Rect{0, 0, 26, 16}));
    EXPECT_EQ(drawn[1].rect, (Rect{3, 3, 10, 10}));
    EXPECT_EQ(drawn[2].rect, (Rect{13, 3, 10, 10}));
}

// Three passes in a row: an end without a begin, a begin without an end, then a balanced layout.
// The last must start at y 0, which it would not if the open group's space of 30 were carried
// over.
TEST_F(GUILayoutTest, UnbalancedGroupsAreReportedAndTheNextLayoutStartsAfresh) {
    LogCapture log;
    GUISystem::RunPass(GUIEventType::Layout, {}, [] { GUILayout::EndHorizontal(); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GUI Error: EndHorizontal without a matching Begin"));
    GUISystem::RunPass(GUIEventType::Layout, {}, [] {
        GUILayout::BeginVertical();
        GUILayout::Space(30);
    });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GUI Error: a layout group was begun and not ended"));

    Rect first;
    GUISystem::RunPass(GUIEventType::Layout, {}, [&] {
        first = GUILayout::GetRect("x", Plain({}), {{GUILayout::Width(1), GUILayout::Height(1)}});
    });
    EXPECT_EQ(first, (Rect{0, 0, 1, 1}));
}

}  // namespace
