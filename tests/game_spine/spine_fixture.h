#pragma once
// A small first scene and three level templates in the temporary assets folder, the preferences
// of the temporary data folder, and recording analytics and haptics.
//
// Screen 400 x 800 at canvas scale 1. The input panel covers the screen; the retry buttons of
// the won and lost panels sit in the middle of it. Templates A, B and C each hold a root
// "Level A" / "Level B" / "Level C" with one item "Shirt".
#include <memory>
#include <string>

#include "game/game_manager.h"
#include "platform/input/input.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/analytics_sdk.h"
#include "platform/services/haptics.h"
#include "platform/services/recording_analytics.h"
#include "platform/services/recording_haptics.h"
#include "platform/storage/preferences.h"
#include "support/engine_test.h"
#include "support/game_ui_objects.h"

namespace tidyfold_test {

class SpineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Preferences::Reload();
        platform::Screen::SetSize(400, 800);
        analytics = std::make_shared<platform::RecordingAnalytics>();
        haptics = std::make_shared<platform::RecordingHaptics>();
        platform::AnalyticsSdk::SetBackend(analytics);
        platform::Haptics::SetBackend(haptics);
        for (const char* letter : {"A", "B", "C"})
            WriteAsset(std::string("templates/") + letter + ".json", Template(letter));
    }
    void TearDown() override {
        platform::AnalyticsSdk::SetBackend(nullptr);
        platform::Haptics::SetBackend(nullptr);
        EngineTest::TearDown();
    }

    // Writes the first scene, with or without the tutorial panel, and loads it.
    void LoadGame(bool withTutorial = true) {
        WriteAsset("scenes/main.json", Scene(withTutorial));
        platform::SceneManager::LoadSceneNow(0);
    }
    GameManager& Manager() { return GameManager::Instance(); }

    void Tap(platform::Vec2 at) {
        platform::Input::SetPointer(true, at);
        Frame();
        platform::Input::SetPointer(false, at);
        Frame();
    }
    static constexpr platform::Vec2 kMiddle{200, 400};  // the retry buttons
    static constexpr platform::Vec2 kCorner{20, 20};    // the input panel only

    std::shared_ptr<platform::RecordingAnalytics> analytics;
    std::shared_ptr<platform::RecordingHaptics> haptics;

private:
    static std::string Template(const std::string& letter) {
        return R"({"objects": [
            {"id": 1, "name": "Level )" +
               letter + R"(", "components": [{"type": "Level"}]},
            {"id": 2, "name": "Shirt", "parent": 1, "position": [1, 0, 2], "components": [{"type": "Item"}]}]})";
    }
    static std::string Scene(bool withTutorial) {
        std::string tutorial = R"({"id": 110, "name": "TutorialPanel", "parent": 100, "components": [
                {"type": "RectTransform", "sizeDelta": [300, 100]},
                {"type": "Image", "raycastTarget": false}]},)";
        return R"({"objects": [
            {"id": 1, "name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
             "components": [{"type": "Camera"}]},
            {"id": 10, "name": "GameManager", "components": [{"type": "GameManager", "wonPanel": 130, "lostPanel": 140,
                "levels": ["templates/A.json", "templates/B.json", "templates/C.json"]}]},
            {"id": 20, "name": "Player", "components": [{"type": "Player"}]},
            {"id": 40, "name": "Desk", "components": [{"type": "Desk"}, {"type": "BoxCollider"}]},
            {"id": 50, "name": "Wardrobe", "components": [{"type": "Wardrobe"}]},
            )" +
               CanvasObject() + "," + (withTutorial ? tutorial : std::string()) + InputAndEndPanelObjects() + "]}";
    }
};

}  // namespace tidyfold_test
