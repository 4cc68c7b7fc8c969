// The canvas reference scaler: the reference width follows the screen's aspect ratio.
#include "kestrix/engine/canvas_reference_scaler.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas_scaler.h"
#include "support/engine_test.h"

using namespace platform;
using Kestrix::CanvasReferenceScaler;

class ReferenceScaler : public tidyfold_test::EngineTest {
protected:
    // The CanvasScaler is added first because the reference scaler applies its settings to it at
    // creation.
    CanvasScaler& ScalerWithReference() {
        auto& o = SceneObject::Create("Canvas");
        auto& scaler = o.AddComponent<CanvasScaler>();
        o.AddComponent<CanvasReferenceScaler>();
        return scaler;
    }
};

TEST_F(ReferenceScaler, TheDefaultsFollowTheAspectRatioAtCreation) {
    struct Case {
        int width, height;
        float referenceWidth;
    };
    // Both widths fit 1536 * aspect / 0.4618: 1080/2340 gives 1535.13 and 1080/1920 gives 1870.94.
    // The height stays at 2048.
    for (const Case c : {Case{1080, 2340, 1535.13f}, Case{1080, 1920, 1870.94f}}) {
        SCOPED_TRACE(c.height);
        // Each case starts from a fresh engine, and the screen size is set before the component
        // that reads it is created.
        Engine::Reset();
        Screen::SetSize(c.width, c.height);
        auto& scaler = ScalerWithReference();
        EXPECT_NEAR(scaler.referenceResolution.x, c.referenceWidth, 0.01f);
        EXPECT_EQ(scaler.referenceResolution.y, 2048);
        EXPECT_EQ(scaler.uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
        EXPECT_EQ(scaler.matchWidthOrHeight, 0);
    }
}

TEST_F(ReferenceScaler, SceneSettingsAreCopiedAndALaterCallFollowsTheScreen) {
    Screen::SetSize(1000, 2000);
    // The two components disagree on matchWidthOrHeight. The 0.75 of the reference scaler must
    // replace the 0.2 of the CanvasScaler, along with the scale mode and the resolution.
    WriteAsset("scenes/c.json", R"({"objects": [{"id": 1, "name": "Canvas", "components": [
        {"type": "CanvasScaler", "matchWidthOrHeight": 0.2},
        {"type": "CanvasReferenceScaler", "mainReferenceResolution": [923.6, 1000], "matchWidthOrHeight": 0.75,
         "uiScaleMode": "ConstantPhysicalSize"}]}]})");
    SceneManager::LoadSceneNow("scenes/c.json");
    auto* o = SceneObject::Find("Canvas");
    auto& scaler = *o->GetComponent<CanvasScaler>();
    EXPECT_NEAR(scaler.referenceResolution.x, 1000, 0.01f);  // 923.6 * 0.5 / 0.4618
    EXPECT_EQ(scaler.referenceResolution.y, 1000);
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.75f);
    EXPECT_EQ(scaler.uiScaleMode, CanvasScaler::ScaleMode::ConstantPhysicalSize);

    Screen::SetSize(2000, 2000);
    // Resizing the screen alone changes nothing; the width stays at the value computed for the
    // aspect 0.5.
    EXPECT_NEAR(scaler.referenceResolution.x, 1000, 0.01f) << "creation only";
    o->GetComponent<CanvasReferenceScaler>()->AdjustReferenceResolution();
    // The explicit call uses the new aspect of 1: 923.6 * 1 / 0.4618 = 2000.
    EXPECT_NEAR(scaler.referenceResolution.x, 2000, 0.01f);
}

TEST_F(ReferenceScaler, WithoutACanvasScalerNothingHappensAndNothingIsSaid) {
    LogCapture log;
    auto& o = SceneObject::Create("Canvas");
    // Covers both paths without a CanvasScaler: the adjustment at creation and the direct call.
    // Neither may add the absent component.
    o.AddComponent<CanvasReferenceScaler>().AdjustReferenceResolution();
    EXPECT_EQ(o.GetComponent<CanvasScaler>(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}
