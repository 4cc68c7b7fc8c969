/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and runs the game's frames in it until the
 * window closes, the frame limit is reached or an exception ends the loop. Each pass polls events,
 * passes screen size and pointer to the engine, runs one frame, shows it and then waits if a frame
 * rate is set. The mouse callback only records the button in a Pointer, which the loop reads and
 * resets once per frame. Everything that owns GL objects lives inside the try block, so it is gone
 * before the window and its context are destroyed.
 */
#include "platform/backend/desktop/desktop_backend.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/backend/desktop/glfw_library.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/math/vec2.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/render_target.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace platform::desktop {
namespace {

// The longest step one frame may take: after a stall (a dragged window, a breakpoint) the game
// goes on instead of jumping ahead.
constexpr double kLongestStep = 0.1;

// The left button between two frames. A click shorter than a frame still reaches the game: the
// frame sees it held, the next one sees it released.
struct Pointer {
    bool down = false;  // the button's state now
    // Set by a press and cleared only by the frame loop, so a release within the same frame does
    // not lose the click.
    bool pressedSinceFrame = false;
};

// Relies on the window's user pointer, which RunDesktop sets before it installs this callback.
void OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto* pointer = static_cast<Pointer*>(glfwGetWindowUserPointer(window));
    if (action == GLFW_PRESS) {
        pointer->down = true;
        pointer->pressedSinceFrame = true;
    } else if (action == GLFW_RELEASE) {
        pointer->down = false;
    }
}

// The sound pauses while the window is in the background.
void OnFocus(GLFWwindow* /*window*/, int focused) { Audio::SetSuspended(focused != GLFW_TRUE); }

void OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    // This only raises the close flag; the loop sees it at its next check, after the current frame
    // is finished.
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS) glfwSetWindowShouldClose(window, GLFW_TRUE);
}

}  // namespace

// For a 540x1170 window with a 1080x2340 framebuffer, the cursor (100, 200) is scaled by 2 and
// flipped to (200, 1940). A window size of 0 scales by 1 instead of dividing by zero.
Vec2 CursorToPointer(double cursorX, double cursorY, int windowWidth, int windowHeight, int framebufferWidth,
                     int framebufferHeight) {
    const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight) / windowHeight : 1.0;
    return {static_cast<float>(cursorX * sx), static_cast<float>(framebufferHeight - cursorY * sy)};
}

std::optional<int> RunDesktop(const DesktopOptions& options) {
    // Declared first so that it outlives the window: GLFW may be terminated only after the window
    // is destroyed.
    GlfwLibrary library;
    if (!library.ok()) {
        Log::Warning("no window: " + GlfwLibrary::LastError());
        return std::nullopt;
    }
    // Window hints persist between windows, so earlier ones, such as a hidden window's, are reset
    // first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Edges are smoothed by drawing into a multisampled picture that is copied to the window,
    // where the GL is hardware; a software GL draws straight into the window.
    glfwWindowHint(GLFW_SAMPLES, 0);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!window) {
        Log::Warning("no window: " + GlfwLibrary::LastError());
        return std::nullopt;
    }
    Pointer pointer;
    glfwSetWindowUserPointer(window, &pointer);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetKeyCallback(window, OnKey);
    glfwSetWindowFocusCallback(window, OnFocus);
    // The context must be current before the renderer and the render target make their GL objects.
    glfwMakeContextCurrent(window);

    int status = 0;
    try {
        gl::GLRenderer renderer;
        const bool multisample = !gl::GLRenderer::SoftwareContext();
        std::unique_ptr<gl::RenderTarget> picture;
        using Clock = std::chrono::steady_clock;
        const auto opened = Clock::now();
        auto last = opened;
        auto nextFrame = last;
        // Neither 0 nor 1, so the first frame always sets the interval.
        int swapInterval = -1;
        for (int frame = 0; !glfwWindowShouldClose(window); ++frame) {
            if (options.frames && frame >= *options.frames) break;
            glfwPollEvents();

            int fbWidth = 0, fbHeight = 0, winWidth = 0, winHeight = 0;
            glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
            glfwGetWindowSize(window, &winWidth, &winHeight);
            if (fbWidth <= 0 || fbHeight <= 0) {  // minimised: wait for the window to come back
                glfwWaitEventsTimeout(0.1);
                // Restarting the clock keeps the time spent minimised out of the next step.
                last = Clock::now();
                continue;
            }
            Screen::SetSize(fbWidth, fbHeight);
            // The picture has a fixed size, so a resized window needs a new one.
            if (multisample && (!picture || picture->width() != fbWidth || picture->height() != fbHeight))
                picture = std::make_unique<gl::RenderTarget>(fbWidth, fbHeight);
            // Framebuffer 0 is the window itself.
            renderer.SetTarget(picture ? picture->framebuffer() : 0, fbWidth, fbHeight);

            double cx = 0, cy = 0;
            glfwGetCursorPos(window, &cx, &cy);
            // A button pressed and released between two polls has `down` false but
            // `pressedSinceFrame` true, so this frame reports it held; with the flag cleared
            // below, the next one reports it released.
            Input::SetPointer(pointer.down || pointer.pressedSinceFrame,
                              CursorToPointer(cx, cy, winWidth, winHeight, fbWidth, fbHeight));
            pointer.pressedSinceFrame = false;

            const auto now = Clock::now();
            // A stall of 2 s advances the game by only 0.1 s.
            const double step = std::min(std::chrono::duration<double>(now - last).count(), kLongestStep);
            last = now;
            Engine::RunFrame(static_cast<float>(step));

            // Read every frame, since the game may change it while running. With a target the loop
            // sleeps to keep time and vsync is off, so that the two waits don't add up; without
            // one, vsync sets the pace.
            const int target = Application::targetFrameRate();
            const int wantedInterval = target > 0 ? 0 : 1;
            if (wantedInterval != swapInterval) {
                swapInterval = wantedInterval;
                glfwSwapInterval(swapInterval);
            }
            // The multisampled picture has to reach the window before the buffers are swapped.
            if (picture) picture->Present();
            glfwSwapBuffers(window);
            if (frame == 0) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
                Log::Info("window " + std::to_string(fbWidth) + "x" + std::to_string(fbHeight) + ": first frame shown " +
                          std::to_string(static_cast<int>(ms + 0.5)) + " ms after the renderer started");
            }
            if (target > 0) {
                const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
                // At a target of 60 the deadlines lie about 16.7 ms apart, and a frame that is
                // done early sleeps until its own. After a late one the deadline moves to now, so
                // no burst of short frames follows.
                nextFrame = std::max(nextFrame + period, Clock::now());  // a late frame is not caught up
                std::this_thread::sleep_until(nextFrame);
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("the renderer failed: ") + e.what());
        // A failure after the window has opened gives status 1, not an empty result, so the caller
        // can tell it from a missing display.
        status = 1;
    }
    glfwDestroyWindow(window);
    return status;
}

}  // namespace platform::desktop
