#pragma once
// A screen-space canvas of 400 x 800 pixels at scale 1 and helpers to put elements on it.
#include <string>

#include "platform/input/input.h"
#include "platform/object/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_test.h"

namespace tidyfold_test {

class CanvasTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Screen::SetSize(400, 800);
        canvas = &platform::SceneObject::Create("Canvas").AddComponent<platform::Canvas>();
    }

    // An element with a RectTransform anchored at its parent's lower left corner (pivot there
    // too), so that position and size are pixels within the parent.
    platform::SceneObject& Element(const std::string& name, platform::Vec2 position, platform::Vec2 size,
                                   platform::SceneObject* parent = nullptr) {
        auto& o = platform::SceneObject::Create(name);
        o.transform().SetParent(parent ? &parent->transform() : &canvas->transform());
        auto& r = o.AddComponent<platform::RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }
    platform::SceneObject& ImageElement(const std::string& name, platform::Vec2 position, platform::Vec2 size,
                                        platform::SceneObject* parent = nullptr) {
        auto& o = Element(name, position, size, parent);
        o.AddComponent<platform::Image>();
        return o;
    }

    void Press(platform::Vec2 at) {
        platform::Input::SetPointer(true, at);
        Frame();
    }
    void Release(platform::Vec2 at) {
        platform::Input::SetPointer(false, at);
        Frame();
    }
    void Tap(platform::Vec2 at) {
        Press(at);
        Release(at);
    }

    platform::Canvas* canvas = nullptr;
};

}  // namespace tidyfold_test
