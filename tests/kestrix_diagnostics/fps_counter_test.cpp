// FPSCounter: the smoothing sequence, the label's text and its colour thresholds.
#include <gtest/gtest.h>

#include "kestrix/diagnostics/fps_counter.h"
#include "platform/runtime/culture.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_test.h"

using namespace platform;
using Kestrix::FPSCounter;

namespace {

const Color kRed{1, 0.2f, 0.2f, 1}, kOrange{1, 0.63f, 0.18f, 1}, kGreen{0.23f, 1, 0.2f, 1};

class FPSCounterTest : public tidyfold_test::EngineTest {
protected:
    // Leaving out levelNameText drops only the counter's reference; the LevelLabel object stays in
    // the scene, so a test can still see that nothing was written to it. A second call loads the
    // scene anew and fetches all three pointers again.
    void Load(bool withLevelLabel = true) {
        WriteAsset("scenes/fps.json", std::string(R"({"objects": [
          {"id": 1, "name": "FPS", "components": [{"type": "FPSCounter", "id": 2, "fpsText": 3)") +
                                          (withLevelLabel ? R"(, "levelNameText": 4)" : "") + R"(}]},
          {"id": 3, "name": "FpsLabel", "components": [{"type": "Text", "id": 5}]},
          {"id": 4, "name": "LevelLabel", "components": [{"type": "Text", "id": 6}]}]})");
        SceneManager::LoadSceneNow("scenes/fps.json");
        counter = FindObjectOfType<FPSCounter>();
        fps = SceneObject::Find("FpsLabel")->GetComponent<Text>();
        level = SceneObject::Find("LevelLabel")->GetComponent<Text>();
    }
    void TearDown() override {
        Culture::SetCurrent(Culture::Invariant());
        EngineTest::TearDown();
    }
    FPSCounter* counter = nullptr;
    Text* fps = nullptr;
    Text* level = nullptr;
};

TEST_F(FPSCounterTest, SmoothsTowardsASteady60FramesPerSecond) {
    Load();
    struct Reading {
        int frames;
        const char* text;
    };
    // Frame takes the number of further frames, so the running total is subtracted: 1, then 29,
    // then 30.
    int done = 0;
    // The readings fit a smoothed frame time that starts at zero and moves a tenth of the way to
    // 16.67 ms each frame: 1.67 ms after one frame, which is 600 per second, 15.96 after 30 and
    // 16.64 after 60.
    for (const Reading& r :
         {Reading{1, "MS: 1.7\nFPS:  600"}, Reading{30, "MS: 16.0\nFPS:  63"}, Reading{60, "MS: 16.6\nFPS:  60"}}) {
        Frame(r.frames - done);
        done = r.frames;
        SCOPED_TRACE(r.frames);
        EXPECT_EQ(fps->text, r.text);
        EXPECT_EQ(fps->color, kGreen);
    }
}

TEST_F(FPSCounterTest, UsesUnscaledTimeAndTheCurrentCulture) {
    Load();
    Culture::SetCurrent(Culture::FromLocaleName("de_DE.UTF-8"));
    // A counter fed with scaled time would settle near 4.2 ms and 240 per second; the expected
    // text is that of full speed, with a decimal comma.
    Time::setTimeScale(0.25f);
    Frame(60);
    EXPECT_EQ(fps->text, "MS: 16,6\nFPS:  60");
}

TEST_F(FPSCounterTest, SlowFramesTurnTheLabelOrangeThenRed) {
    Load();
    struct Case {
        float frameTime;
        Color color;
    };
    // The smoothed time carries over from case to case, so 200 frames are run to let the previous
    // rate fade out before the colour is read.
    for (const Case& c : {Case{0.05f, kRed}, Case{1.0f / 28.6f, kOrange}, Case{1.0f / 60, kGreen}}) {
        for (int i = 0; i < 200; ++i) Engine::RunFrame(c.frameTime);
        EXPECT_EQ(fps->color, c.color) << c.frameTime;
    }
}

TEST_F(FPSCounterTest, ColourThresholds) {
    struct Case {
        float frameRate;
        Color color;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Both limits belong to the better colour: 25 is already orange and 35 already green. NaN
    // compares false with any limit, yet must come out green like an infinite rate.
    for (const Case& c : {Case{20, kRed}, Case{24.99f, kRed}, Case{25, kOrange}, Case{28.6f, kOrange}, Case{34.99f, kOrange},
                          Case{35, kGreen}, Case{60, kGreen}, Case{inf, kGreen}, Case{std::nanf(""), kGreen}}) {
        EXPECT_EQ(FPSCounter::ColorFor(c.frameRate), c.color) << c.frameRate;
    }
    // A smoothed frame time of 0.04 s is a rate of 25: orange, not red.
    EXPECT_EQ(FPSCounter::ColorFor(1.0f / 0.04f), kOrange);
}

TEST_F(FPSCounterTest, ALevelNameGoesToTheLevelLabelWhenThereIsOne) {
    Load();
    counter->UpdateLevelText("Level 7");
    EXPECT_EQ(level->text, "Level 7");
    counter->UpdateLevelText("");
    EXPECT_EQ(level->text, "");

    Load(false);
    counter->UpdateLevelText("Level 8");
    EXPECT_EQ(level->text, "");
}

TEST_F(FPSCounterTest, WithoutAFrameLabelItSaysSoOnceAndShowsNothing) {
    LogCapture log;
    // Added in code rather than from a scene file, the component has no fpsText. Three frames must
    // still log a single line.
    SceneObject::Create("Bare").AddComponent<FPSCounter>();
    Frame(3);
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, "FPSCounter: fpsText is not set!!"}}));
}

}  // namespace
