#pragma once
// Fixture for renderer tests: a fresh engine drawing into an off-screen picture. A test skips
// when the machine can make no OpenGL ES 3.0 context at all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/desktop/offscreen_session.h"
#include "platform/gui/gui_system.h"
#include "platform/math/color.h"
#include "platform/object/behaviour.h"
#include "platform/render/gl/image.h"
#include "support/engine_test.h"

namespace tidyfold_test {

// Runs a test's function in every immediate-mode GUI pass.
class GuiScript : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(GuiScript)

    std::function<void()> onGUI;
    void OnGUI() override {
        if (onGUI) onGUI();
    }
};

class RenderTest : public EngineTest {
protected:
    // `samples` 0: no multisampling, as the window on software GL draws.
    void OpenSession(int width, int height, int samples = 4) {
        std::string why;
        session_ = platform::desktop::OffscreenSession::Open(width, height, &why, samples);
        // Only a machine without GL skips; a renderer that cannot start (a shader that does
        // not compile) is a failure.
        if (!session_ && why.starts_with("no OpenGL ES 3.0 context")) GTEST_SKIP() << why;
        if (!session_) FAIL() << why;
    }
    void SetUp() override {
        EngineTest::SetUp();
        platform::GUISystem::Reset();
    }
    void TearDown() override {
        session_.reset();
        platform::GUISystem::Reset();
        EngineTest::TearDown();
    }
    platform::gl::Image Render(int frames = 1) {
        for (int i = 0; i < frames; ++i) session_->RunFrame();
        return session_->Read();
    }
    std::unique_ptr<platform::desktop::OffscreenSession> session_;
};

// Colour distance, 0 for the same colour, about 1.7 from black to white.
inline float Distance(platform::Color a, platform::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

inline std::string Describe(platform::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

}  // namespace tidyfold_test
