// A fold animation scrubbed by the pointer: the game's pants and their "LegsTogether" clip (blend
// shapes of the cloth, a grip that rides along), held at the point of the clip that the pointer's
// distance across the window gives: the left edge is the start, the right edge the end.
//   example_window_fold_scrub [--screenshot FILE.png] [--size WxH]
#include <algorithm>

#include "examples/window_example.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/scene/assets.h"

using namespace platform;

namespace {

class Scrub : public Behaviour {
public:
    Ref<Animator> animator;
    void Update() override {
        const float share = std::clamp(Input::PointerPosition().x / static_cast<float>(Screen::width()), 0.0f, 1.0f);
        animator->Play("LegsTogether", 0, share);
    }
};

SceneObject& Child(const char* name, SceneObject& parent) {
    auto& o = SceneObject::Create(name);
    o.transform().SetParent(&parent.transform(), false);
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    auto& camera = SceneObject::Create("Camera");
    camera.transform().SetPosition({0, 1.7f, -1.0f});
    camera.transform().LookAt({0, 0, 0.05f});
    camera.AddComponent<Camera>().backgroundColor = Color(0.86f, 0.82f, 0.76f, 1);

    auto& desk = SceneObject::Create("Desk");
    desk.transform().SetPosition({0, -0.03f, 0});
    desk.transform().localScale = {2.4f, 0.04f, 2.4f};
    desk.AddComponent<MeshFilter>().sharedMesh = Assets::Load<Mesh>("meshes/box.json");
    desk.AddComponent<MeshRenderer>().sharedMaterials = {Assets::Load<Material>("materials/desk_wood.json")};

    // As the level files build a pair of pants: the animated part, its cloth and its grip.
    auto& legs = SceneObject::Create("Legs");
    legs.transform().SetPosition({-0.15f, 0, 0.05f});
    auto& cloth = Child("Cloth", legs).AddComponent<SkinnedMeshRenderer>();
    cloth.sharedMesh = Assets::Load<Mesh>("meshes/cloth/pants_legs_cloth.json");
    cloth.sharedMaterials = {Assets::Load<Material>("materials/cloth/pants_sand_plain.json")};
    Child("Grip", legs);
    auto& animator = legs.AddComponent<Animator>();
    animator.controller = Assets::Load<AnimatorController>("animations/pants/LegsController.json");
    camera.AddComponent<Scrub>().animator = &animator;

    // The picture: the pointer 60 % of the way across, the legs most of the way together.
    return example::Show(argc, argv, "A fold scrubbed by the pointer", [](int) {
        Input::SetPointer(false, {0.6f * static_cast<float>(Screen::width()), Screen::height() / 2.0f});
    });
}
