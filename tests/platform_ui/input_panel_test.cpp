// The input panel: pointer reports as UI events in the 1536-unit reference space.
#include <cstdio>
#include <string>
#include <vector>

#include "kestrix/engine/input_panel.h"
#include "platform/ui/event_system.h"
#include "ui_test_support.h"

using namespace platform;
using Kestrix::InputPanel;

// Every event of the panel writes into `heard`, which thus shows their order. Those that carry a
// whole PointerEventData also put a copy into `records`, so the two lists do not share indices.
class InputPanelEvents : public tidyfold_test::CanvasTest {
protected:
    // A panel over the whole screen whose twelve events write into `heard`.
    InputPanel& MakePanel() {
        auto& o = SceneObject::Create("Panel");
        o.transform().SetParent(&canvas->transform());
        o.AddComponent<RectTransform>().Stretch();
        // Added before the InputPanel, which would otherwise make an Image itself, as the last
        // test shows.
        o.AddComponent<Image>();
        auto& panel = o.AddComponent<InputPanel>();
        // The name is kept as a pointer, which is fine for the string literals passed here. Two
        // decimals keep the expected texts short and hide rounding noise.
        auto position = [this](const char* name) {
            return [this, name](Vec2 v) {
                char text[96];
                std::snprintf(text, sizeof text, "%s %.2f %.2f", name, v.x, v.y);
                heard.push_back(text);
            };
        };
        // Writes the name only; the values are checked through `records`.
        auto record = [this](const char* name) {
            return [this, name](const PointerEventData& e) {
                heard.push_back(name);
                records.push_back(e);
            };
        };
        auto empty = [this](const char* name) { return [this, name] { heard.push_back(name); }; };
        panel.OnDragDelta.AddListener(position("dragDelta"));
        panel.OnDragPosition.AddListener(position("dragPosition"));
        panel.OnPointDownPosition.AddListener(position("downPosition"));
        panel.OnPointerUpPosition.AddListener(position("upPosition"));
        panel.OnPointerExitPosition.AddListener(position("exitPosition"));
        panel.OnDragFullInfo.AddListener(record("dragFull"));
        panel.OnPointerDownFullInfo.AddListener(record("downFull"));
        panel.OnPointerUpFullInfo.AddListener(record("upFull"));
        panel.OnPointerExitFullInfo.AddListener(record("exitFull"));
        panel.OnPointerDownEvent.AddListener(empty("down"));
        panel.OnPointerUpEvent.AddListener(empty("up"));
        panel.OnPointerExitEvent.AddListener(empty("exit"));
        return panel;
    }
    std::vector<std::string> heard;
    std::vector<PointerEventData> records;
};

using Lines = std::vector<std::string>;

TEST_F(InputPanelEvents, PointerDownRaisesThePositionThenTheNotificationThenTheRecord) {
    Screen::SetSize(1080, 1920);
    MakePanel();
    Press({540, 960});
    // The factor is 1536 / 1080 for both axes, taken from the width alone: 540 becomes 768 and 960
    // becomes 1365.33.
    EXPECT_EQ(heard, (Lines{"downPosition 768.00 1365.33", "down", "downFull"}));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].position, Vec2(540, 960));  // the record passes unconverted
}

TEST_F(InputPanelEvents, ReleaseRaisesUpThenExitAndADragRaisesNoNotification) {
    Screen::SetSize(1080, 1920);
    MakePanel();
    Press({100, 100});
    // Drops the three lines of the press.
    heard.clear();
    Press({100 + 108, 100 + 54});  // moved (108, 54) pixels: a drag
    // The movement and the position use the same factor: 108 becomes 153.60, and 208 becomes
    // 295.82. There are three lines and not four, as a drag has no event without an argument.
    EXPECT_EQ(heard, (Lines{"dragDelta 153.60 76.80", "dragPosition 295.82 219.02", "dragFull"}));
    heard.clear();
    Release({208, 154});
    // Both groups keep the order position, notification, record, and both carry the place of the
    // release.
    EXPECT_EQ(heard, (Lines{"upPosition 295.82 219.02", "up", "upFull", "exitPosition 295.82 219.02", "exit", "exitFull"}));
}

TEST_F(InputPanelEvents, AScreen1536PixelsWideNeedsNoConversionAndTheWidthIsReadEachTime) {
    Screen::SetSize(1536, 2048);
    MakePanel();
    Press({321, 654});
    EXPECT_EQ(heard.front(), "downPosition 321.00 654.00");
    Release({321, 654});
    // The panel stays as it is and only the screen changes. At 768 pixels the factor is 2, so
    // (100, 10) must come out as (200, 20); a factor kept from the first press would leave it
    // unchanged.
    Screen::SetSize(768, 2048);
    heard.clear();
    Press({100, 10});
    EXPECT_EQ(heard.front(), "downPosition 200.00 20.00");
}

TEST_F(InputPanelEvents, DisabledThePanelRaisesNothingUntilEnabled) {
    auto& panel = MakePanel();
    panel.Disable();
    Tap({50, 50});
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    panel.Enable();
    Press({50, 50});
    // One press gives three lines: position, notification and record.
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(InputPanelEvents, APanelWithoutAnImageGetsOneAtCreation) {
    auto& o = SceneObject::Create("Bare");
    o.transform().SetParent(&canvas->transform());
    // Nothing has given this object an Image, so one found below must come from adding the panel.
    o.AddComponent<InputPanel>();
    ASSERT_NE(o.GetComponent<Image>(), nullptr);
    // The instance is the panel just made, not merely one of its type.
    EXPECT_EQ(&InputPanel::Instance(), o.GetComponent<InputPanel>());
}
