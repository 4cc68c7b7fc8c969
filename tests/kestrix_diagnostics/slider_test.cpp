// Slider: range, value-changed event, pointer dragging, fill and handle.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "support/engine_test.h"

using namespace platform;

namespace {

// Builds a slider by hand under a canvas and records what its event reports. The tests move it by
// code, by a simulated pointer or by loading a scene.
class SliderTest : public tidyfold_test::EngineTest {
protected:
    // A slider 200 pixels wide from x = 100 on a 540 x 1170 screen, with a slide area that fills
    // it, a fill and a handle.
    Slider& MakeSlider() {
        Screen::SetSize(540, 1170);
        auto& canvas = SceneObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        auto& root = SceneObject::Create("Slider");
        root.transform().SetParent(&canvas.transform());
        auto& rect = root.AddComponent<RectTransform>();
        // With anchors and pivot at the lower left corner, the position is that corner itself, so
        // the slider covers x 100 to 300 and y 500 to 540.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.anchoredPosition = {100, 500};
        rect.sizeDelta = {200, 40};
        root.AddComponent<Image>();
        auto& area = SceneObject::Create("Handle Slide Area");
        area.transform().SetParent(&root.transform());
        area.AddComponent<RectTransform>().Stretch();
        auto& handle = SceneObject::Create("Handle");
        handle.transform().SetParent(&area.transform());
        auto& fill = SceneObject::Create("Fill");
        fill.transform().SetParent(&root.transform());

        auto& slider = root.AddComponent<Slider>();
        // The handle is a child of the slide area and the fill a child of the slider; both are
        // moved through their anchors, as fractions of the parent.
        slider.handleRect = &handle.AddComponent<RectTransform>();
        slider.fillRect = &fill.AddComponent<RectTransform>();
        slider.onValueChanged.AddListener([this](const float& v) { raised.push_back(v); });
        return slider;
    }
    // Each value the event passed on, in order, so a test can check both how often it was raised
    // and with what.
    std::vector<float> raised;
};

TEST_F(SliderTest, ValuesAreTakenIntoTheRangeAndOnlyChangesRaiseTheEvent) {
    Slider& s = MakeSlider();
    s.minValue = 0;
    s.maxValue = 2;
    // Raised are 1.5, then 5 cut to 2, then -1 lifted to 0. The repeat and the silent change to
    // 0.5 add nothing.
    s.SetValue(1.5f);
    s.SetValue(1.5f);  // no change
    s.SetValue(5);
    s.SetValue(-1);
    s.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(raised, (std::vector<float>{1.5f, 2, 0}));
    EXPECT_EQ(s.GetValue(), 0.5f);
    // 0.5 in a range of 0 to 2 is 0.25. The silent change must still move handle and fill.
    EXPECT_FLOAT_EQ(s.GetNormalizedValue(), 0.25f);
    EXPECT_FLOAT_EQ(s.handleRect->anchorMin.x, 0.25f);
    EXPECT_FLOAT_EQ(s.handleRect->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(s.fillRect->anchorMax.x, 0.25f);

    s.wholeNumbers = true;
    // Whole numbers round 1.4 to 1, and a normalized value of 2 is held at the end of the range.
    s.SetValue(1.4f);
    EXPECT_EQ(s.GetValue(), 1.0f);
    s.SetNormalizedValue(2);
    EXPECT_EQ(s.GetValue(), 2.0f);
}

TEST_F(SliderTest, PressingAndDraggingMoveItOnlyWhileInteractable) {
    Slider& s = MakeSlider();
    s.maxValue = 4;
    // (150 - 100) / 200 is 0.25, which in a range up to 4 gives 1.
    Input::SetPointer(true, {150, 520});  // a quarter along
    Frame();
    EXPECT_FLOAT_EQ(s.GetValue(), 1.0f);
    Input::SetPointer(true, {250, 520});  // three quarters, beyond the drag threshold
    Frame();
    Input::SetPointer(true, {400, 520});  // past the end: held at the maximum
    Frame();
    EXPECT_FLOAT_EQ(s.GetValue(), 4.0f);
    Input::SetPointer(false, {400, 520});
    Frame();
    // One event each for 1, 3 and 4; the release at the same spot adds none.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_FLOAT_EQ(raised[1], 3.0f);

    s.interactable = false;
    // A slider that still reacted would drop to 1 here.
    Input::SetPointer(true, {150, 520});
    Frame();
    Input::SetPointer(false, {150, 520});
    Frame();
    EXPECT_FLOAT_EQ(s.GetValue(), 4.0f);
}

TEST_F(SliderTest, AValueFromASceneFileIsTakenIntoTheRangeWithoutRaisingTheEvent) {
    WriteAsset("scenes/slider.json", R"({"objects": [{"id": 1, "name": "Slider", "components": [
        {"type": "Slider", "id": 2, "minValue": 0, "maxValue": 2, "value": 3}]}]})");
    SceneManager::LoadSceneNow("scenes/slider.json");
    Slider* s = FindObjectOfType<Slider>();
    ASSERT_NE(s, nullptr);
    // Read before any frame has run, so the 3 from the file is already cut to 2 by the end of the
    // load.
    EXPECT_EQ(s->GetValue(), 2.0f);
    int raisedCount = 0;
    s->onValueChanged.AddListener([&](const float&) { ++raisedCount; });
    Frame();
    EXPECT_EQ(raisedCount, 0);
}

}  // namespace
