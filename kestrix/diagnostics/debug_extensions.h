#pragma once
// DebugExtensions::Log: writes a message to the engine log as an info line wrapped in a colour tag,
// "<color=#RRGGBB>message</color>", which the log console shows in that colour. The first
// argument is not used; it lets the call read as an operation of whatever logs:
//     DebugExtensions::Log(*this, "Saved", Color::Red());  // [info] <color=#FF0000>Saved</color>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/math/color.h"
#include "platform/object/object.h"
#include "platform/runtime/log.h"

namespace Kestrix {

class DebugExtensions {
public:
    static void Log(const platform::Object& c, std::string_view message, platform::Color color);
    template <typename T>
    requires(!std::is_base_of_v<platform::Object, T> &&
             !std::is_same_v<T, platform::Log>) static void Log(const T& /*c*/, std::string_view message,
                                                                platform::Color color) {
        Write(message, color);
    }
    static void Log(const platform::Log& c, std::string_view message, platform::Color color);

    // Red, green and blue as six uppercase hexadecimal digits: each times 255, rounded to the
    // nearest integer (a half to the even one) and clamped to 0..255. Alpha is left out.
    static std::string ToHexRGB(platform::Color color);
    // "<color=#RRGGBB>" + message + "</color>".
    static std::string ColorTagged(std::string_view message, platform::Color color);

private:
    static void Write(std::string_view message, platform::Color color);
};

}  // namespace Kestrix
