#pragma once
// A shirt with an animator: "Shirt" (animator) / "Sleeve" / "Cuff", and its controller and clips.
#include "support/engine_test.h"

#include "platform/animation/animator.h"
#include "platform/object/scene_object.h"
#include "platform/scene/scene_manager.h"

namespace tidyfold_test {

class AnimationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Fold: 2 s; the cuff rises 1 unit per second, turns 180 degrees about x and hides at 1.5 s;
        // the sleeve widens.
        WriteAsset("animations/Fold.json", R"({"type": "AnimationClip", "length": 2, "tracks": [
            {"path": "Sleeve/Cuff",
             "position": [[0, [0, 0, 0]], [2, [0, 2, 0]]],
             "eulerRotation": [[0, [0, 0, 0]], [2, [180, 0, 0]]],
             "active": [[0, true], [1.5, false]]},
            {"path": "Sleeve", "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 2, "value": [3, 1, 1]}]}]})");
        // Raise: the cuff held at y 4, the sleeve turned 90 degrees about z.
        WriteAsset("animations/Raise.json", R"({"type": "AnimationClip", "length": 1, "tracks": [
            {"path": "Sleeve/Cuff", "position": [[0, [0, 4, 0]]]},
            {"path": "Sleeve", "eulerRotation": [[0, [0, 0, 90]]]}]})");
        // Spin: looping quarter turn of the shirt itself about y.
        WriteAsset("animations/Spin.json", R"({"type": "AnimationClip", "length": 1, "loop": true, "tracks": [
            {"path": "", "rotation": [[0, [0, 0, 0, 1]], [1, [0, 0.70710678, 0, 0.70710678]]]}]})");
        WriteAsset("animations/Shirt.json", R"({"type": "AnimatorController", "defaultState": "Idle", "states": [
            {"name": "Idle"},
            {"name": "Fold", "clip": "animations/Fold.json", "speed": 0},
            {"name": "FoldPlaying", "clip": "animations/Fold.json"},
            {"name": "Raise", "clip": "animations/Raise.json"},
            {"name": "Spin", "clip": "animations/Spin.json", "speed": 1}]})");
        WriteAsset("scenes/main.json", R"({"objects": [
            {"id": 1, "name": "Shirt", "components": [{"type": "Animator", "controller": "animations/Shirt.json"}]},
            {"id": 2, "name": "Sleeve", "parent": 1},
            {"id": 3, "name": "Cuff", "parent": 2, "position": [0, 0.25, 0]}]})");
        platform::SceneManager::LoadSceneNow("scenes/main.json");
        shirt = platform::SceneObject::Find("Shirt");
        animator = shirt->GetComponent<platform::Animator>();
        sleeve = shirt->transform().Find("Sleeve");
        cuff = shirt->transform().Find("Sleeve/Cuff");
    }

    platform::SceneObject* shirt = nullptr;
    platform::Animator* animator = nullptr;
    platform::Transform* sleeve = nullptr;
    platform::Transform* cuff = nullptr;
};

}  // namespace tidyfold_test
