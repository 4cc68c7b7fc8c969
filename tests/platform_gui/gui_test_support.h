#pragma once
// Fixture for immediate-mode GUI tests: a fresh engine and GUI on a screen of known size, and a
// behaviour whose OnGUI runs a test's function and records the passes it sees.
#include <functional>
#include <ostream>
#include <vector>

#include "platform/gui/gui_event.h"
#include "platform/gui/gui_system.h"
#include "platform/input/input.h"
#include "platform/math/rect.h"
#include "platform/object/behaviour.h"
#include "support/engine_test.h"

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace platform

namespace tidyfold_test {

class OnGUIProbe : public platform::Behaviour {
public:
    std::function<void()> onGUI;
    std::vector<platform::GUIEventType> passes;

    void OnGUI() override {
        passes.push_back(platform::GUIEvent::current().type);
        if (onGUI) onGUI();
    }
};

class GUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::GUISystem::Reset();
        platform::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        platform::GUISystem::Reset();
        platform::Screen::SetSize(540, 1170);
        EngineTest::TearDown();
    }

    // A tap at a GUI position (y down from the top): press in one frame, release in the next.
    void Tap(platform::Vec2 guiPosition) {
        const platform::Vec2 input{guiPosition.x, static_cast<float>(platform::Screen::height()) - guiPosition.y};
        platform::Input::SetPointer(true, input);
        Frame();
        platform::Input::SetPointer(false, input);
        Frame();
    }
};

}  // namespace tidyfold_test
