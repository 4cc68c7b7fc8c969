/*
 * Counts the live objects in a shared static, so that the first one initialises GLFW and the last
 * one terminates it; the error callback keeps the latest message for LastError.
 */
#include "platform/backend/desktop/glfw_library.h"

#include <GLFW/glfw3.h>

namespace platform::desktop {
namespace {
int& Users() {
    static int users = 0;
    return users;
}
std::string& Error() {
    static std::string error;
    return error;
}
void OnError(int code, const char* description) {
    Error() = std::string(description ? description : "unknown") + " (" + std::to_string(code) + ")";
}
}  // namespace

GlfwLibrary::GlfwLibrary() {
    glfwSetErrorCallback(OnError);
    // A failed start leaves `ok_` false and the count untouched, so the destructor does nothing
    // and a later object tries again.
    if (Users() == 0 && !glfwInit()) return;
    ++Users();
    ok_ = true;
}

GlfwLibrary::~GlfwLibrary() {
    if (ok_ && --Users() == 0) glfwTerminate();
}

std::string GlfwLibrary::LastError() { return Error().empty() ? "no display" : Error(); }

}  // namespace platform::desktop
