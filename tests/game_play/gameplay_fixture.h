#pragma once
// A small room seen straight from above by an orthographic camera, with one level template
// holding two items, and a scripted pointer.
//
// Screen 400 x 800; world (x, z) is seen at pixel (200 + 80 x, 400 + 80 z), so the drag point
// (60 pixels above the finger) lies 0.75 units further along z.
//
//   - "Floor": a root collider (no parent) over z -2..2; beyond it, nothing is hit ("sky").
//   - "Shelf" / "Box": a collider whose parent and grandparent hold nothing of the game, at (2, 0.5, 1).
//   - "Room" / "Lamp": a tap-animated prop (InteractiveElement, Animator, collider) at (-2, 0.5, 1.5).
//   - the desk at (0, 0, -3) (its collider over z -3.8..-2.2), its placement 0.2 above it.
//   - places "Shirt" at (-1.5, 0, 3) and "" at (1.5, 0, 3), colliders off as authored.
//   - the template's items: "Shirt" at (-1, 0, 0) with parts "Left Sleeve" (part A: a collider on
//     its child "Panel") and "Waist" (part B: a collider on "Hinge/Panel", below its child), and a
//     hint under part A; "Pants" at (1.2, 0, 0) with one part "Leg" (part C).
//   - animator states (speed 0): A: "AIn", "AOut"; B: "BUp", "BDown"; C: "CIn", "COut".
#include <memory>
#include <string>

#include "game/desk.h"
#include "game/foldable.h"
#include "game/foldable_part.h"
#include "game/game_manager.h"
#include "game/item.h"
#include "game/place.h"
#include "game/player.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/services/haptics.h"
#include "platform/services/recording_haptics.h"
#include "platform/storage/preferences.h"
#include "support/engine_test.h"
#include "support/game_ui_objects.h"

namespace tidyfold_test {

class GameplayTest : public EngineTest {
protected:
    // What the template's parts are made of; change before LoadGame.
    std::string partAType = "ShirtPart";
    std::string partARows = R"([{"startProgress": [0, 0], "endProgress": [1, 0], "animationName": "AIn"},
                                {"startProgress": [1, 0], "endProgress": [0, 0], "animationName": "AOut"}])";
    std::string partACorrect = "AIn";
    std::string partBType = "ShirtPart";

    void SetUp() override {
        EngineTest::SetUp();
        platform::Preferences::Reload();
        platform::Screen::SetSize(400, 800);
        haptics = std::make_shared<platform::RecordingHaptics>();
        platform::Haptics::SetBackend(haptics);
        for (const char* state : {"AIn", "AOut", "BUp", "BDown", "CIn", "COut"})
            WriteAsset(std::string("animations/") + state + ".json", Clip());
        WriteAsset("animations/A.json", Controller({"AIn", "AOut"}));
        WriteAsset("animations/B.json", Controller({"BUp", "BDown"}));
        WriteAsset("animations/C.json", Controller({"CIn", "COut"}));
        WriteAsset("animations/Lamp.json", R"({"type": "AnimatorController", "defaultState": "Idle", "states": [
            {"name": "Idle"}, {"name": "Wobble", "clip": "animations/AIn.json"},
            {"name": "Nod", "clip": "animations/AIn.json"}, {"name": "Hop", "clip": "animations/AIn.json"}]})");
    }
    void TearDown() override {
        platform::Haptics::SetBackend(nullptr);
        EngineTest::TearDown();
    }

    // Writes the scene and the template, loads them and runs the first frame.
    void LoadGame() {
        WriteAsset("templates/T.json", Template());
        WriteAsset("scenes/main.json", Scene());
        platform::SceneManager::LoadSceneNow(0);
        Frame();
    }
    // The starting tap, in the sky corner, then a clean record of pulses.
    void StartGame() {
        Tap({380, 780});
        haptics->Clear();
    }

    // --- the pointer ---
    void Press(platform::Vec2 at) {
        pointer = at;
        platform::Input::SetPointer(true, at);
        Frame();
    }
    void MoveTo(platform::Vec2 at) {
        pointer = at;
        platform::Input::SetPointer(true, at);
        Frame();
    }
    void MoveBy(platform::Vec2 by) { MoveTo(pointer + by); }
    void Release() {
        platform::Input::SetPointer(false, pointer);
        Frame();
    }
    void Tap(platform::Vec2 at) {
        Press(at);
        Release();
    }
    // Press, move to `to` (the drag point 60 pixels above it) and release there.
    void DragAndDrop(platform::Vec2 from, platform::Vec2 to) {
        Press(from);
        MoveTo(to);
        Release();
    }

    // --- the scene ---
    static platform::Vec2 ScreenOf(platform::Vec3 world) {
        const platform::Vec3 s = platform::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The finger position that puts the drag point over a world point.
    static platform::Vec2 FingerFor(platform::Vec3 world) { return ScreenOf(world) - platform::Vec2{0, 60}; }
    GameManager& Manager() { return GameManager::Instance(); }
    Player& ThePlayer() { return *Manager().player; }
    Desk& TheDesk() { return *Manager().desk; }
    Item& ItemNamed(const std::string& name) { return *platform::SceneObject::Find(name)->GetComponent<Item>(); }
    Foldable& FoldableOf(const std::string& item) { return *ItemNamed(item).FoldController(); }
    FoldablePart& Part(const std::string& item, const std::string& part) {
        return *FoldableOf(item).transform().Find(part)->GetComponent<FoldablePart>();
    }
    platform::Animator& AnimatorOf(FoldablePart& part) { return *part.GetComponent<platform::Animator>(); }
    Place& PlaceNamed(const std::string& objectName) {
        for (auto& p : Manager().places)
            if (p->objectName == objectName) return *p;
        return *Manager().places.front();
    }
    bool InputRunning() { return ThePlayer().IsRoutineRunning(Player::kInputRoutine); }
    bool FoldRunning(const std::string& item) { return FoldableOf(item).IsRoutineRunning(Foldable::kFoldRoutine); }
    // Where the items' parts lie once the item is on the desk.
    static constexpr platform::Vec2 kShirtOnDesk{200, 160};  // the pick point of the shirt on the desk
    static constexpr platform::Vec2 kPartAOnDesk{152, 160};
    static constexpr platform::Vec2 kPartBOnDesk{224, 160};
    static constexpr platform::Vec2 kPartCOnDesk{200, 160};
    static constexpr platform::Vec2 kShirtInRoom{120, 400};
    static constexpr platform::Vec2 kPantsInRoom{296, 400};
    static constexpr platform::Vec2 kSky{200, 780};
    static constexpr platform::Vec2 kFloor{200, 300};
    static constexpr platform::Vec2 kShelf{360, 480};

    // Drags the item from the room onto the free desk and waits until it lies there.
    void PutOnDesk(platform::Vec2 itemInRoom) {
        DragAndDrop(itemInRoom, FingerFor({0, 0.1f, -3}));
        Frame(16);
    }
    // Presses a part and swipes `pixels` along `direction` in steps of at most 5 pixels, then
    // releases and waits for the move to end.
    void Swipe(platform::Vec2 at, platform::Vec2 direction, float pixels = 150) {
        Press(at);
        for (float done = 0; done < pixels;) {
            const float step = std::min(5.0f, pixels - done);
            MoveBy(direction * step);
            done += step;
        }
        Release();
        Frame(110);
    }

    std::shared_ptr<platform::RecordingHaptics> haptics;
    platform::Vec2 pointer;

protected:
    // The assets the test room is written from: a test may write a variation of them.
    static std::string Clip() {
        return R"({"type": "AnimationClip", "length": 1, "tracks": [{"path": "Panel", "scale": [[0, [1, 1, 1]], [1, [1, 2, 1]]]}]})";
    }
    static std::string Controller(std::initializer_list<const char*> states) {
        std::string s = R"({"type": "AnimatorController", "defaultState": "Rest", "states": [{"name": "Rest"})";
        for (const char* state : states)
            s += std::string(R"(, {"name": ")") + state + R"(", "clip": "animations/)" + state + R"(.json", "speed": 0})";
        return s + "]}";
    }
    std::string Template() const {
        return R"({"objects": [
            {"id": 1, "name": "Level T", "components": [{"type": "Level"}]},
            {"id": 10, "name": "Shirt", "parent": 1, "position": [-1, 0, 0], "components": [{"type": "Item"}]},
            {"id": 11, "name": "Foldable", "parent": 10, "components": [
                {"type": "Foldable", "foldables": [12, 20], "item": 10},
                {"type": "BoxCollider", "size": [1.6, 0.1, 1]}]},
            {"id": 12, "name": "Left Sleeve", "parent": 11, "components": [
                {"type": ")" +
               partAType + R"(", "foldSituations": )" + partARows + R"(, "correctMove": ")" + partACorrect +
               R"(", "parent": 11},
                {"type": "Animator", "controller": "animations/A.json"}]},
            {"id": 13, "name": "Panel", "parent": 12, "position": [-0.6, 0, 0], "components": [
                {"type": "BoxCollider", "enabled": false, "size": [0.4, 0.1, 0.8]}]},
            {"id": 14, "name": "Hint", "parent": 12, "active": false, "position": [-0.6, 0.1, 0]},
            {"id": 15, "name": "Arrow", "parent": 14, "components": [{"type": "SpriteRenderer"}]},
            {"id": 20, "name": "Waist", "parent": 11, "components": [
                {"type": ")" +
               partBType + R"(", "foldSituations": [
                    {"startProgress": [0, 0], "endProgress": [0, -1], "animationName": "BUp"},
                    {"startProgress": [0, -1], "endProgress": [0, 0], "animationName": "BDown"}],
                 "correctMove": "BUp", "parent": 11},
                {"type": "Animator", "controller": "animations/B.json"}]},
            {"id": 21, "name": "Hinge", "parent": 20, "position": [0.3, 0, 0]},
            {"id": 22, "name": "Panel", "parent": 21, "components": [
                {"type": "BoxCollider", "enabled": false, "size": [0.4, 0.1, 0.8]}]},
            {"id": 30, "name": "Pants", "parent": 1, "position": [1.2, 0, 0], "components": [{"type": "Item"}]},
            {"id": 31, "name": "Foldable", "parent": 30, "components": [
                {"type": "Foldable", "foldables": [32], "item": 30},
                {"type": "BoxCollider", "size": [0.8, 0.1, 1]}]},
            {"id": 32, "name": "Leg", "parent": 31, "components": [
                {"type": "PantsPart", "foldSituations": [
                    {"startProgress": [0, 0], "endProgress": [1, 0], "animationName": "CIn"},
                    {"startProgress": [1, 0], "endProgress": [0, 0], "animationName": "COut"}],
                 "correctMove": "CIn", "parent": 31},
                {"type": "Animator", "controller": "animations/C.json"}]},
            {"id": 33, "name": "Panel", "parent": 32, "components": [
                {"type": "BoxCollider", "enabled": false, "size": [0.6, 0.1, 0.8]}]}]})";
    }
    static std::string PlaceObjects(int id, const char* objectName, float x) {
        const std::string i = std::to_string(id);
        return R"({"id": )" + i + R"(, "name": "Place )" + objectName + R"(", "parent": 50, "position": [)" +
               std::to_string(x) + R"(, 0, 3], "components": [
                {"type": "Place", "placement": )" +
               std::to_string(id + 1) + R"(, "objectName": ")" + objectName + R"("},
                {"type": "BoxCollider", "enabled": false, "size": [1, 0.2, 1]}]},
            {"id": )" +
               std::to_string(id + 1) + R"(, "name": "Placement", "parent": )" + i + R"(, "position": [0, 0.2, 0]},
            {"id": )" +
               std::to_string(id + 2) + R"(, "name": "HighLight", "parent": )" + i + R"(, "components": [
                {"type": "HighLight"}, {"type": "MeshRenderer", "enabled": false}]})";
    }
    static std::string Scene() {
        return R"({"objects": [
            {"id": 1, "name": "Camera", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
             "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 5}]},
            {"id": 10, "name": "GameManager", "components": [{"type": "GameManager", "wonPanel": 130, "lostPanel": 140,
                "levels": ["templates/T.json"]}]},
            {"id": 20, "name": "Player", "components": [{"type": "Player"}]},
            {"id": 30, "name": "Floor", "position": [0, -0.05, 0], "components": [
                {"type": "Floor"}, {"type": "BoxCollider", "size": [5, 0.1, 4]}]},
            {"id": 31, "name": "Shelf", "position": [2, 0, 1]},
            {"id": 32, "name": "Box", "parent": 31, "position": [0, 0.5, 0], "components": [
                {"type": "BoxCollider", "size": [0.5, 0.2, 0.5]}]},
            {"id": 33, "name": "Room"},
            {"id": 34, "name": "Lamp", "parent": 33, "position": [-2, 0.5, 1.5], "components": [
                {"type": "InteractiveElement", "animationName": ["Wobble", "Nod", "Hop"]},
                {"type": "Animator", "controller": "animations/Lamp.json"},
                {"type": "BoxCollider", "size": [0.6, 0.2, 0.6]}]},
            {"id": 40, "name": "Desk", "position": [0, 0, -3], "components": [
                {"type": "Desk", "placement": 41}, {"type": "BoxCollider", "size": [2, 0.2, 1.6]}]},
            {"id": 41, "name": "Placement", "parent": 40, "position": [0, 0.2, 0]},
            {"id": 42, "name": "HighLight", "parent": 40, "components": [
                {"type": "HighLight"}, {"type": "MeshRenderer", "enabled": false}]},
            {"id": 50, "name": "Wardrobe", "components": [{"type": "Wardrobe"}]},
            )" +
               PlaceObjects(51, "Shirt", -1.5f) + "," + PlaceObjects(55, "", 1.5f) + "," + CanvasObject() + R"(,
            {"id": 110, "name": "TutorialPanel", "parent": 100, "components": [
                {"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image", "raycastTarget": false}]},
            )" +
               InputAndEndPanelObjects() + "]}";
    }
};

// The shirt's parts once the game has started and the shirt lies on the desk.
class ShirtOnDeskTest : public GameplayTest {
protected:
    // Loads and starts the game and puts the shirt on the desk; then a clean record of pulses.
    void Begin() {
        LoadGame();
        StartGame();
        PutOnDesk(kShirtInRoom);
        haptics->Clear();
    }
    Foldable& Shirt() { return FoldableOf("Shirt"); }
    FoldablePart& A() { return Part("Shirt", "Left Sleeve"); }
    FoldablePart& B() { return Part("Shirt", "Waist"); }
};

}  // namespace tidyfold_test
