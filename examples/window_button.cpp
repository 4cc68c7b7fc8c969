// A canvas with a button: a panel, a label and a button that counts its clicks. The canvas lays
// out in pixels (anchors at the centre); the button's onClick runs a code listener.
//   example_window_button [--screenshot FILE.png] [--size WxH]
#include <string>

#include "examples/window_example.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

using namespace platform;

namespace {

// A UI element centred on its parent, `position` pixels from the centre.
SceneObject& Element(const char* name, Transform& parent, Vec2 position, Vec2 size) {
    auto& o = SceneObject::Create(name);
    o.transform().SetParent(&parent);
    auto& r = o.AddComponent<RectTransform>();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

Text& Label(SceneObject& o, const char* text, int size, Color color) {
    auto& label = o.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.alignment = TextAnchor::MiddleCenter;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

}  // namespace

int main(int argc, char** argv) {
    SceneObject::Create("Camera").AddComponent<Camera>().backgroundColor = Color(0.86f, 0.82f, 0.76f, 1);
    auto& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();

    auto& panel = Element("Panel", canvas.transform(), {0, 0}, {380, 300});
    auto& backdrop = panel.AddComponent<Image>();
    backdrop.sprite = "shape:rounded";
    backdrop.color = Color(0.2f, 0.14f, 0.12f, 0.8f);
    backdrop.raycastTarget = false;
    Text& count = Label(Element("Count", panel.transform(), {0, 70}, {340, 80}), "No clicks yet", 36, Color::White());

    auto& press = Element("Button", panel.transform(), {0, -60}, {240, 90});
    auto& face = press.AddComponent<Image>();
    face.sprite = "shape:rounded";
    face.color = Color(0.95f, 0.62f, 0.3f, 1);
    Label(Element("Caption", press.transform(), {0, 0}, {240, 90}), "Click me", 40, Color::White());
    int clicks = 0;
    press.AddComponent<Button>().onClick.AddListener([&] {
        ++clicks;
        count.text = std::to_string(clicks) + (clicks == 1 ? " click" : " clicks");
    });

    // The picture: two taps on the button, in the middle of the screen 60 pixels down.
    return example::Show(argc, argv, "A canvas with a button", [&](int frame) {
        const Vec2 onButton{Screen::width() / 2.0f, Screen::height() / 2.0f - 60};
        Input::SetPointer(frame == 5 || frame == 10, onButton);
    });
}
