#pragma once
// GUITexture: an image as the immediate-mode GUI refers to it in its draw commands. The built-in
// textures are one solid colour; others name an image asset by path. The renderer turns either
// into its own GPU texture.
#include <optional>
#include <string>

#include "platform/math/color.h"

namespace platform {

struct GUITexture {
    std::string name;                 // "builtin:black", or the path of an image asset
    int width = 0, height = 0;        // pixels
    std::optional<Color> solidColor;  // set for the built-in textures

    bool operator==(const GUITexture&) const = default;

    // A 4 x 4 texture of one colour (what a built-in texture is).
    static GUITexture Solid(std::string name, Color color);
    // The engine's built-in opaque black and white textures.
    static const GUITexture& Black();
    static const GUITexture& White();
};

}  // namespace platform
