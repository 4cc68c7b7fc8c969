// The on-screen debugger: a ball bouncing on a floor, and the GUIDebugger's watch list showing
// what the code watches of it (the frame, its height, its position, whether it is falling). The
// square in the top-right corner opens and closes the list; a row's getter runs only while the
// list is open.
//   example_window_gui_debugger [--screenshot FILE.png] [--size WxH]
#include <cmath>

#include "examples/window_example.h"
#include "kestrix/diagnostics/gui_debugger.h"
#include "platform/input/input.h"
#include "platform/object/behaviour.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/time.h"
#include "platform/scene/assets.h"

using namespace platform;

namespace {

// Bounces with a period of one second, 1.2 units high.
class Bounce : public Behaviour {
public:
    float height = 0;
    bool falling = false;
    void Update() override {
        const float phase = std::fmod(Time::time(), 1.0f);
        height = 1.2f * 4 * phase * (1 - phase);
        falling = phase > 0.5f;
        transform().localPosition = {0.8f, 0.3f + height, 0};
    }
};

SceneObject& Solid(const char* name, const char* mesh, const char* material, Vec3 position, Vec3 scale) {
    auto& o = SceneObject::Create(name);
    o.transform().localPosition = position;
    o.transform().localScale = scale;
    o.AddComponent<MeshFilter>().sharedMesh = Assets::Load<Mesh>(mesh);
    o.AddComponent<MeshRenderer>().sharedMaterials = {Assets::Load<Material>(material)};
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    auto& camera = SceneObject::Create("Camera");
    camera.transform().SetPosition({0, 1.6f, -3.4f});
    camera.transform().LookAt({0, 0.7f, 0});
    camera.AddComponent<Camera>().backgroundColor = Color(0.2f, 0.18f, 0.22f, 1);  // the list's white text reads on it
    Solid("Floor", "meshes/box.json", "materials/floor.json", {0, -0.05f, 0}, {6, 0.1f, 6});
    auto& ball = Solid("Ball", "meshes/ball.json", "materials/pot.json", {0.8f, 0.3f, 0}, {0.6f, 0.6f, 0.6f});
    auto& bounce = ball.AddComponent<Bounce>();

    // The rows: a label and a getter each; the key each Add sets is what Remove takes.
    auto& debugger = Kestrix::GUIDebugger::Instance();
    int frameRow = 0, heightRow = 0, positionRow = 0, fallingRow = 0;
    debugger.AddInt(
        "Frame", [] { return Time::frameCount(); }, frameRow);
    debugger.AddFloat(
        "Height", [&] { return std::round(bounce.height * 100) / 100; }, heightRow);
    debugger.AddVector3(
        "Position", [&] { return ball.transform().position(); }, positionRow);
    debugger.AddBool(
        "Falling", [&] { return bounce.falling; }, fallingRow);

    // The picture: a tap on the toggle in the top-right corner opens the list (the pointer counts
    // its y from the bottom of the screen).
    return example::Show(argc, argv, "The on-screen debugger", [](int frame) {
        Input::SetPointer(frame == 3, {static_cast<float>(Screen::width()) - 30, static_cast<float>(Screen::height()) - 30});
    });
}
