#include "platform/backend/web/web_backend.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "platform/backend/web/pointer_latch.h"
#include "platform/backend/web/web_page_files.h"
#include "platform/backend/web/web_storage_report.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/redraw.h"
#include "platform/render/resolution_scaler.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"
#include "platform/storage/preferences.h"

// web_library.js
extern "C" {
void tidyfold_web_page_api();
void tidyfold_web_canvas_rect(const char* selector, double* out);
void tidyfold_web_first_frame();
void tidyfold_web_fail(const char* message);
}

namespace platform {
namespace {

// A frame after a long pause (a hidden tab, a debugger) advances the clock by at most this.
constexpr double kMaxFrameSeconds = 0.1;

struct WebState {
    WebBackend::Options options;
    std::function<bool()> begin;
    PointerLatch pointer;
    long touchId = -1;       // the finger that is the pointer, -1 when none
    bool touchSeen = false;  // once touched, mouse events are the browser's imitations: ignored
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    std::unique_ptr<gl::GLRenderer> renderer;
    double lastFrameMs = 0;                                       // when the last game frame ran
    double lastAnimationFrameMs = 0;                              // when the page last offered a frame
    double frameBudgetMs = 0;                                     // time gathered towards the next game frame
    double cssLeft = 0, cssTop = 0, cssWidth = 0, cssHeight = 0;  // the canvas in the page
    int width = 0, height = 0;
    long frames = 0, presses = 0, releases = 0;
    long drawn = 0;                // frames drawn (a frame that changes nothing on the screen is not)
    double lastDrawnMs = -1;       // when the last drawn frame ran; -1 after a frame not drawn
    double displayIntervalMs = 0;  // the shortest gap between animation frames since the page was shown; 0 before
    ResolutionScaler scaler;       // the 3D scene's share of the canvas resolution
    bool contextLost = false;      // the page waits until the browser gives the context back
    std::function<std::string()> probe;
};

WebState& State() {
    static WebState& state = *new WebState;  // lives as long as the page
    return state;
}

void Fail(const std::string& message);

// Page coordinates (CSS pixels from the top left of the page's window) to screen pixels from the
// bottom left of the canvas.
Vec2 ToScreen(long clientX, long clientY) {
    auto& s = State();
    double sx = s.cssWidth > 0 ? s.width / s.cssWidth : 1.0;
    double sy = s.cssHeight > 0 ? s.height / s.cssHeight : 1.0;
    return Vec2{static_cast<float>((clientX - s.cssLeft) * sx), static_cast<float>(s.height - (clientY - s.cssTop) * sy)};
}

void FitCanvas() {
    auto& s = State();
    double rect[4] = {0, 0, 0, 0};
    tidyfold_web_canvas_rect(s.options.canvas.c_str(), rect);
    double cssW = rect[2], cssH = rect[3];
    s.cssLeft = rect[0];
    s.cssTop = rect[1];
    double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, s.options.maxPixelRatio);
    int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
    int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
    s.cssWidth = cssW;
    s.cssHeight = cssH;
    if (w == s.width && h == s.height) return;
    s.width = w;
    s.height = h;
    emscripten_set_canvas_element_size(s.options.canvas.c_str(), w, h);
    Screen::SetSize(w, h);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    auto& s = State();
    s.touchSeen = true;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        Vec2 at = ToScreen(t.clientX, t.clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (s.touchId >= 0) continue;  // one finger: later ones are not the pointer
            s.touchId = t.identifier;
            s.pointer.Press(at);
        } else if (t.identifier == s.touchId) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                s.pointer.Move(at);
            } else {  // end or cancel
                s.pointer.Release(at);
                s.touchId = -1;
            }
        }
    }
    return EM_TRUE;  // no scrolling, zooming or imitated mouse events
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    auto& s = State();
    if (s.touchSeen) return EM_FALSE;
    Vec2 at = ToScreen(e->clientX, e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button == 0 && !s.pointer.down()) s.pointer.Press(at);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: s.pointer.Move(at); return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button == 0 && s.pointer.down()) s.pointer.Release(at);
            return EM_FALSE;
    }
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    auto& s = State();
    s.contextLost = true;
    s.pointer.Cancel();  // a finger held while the game waits is not a drag when it goes on
    s.touchId = -1;
    Log::Warning("the WebGL context was lost: the game waits until the browser restores it");
    return EM_TRUE;  // we handle it: the browser may restore the context
}

EM_BOOL OnContextRestored(int, const void*, void*) {
    auto& s = State();
    // Every GL object died with the old context: a new renderer makes its shaders, buffers and
    // textures again from what the scene holds.
    try {
        s.renderer.reset();
        s.renderer = std::make_unique<gl::GLRenderer>();
        s.renderer->SetDrawOnlyChanges(true);
        s.renderer->SetShaderVariantsWait(true);
        s.renderer->SetSceneScale(s.scaler.scale());
    } catch (const std::exception& e) {
        Fail(std::string("The game cannot go on after the graphics were reset: ") + e.what());
        return EM_TRUE;
    }
    Redraw::Request();
    s.lastDrawnMs = -1;
    s.contextLost = false;
    Log::Info("the WebGL context was restored");
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    auto& s = State();
    if (e->hidden) {  // a finger or button held while the page goes away never comes back up
        s.pointer.Cancel();
        s.touchId = -1;
    }
    s.displayIntervalMs = 0;  // the page may come back on another display, or the browser's throttling may differ
    return EM_FALSE;
}

void ListenForPointer() {
    const char* canvas = State().options.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, OnMouse);
    // Moves and releases outside the canvas still belong to the drag.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_FALSE, OnContextRestored);
}

bool CreateContext() {
    auto& s = State();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    attributes.enableExtensionsByDefault = EM_FALSE;  // the renderer keeps to core WebGL 2; asking costs
    s.gl = emscripten_webgl_create_context(s.options.canvas.c_str(), &attributes);
    if (s.gl <= 0) return false;
    emscripten_webgl_make_context_current(s.gl);
    return true;
}

// Whether this animation frame of the page runs a game frame. The page's animation frames follow
// the display (60, 90, 120 Hz...); the game asks for its own rate (Application::targetFrameRate)
// and gets it on average: time accrues, and a frame runs once a period has gathered.
bool FrameDue(double now) {
    auto& s = State();
    const int target = Application::targetFrameRate();
    if (s.frames == 0 || target <= 0) return true;
    const double period = 1000.0 / target;
    // The display's refresh: the shortest gap seen (a gap under 2 ms is two callbacks of one refresh).
    const double gap = now - s.lastAnimationFrameMs;
    if (gap >= 2 && (s.displayIntervalMs <= 0 || gap < s.displayIntervalMs)) s.displayIntervalMs = gap;
    s.frameBudgetMs = std::min(s.frameBudgetMs + gap, 2 * period);
    s.lastAnimationFrameMs = now;
    constexpr double kJitterMs = 1.0;  // an animation frame a little early still counts
    if (s.frameBudgetMs < period - kJitterMs) return false;
    s.frameBudgetMs = std::max(0.0, s.frameBudgetMs - period);
    return true;
}

// Draws the 3D scene at a lower resolution while drawn frames come later than the pacing places
// them, and at a higher one again once they keep pace with work to spare (`workMs`: the frame's
// own time, from the animation frame's start to the end of its drawing calls).
void ScaleResolution(double now, double workMs) {
    auto& s = State();
    if (!s.renderer->drewLastFrame()) {
        s.lastDrawnMs = -1;
        return;
    }
    // A frame that drew only a part of the scene again (the rest kept from the last) says
    // nothing of what a whole one costs at this scale: were it counted, the scale would climb
    // while little moves and drop again at the next whole frames, the picture sharpening and
    // blurring by turns.
    if (s.renderer->lastFrame().sceneDrawnShare < 0.5f) {
        s.lastDrawnMs = now;
        return;
    }
    const int target = Application::targetFrameRate();
    constexpr double kLongPauseMs = 250;  // a pause (a hidden tab, the first frames) says nothing
    if (s.lastDrawnMs >= 0 && now - s.lastDrawnMs < kLongPauseMs && target > 0) {
        // Frames come at the game's rate, or at the display's when that is slower (a phone saving power).
        const double paceMs = std::max(1000.0 / target, s.displayIntervalMs);
        s.renderer->SetSceneScale(s.scaler.Update({now - s.lastDrawnMs, paceMs, workMs}));
    }
    s.lastDrawnMs = now;
}

void Frame() {
    auto& s = State();
    double now = emscripten_get_now();
    if (s.contextLost) return;  // the game waits, nothing lost, until the context is back
    if (!FrameDue(now)) return;
    if (s.frames == 0) s.lastAnimationFrameMs = now;
    double seconds = s.frames == 0 ? 0.0 : std::min((now - s.lastFrameMs) / 1000.0, kMaxFrameSeconds);
    s.lastFrameMs = now;

    FitCanvas();
    PointerLatch::State pointer = s.pointer.NextFrame();
    Input::SetPointer(pointer.held, pointer.position);
    s.renderer->SetTarget(0, s.width, s.height);
    Engine::RunFrame(static_cast<float>(seconds));

    s.presses += Input::RawPointerDown();
    s.releases += Input::RawPointerUp();
    s.drawn += s.renderer->drewLastFrame();
    ScaleResolution(now, emscripten_get_now() - now);
    if (++s.frames == 1) tidyfold_web_first_frame();
}

void Fail(const std::string& message) {
    Log::Error(message);
    tidyfold_web_fail(message.c_str());
}

// The context and the renderer; false, once Fail has said why, when the browser cannot have them.
bool MakeRenderer() {
    auto& s = State();
    if (!CreateContext()) {
        Fail("This browser cannot show the game: WebGL 2 is not available.");
        return false;
    }
    FitCanvas();
    try {
        // The driver compiles the shaders while the game loads its first scene (TidyfoldWebStart
        // checks them before the first frame).
        s.renderer = std::make_unique<gl::GLRenderer>(gl::GLRenderer::ShaderCheck::Later);
        // The canvas keeps its picture: a frame that changes nothing on the screen draws nothing.
        s.renderer->SetDrawOnlyChanges(true);
        // The cloth's shader variants are compiled after the first frame.
        s.renderer->SetShaderVariantsWait(true);
    } catch (const std::exception& e) {
        s.renderer.reset();
        Fail(std::string("This browser cannot show the game: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace

void WebBackend::Start(Options options, std::function<bool()> begin) {
    auto& s = State();
    s.options = std::move(options);
    s.begin = std::move(begin);
    tidyfold_web_page_api();
    WebStorageReport::WatchLog();
    std::string damaged;
    if (!WebPageFiles::MountAssets(Application::assetsPath(), damaged)) {
        Fail("The game's data file tidyfold.data is damaged: " + damaged);
        return;
    }
    // The browser has been reading the data folder back from IndexedDB since the page started,
    // while the program downloaded; the game's start waits for it (TidyfoldWebStart: called from
    // MountData when the answer has come, else when it comes).
    MakeRenderer();
    WebPageFiles::MountData(s.options.dataPath, s.options.localStorageFiles);
}

void WebBackend::SetProbe(std::function<std::string()> probe) { State().probe = std::move(probe); }

std::string WebBackend::Status() {
    auto& s = State();
    Vec3 at = Input::PointerPosition();
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"frames\":%ld,\"drawn\":%ld,\"presses\":%ld,\"releases\":%ld,\"held\":%s,\"x\":%.1f,"
                  "\"y\":%.1f,\"width\":%d,\"height\":%d,\"sceneScale\":%.2f,\"drawCalls\":%d,\"contextLost\":%s}",
                  s.frames, s.drawn, s.presses, s.releases, Input::RawPointerHeld() ? "true" : "false", at.x, at.y, s.width,
                  s.height, s.renderer ? s.renderer->sceneScale() : 1.0f, s.renderer ? s.renderer->lastFrame().drawCalls : 0,
                  s.contextLost ? "true" : "false");
    return text;
}

}  // namespace platform

// Called once the data folder has been read back from IndexedDB (or could not be: then it works
// in memory for this visit), by WebPageFiles::MountData or later by web_library.js.
extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebStart(int dataFolderKept) {
    using namespace platform;
    auto& s = State();
    if (!s.renderer) return;  // this browser cannot show the game; the page already says why
    Application::setPersistentDataPath(s.options.dataPath);
    if (!dataFolderKept) {
        Log::Warning("IndexedDB is not available: saved data lasts only until the page closes");
        WebStorageReport::Report(WebStorageReport::Problem::NoDatabase);
    }
    ListenForPointer();
    if (s.begin && !s.begin()) {
        tidyfold_web_fail("The game cannot start; the browser console says why.");
        return;
    }
    try {
        s.renderer->CheckShaders();
    } catch (const std::exception& e) {
        Fail(std::string("This browser cannot show the game: ") + e.what());
        return;
    }
    // The first frame at once (the browser shows it at its next animation frame, as it would one
    // drawn then, but its work is done by then rather than started); the page's animation frames
    // drive the game from then on (html5.h's loop: Emscripten's main loop would bring its whole
    // browser runtime into the page's glue).
    Frame();
    emscripten_request_animation_frame_loop(
        [](double, void*) -> EM_BOOL {
            Frame();
            return EM_TRUE;
        },
        nullptr);
}

// The preferences store, from the page's console and the tests: Module.preference(key) and
// Module.setPreference(key, value).
extern "C" EMSCRIPTEN_KEEPALIVE int TidyfoldWebGetPreference(const char* key) { return platform::Preferences::GetInt(key); }

extern "C" EMSCRIPTEN_KEEPALIVE void TidyfoldWebSetPreference(const char* key, int value) {
    platform::Preferences::SetInt(key, value);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* TidyfoldWebProbe() {
    static std::string text;
    auto& probe = platform::State().probe;
    text = probe ? probe() : "null";
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* TidyfoldWebStatus() {
    static std::string text;
    text = platform::WebBackend::Status();
    return text.c_str();
}
