#include "platform/backend/desktop/desktop_backend.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/backend/desktop/glfw_library.h"
#include "platform/backend/desktop/window_icon.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/math/vec2.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/render_target.h"
#include "platform/render/redraw.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine.h"
#include "platform/tween/tween.h"

namespace platform::desktop {
namespace {

// The longest step one frame may take: after a stall (a dragged window, a breakpoint) the game
// goes on instead of jumping ahead.
constexpr double kLongestStep = 0.1;
// After a frame that drew nothing, the next waits for input up to a frame's time while a routine
// or a tween runs (their waits and delays end on time), else up to this long: a behaviour's own
// timer that changes nothing on the screen for a while still runs, ten times a second.
constexpr double kIdleWaitSeconds = 0.1;
constexpr double kIdleFrameSeconds = 1.0 / 60;  // when no frame rate is asked for

// How long the loop may wait for input after a frame that drew nothing (0: no longer than the
// pacing to the asked frame rate waits anyway).
double IdleWait() {
    if (RoutineRunner::Count() == 0 && Tween::ActiveCount() == 0) return kIdleWaitSeconds;
    return Application::targetFrameRate() > 0 ? 0 : kIdleFrameSeconds;
}
// Of the work area, what the window may take (its frame and title bar take the rest).
constexpr double kWorkAreaShare = 0.92;
constexpr int kIconSizes[] = {16, 32, 48, 64, 128};

// What the window's callbacks share with the loop.
struct WindowState {
    // The left button between two frames. A click shorter than a frame still reaches the game:
    // the frame sees it held, the next one sees it released.
    bool down = false;  // the button's state now
    bool pressedSinceFrame = false;
    int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;  // before going fullscreen
    bool iconified = false;                                                   // minimised
};

WindowState& StateOf(GLFWwindow* window) { return *static_cast<WindowState*>(glfwGetWindowUserPointer(window)); }

void OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    auto& state = StateOf(window);
    if (action == GLFW_PRESS) {
        state.down = true;
        state.pressedSinceFrame = true;
    } else if (action == GLFW_RELEASE) {
        state.down = false;
    }
}

// The sound pauses while the window is in the background.
void OnFocus(GLFWwindow* /*window*/, int focused) { Audio::SetSuspended(focused != GLFW_TRUE); }

// The window lost its picture (uncovered, restored): draw the next frame whatever changed.
void OnRefresh(GLFWwindow* /*window*/) { Redraw::Request(); }

void OnIconify(GLFWwindow* window, int iconified) {
    StateOf(window).iconified = iconified == GLFW_TRUE;
    Redraw::Request();
}

// The whole of the monitor the window is on most (the primary one when none), or the window back
// where it was.
void ToggleFullscreen(GLFWwindow* window) {
    auto& state = StateOf(window);
    if (glfwGetWindowMonitor(window)) {
        glfwSetWindowMonitor(window, nullptr, state.windowedX, state.windowedY, state.windowedWidth, state.windowedHeight,
                             GLFW_DONT_CARE);
    } else {
        glfwGetWindowPos(window, &state.windowedX, &state.windowedY);
        glfwGetWindowSize(window, &state.windowedWidth, &state.windowedHeight);
        GLFWmonitor* best = glfwGetPrimaryMonitor();
        int count = 0, bestOverlap = 0;
        GLFWmonitor** monitors = glfwGetMonitors(&count);
        for (int i = 0; i < count; ++i) {
            int mx = 0, my = 0;
            glfwGetMonitorPos(monitors[i], &mx, &my);
            const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
            if (!mode) continue;
            const int w = std::min(state.windowedX + state.windowedWidth, mx + mode->width) - std::max(state.windowedX, mx);
            const int h =
                std::min(state.windowedY + state.windowedHeight, my + mode->height) - std::max(state.windowedY, my);
            if (w > 0 && h > 0 && w * h > bestOverlap) {
                bestOverlap = w * h;
                best = monitors[i];
            }
        }
        const GLFWvidmode* mode = best ? glfwGetVideoMode(best) : nullptr;
        if (mode) glfwSetWindowMonitor(window, best, 0, 0, mode->width, mode->height, mode->refreshRate);
    }
    Redraw::Request();
}

void OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    if (action != GLFW_PRESS) return;
    if (key == GLFW_KEY_ESCAPE) glfwSetWindowShouldClose(window, GLFW_TRUE);
    if (key == GLFW_KEY_F11) ToggleFullscreen(window);
}

// Makes the window fit the work area of its monitor (the primary one), keeping its shape.
void FitToWorkArea(GLFWwindow* window) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return;
    int ax = 0, ay = 0, aw = 0, ah = 0, w = 0, h = 0;
    glfwGetMonitorWorkarea(monitor, &ax, &ay, &aw, &ah);
    glfwGetWindowSize(window, &w, &h);
    if (aw <= 0 || ah <= 0 || w <= 0 || h <= 0) return;
    const WindowSize fitted = FitWindowSize(w, h, aw, ah);
    if (fitted.width == w && fitted.height == h) return;
    glfwSetWindowSize(window, fitted.width, fitted.height);
    glfwSetWindowPos(window, ax + (aw - fitted.width) / 2, ay + (ah - fitted.height) / 2);
}

// The window's icon from the frame just drawn into the window's framebuffer (before the swap).
void SetIconFromFrame(GLFWwindow* window, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<IconImage> icons;
    std::vector<GLFWimage> images;
    for (int size : kIconSizes) icons.push_back(IconFromFrame(pixels, width, height, size));
    for (auto& icon : icons)
        if (icon.size > 0) images.push_back({icon.size, icon.size, icon.rgba.data()});
    if (!images.empty()) glfwSetWindowIcon(window, static_cast<int>(images.size()), images.data());
}

}  // namespace

WindowSize FitWindowSize(int width, int height, int areaWidth, int areaHeight) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const double room = std::min(areaWidth * kWorkAreaShare / width, areaHeight * kWorkAreaShare / height);
    if (!(room < 1)) return {width, height};
    return {std::max(1, static_cast<int>(std::floor(width * room))),
            std::max(1, static_cast<int>(std::floor(height * room)))};
}

// For a 540x1170 window with a 1080x2340 framebuffer, the cursor (100, 200) is scaled by 2 and
// flipped to (200, 1940). A window size of 0 scales by 1 instead of dividing by zero.
Vec2 CursorToPointer(double cursorX, double cursorY, int windowWidth, int windowHeight, int framebufferWidth,
                     int framebufferHeight) {
    const double sx = windowWidth > 0 ? static_cast<double>(framebufferWidth) / windowWidth : 1.0;
    const double sy = windowHeight > 0 ? static_cast<double>(framebufferHeight) / windowHeight : 1.0;
    return {static_cast<float>(cursorX * sx), static_cast<float>(framebufferHeight - cursorY * sy)};
}

std::optional<int> RunDesktop(const DesktopOptions& options) {
    GlfwLibrary library;
    if (!library.ok()) {
        Log::Warning("no window: " + GlfwLibrary::LastError());
        return std::nullopt;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    // Edges are smoothed by drawing into a multisampled picture that is copied to the window,
    // where the GL is hardware; a software GL draws straight into the window.
    glfwWindowHint(GLFW_SAMPLES, 0);
    // Sized by the monitor's content scale where screen units are pixels (X11, Windows); shown
    // once it fits the work area.
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!window) {
        Log::Warning("no window: " + GlfwLibrary::LastError());
        return std::nullopt;
    }
    FitToWorkArea(window);
    glfwShowWindow(window);
    WindowState windowState;
    glfwSetWindowUserPointer(window, &windowState);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetKeyCallback(window, OnKey);
    glfwSetWindowFocusCallback(window, OnFocus);
    glfwSetWindowRefreshCallback(window, OnRefresh);
    glfwSetWindowIconifyCallback(window, OnIconify);
    glfwMakeContextCurrent(window);

    int status = 0;
    try {
        gl::GLRenderer renderer;
        renderer.SetDrawOnlyChanges(true);  // the window keeps its picture until a frame changes it
        const bool multisample = !gl::GLRenderer::SoftwareContext();
        std::unique_ptr<gl::RenderTarget> picture;
        using Clock = std::chrono::steady_clock;
        const auto opened = Clock::now();
        auto last = opened;
        auto nextFrame = last;
        int swapInterval = -1;
        bool idle = false, iconSet = false;
        for (int frame = 0; !glfwWindowShouldClose(window); ++frame) {
            if (options.frames && frame >= *options.frames) break;
            const double wait = idle ? IdleWait() : 0;
            if (wait > 0) glfwWaitEventsTimeout(wait);
            else glfwPollEvents();

            int fbWidth = 0, fbHeight = 0, winWidth = 0, winHeight = 0;
            glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
            glfwGetWindowSize(window, &winWidth, &winHeight);
            if (windowState.iconified || fbWidth <= 0 || fbHeight <= 0) {
                // Minimised: nothing to see, the game waits for the window to come back.
                glfwWaitEvents();
                last = Clock::now();
                continue;
            }
            Screen::SetSize(fbWidth, fbHeight);
            if (multisample && (!picture || picture->width() != fbWidth || picture->height() != fbHeight))
                picture = std::make_unique<gl::RenderTarget>(fbWidth, fbHeight);
            renderer.SetTarget(picture ? picture->framebuffer() : 0, fbWidth, fbHeight);

            double cx = 0, cy = 0;
            glfwGetCursorPos(window, &cx, &cy);
            Input::SetPointer(windowState.down || windowState.pressedSinceFrame,
                              CursorToPointer(cx, cy, winWidth, winHeight, fbWidth, fbHeight));
            windowState.pressedSinceFrame = false;

            const auto now = Clock::now();
            const double step = std::min(std::chrono::duration<double>(now - last).count(), kLongestStep);
            last = now;
            Engine::RunFrame(static_cast<float>(step));

            const int target = Application::targetFrameRate();
            const int wantedInterval = target > 0 ? 0 : 1;
            if (wantedInterval != swapInterval) {
                swapInterval = wantedInterval;
                glfwSwapInterval(swapInterval);
            }
            idle = !renderer.drewLastFrame();
            if (!idle) {
                if (picture) picture->Present();
                if (!iconSet) {
                    SetIconFromFrame(window, fbWidth, fbHeight);
                    iconSet = true;
                }
                glfwSwapBuffers(window);
            }
            if (frame == 0) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - opened).count();
                Log::Info("window " + std::to_string(fbWidth) + "x" + std::to_string(fbHeight) + ": first frame shown " +
                          std::to_string(static_cast<int>(ms + 0.5)) + " ms after the renderer started");
            }
            if (target > 0) {
                const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
                nextFrame = std::max(nextFrame + period, Clock::now());  // a late frame is not caught up
                std::this_thread::sleep_until(nextFrame);
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("the renderer failed: ") + e.what());
        status = 1;
    }
    glfwDestroyWindow(window);
    return status;
}

}  // namespace platform::desktop
