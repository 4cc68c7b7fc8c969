/*
 * Gets an OpenGL ES 3.0 context without showing anything, by one of two ways behind the same
 * interface. OffscreenContext::Open tries a hidden GLFW window if the environment names a display,
 * and falls back to surfaceless EGL if there is none or the window fails. Each way makes its
 * context current on success and otherwise fills in a reason; its destructor copes with an Open
 * that stopped halfway.
 */
#include "platform/backend/desktop/offscreen_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>

#include "platform/backend/desktop/glfw_library.h"

namespace platform::desktop {
namespace {

class GlfwHiddenContext final : public OffscreenContext {
public:
    bool Open(std::string& why) {
        if (!library_.ok()) {
            why = "GLFW: " + GlfwLibrary::LastError();
            return false;
        }
        // Clears hints left by an earlier window, which would otherwise apply here too.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
        // The window's size has no bearing on the pictures, which are drawn into framebuffers of
        // their own.
        window_ = glfwCreateWindow(16, 16, "tidyfold", nullptr, nullptr);
        if (!window_) {
            why = "GLFW: " + GlfwLibrary::LastError();
            return false;
        }
        MakeCurrent();
        return true;
    }
    ~GlfwHiddenContext() override {
        if (window_) glfwDestroyWindow(window_);
    }
    void MakeCurrent() override { glfwMakeContextCurrent(window_); }
    const char* kind() const override { return "glfw"; }

private:
    // Members are destroyed after the destructor's body, so the window is gone before GLFW can be
    // terminated.
    GlfwLibrary library_;
    GLFWwindow* window_ = nullptr;
};

class EglSurfacelessContext final : public OffscreenContext {
public:
    bool Open(std::string& why) {
        // An extension function, so it is looked up at run time and may be absent.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            why = "EGL: no eglGetPlatformDisplayEXT";
            return false;
        }
        display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, &major, &minor)) {
            why = "EGL: the surfaceless platform is not available";
            // Marks the display as unusable, so that the destructor skips it. The later failures
            // keep it set, and the destructor then terminates it.
            display_ = EGL_NO_DISPLAY;
            return false;
        }
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            why = "EGL: no OpenGL ES";
            return false;
        }
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        // No config is chosen because the context is never bound to a surface.
        context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context_ == EGL_NO_CONTEXT) {
            why = "EGL: no OpenGL ES 3.0 context";
            return false;
        }
        MakeCurrent();
        return true;
    }
    ~EglSurfacelessContext() override {
        if (display_ != EGL_NO_DISPLAY) {
            // EGL puts off destroying a context while it is current, so it is released first.
            eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
            eglTerminate(display_);
        }
    }
    void MakeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }
    const char* kind() const override { return "egl-surfaceless"; }

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
};

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Open(std::string* why) {
    // This reason stands when GLFW is not even tried; a failed attempt overwrites it, so the final
    // message covers both ways.
    std::string glfwWhy = "GLFW: no display", eglWhy;
    if (HasDisplay()) {
        auto glfw = std::make_unique<GlfwHiddenContext>();
        if (glfw->Open(glfwWhy)) return glfw;
    }
    auto egl = std::make_unique<EglSurfacelessContext>();
    if (egl->Open(eglWhy)) return egl;
    if (why) *why = glfwWhy + "; " + eglWhy;
    return nullptr;
}

}  // namespace platform::desktop
