// Picking with a ray: a row of boxes, each with a box collider. While the pointer is pressed, a
// ray from the camera through it finds the nearest collider; the box it hits turns orange and the
// others go back to blue.
//   example_window_ray_pick [--screenshot FILE.png] [--size WxH]
#include <memory>

#include "examples/window_example.h"
#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/assets.h"
#include "platform/scene/scene.h"

using namespace platform;

namespace {

const Color kIdle(0.32f, 0.5f, 0.78f, 1), kPicked(0.95f, 0.62f, 0.3f, 1);

class Picker : public Behaviour {
public:
    void Update() override {
        if (!Input::PointerHeld()) return;
        const Ray ray = Camera::main()->ScreenPointToRay(Input::PointerPosition());
        RaycastHit hit;
        const bool any = Physics::Raycast(ray, hit);
        for (MeshRenderer* box : FindObjectsOfType<MeshRenderer>())
            if (box->sceneObject().GetComponent<BoxCollider>())
                box->material()->SetColor("_BaseColor",
                                          any && &box->sceneObject() == &hit.collider->sceneObject() ? kPicked : kIdle);
    }
};

void Box(const char* name, Vec3 position, float size, Ref<Material> shared) {
    auto& o = SceneObject::Create(name);
    o.transform().SetPosition(position);
    o.transform().localScale = {size, size, size};
    o.AddComponent<MeshFilter>().sharedMesh = Assets::Load<Mesh>("meshes/box.json");
    auto& renderer = o.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    // material(): from now on a copy of the shared one that only this box uses.
    renderer.material()->SetColor("_BaseColor", kIdle);
    o.AddComponent<BoxCollider>();  // a unit box, scaled with its object
}

}  // namespace

int main(int argc, char** argv) {
    auto& camera = SceneObject::Create("Camera");
    camera.tag = "MainCamera";  // Camera::main()
    camera.transform().SetPosition({0, 2.4f, -3.6f});
    camera.transform().LookAt({0, 0.3f, 0});
    camera.AddComponent<Camera>().backgroundColor = Color(0.86f, 0.82f, 0.76f, 1);
    camera.AddComponent<Picker>();
    // A material made in code, kept with the assets as if loaded from that path.
    auto lit = std::make_unique<Material>("Lit");
    lit->SetColor("_BaseColor", kIdle);
    Ref<Material> boxes(ObjectCast<Material>(&Assets::Add("materials/example_box.json", std::move(lit))));
    Box("Left", {-1.1f, 0.35f, 0}, 0.7f, boxes);
    Box("Middle", {0, 0.35f, 0}, 0.7f, boxes);
    Box("Right", {1.1f, 0.35f, 0}, 0.7f, boxes);

    // The picture: the pointer held over the right-hand box.
    return example::Show(argc, argv, "Picking with a ray", [](int frame) {
        const Vec3 onRight = Camera::main()->WorldToScreenPoint({1.1f, 0.35f, 0});
        Input::SetPointer(frame >= 5, {onRight.x, onRight.y});
    });
}
