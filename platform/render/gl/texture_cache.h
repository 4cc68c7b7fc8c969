#pragma once
// TextureCache: the renderer's textures by name, made on first use and kept for the run.
//   "builtin:white" and other solid colours   a 4 x 4 texture of the colour
//   "shape:rounded"                            a white rounded square with crisp edges, for
//                                              nine-sliced panels and buttons (border 24)
//   "shape:disc"                               a soft white disc (particles, dots)
//   "shape:glow"                               a glowing frame with a faint middle: highlights
//   "shape:arrow"                              a white arrow pointing up (+v): hints
//   "shape:speaker", "shape:speaker-muted"     a white loudspeaker with waves, or crossed out
//   "pattern:planks"                           floor boards, tiling (grey: the colour tints it)
//   "pattern:rug"                              a rug with a striped border, over a whole face
//   any other name                             an image file (PNG, JPG) under the assets folder
// An image that cannot be read is logged once and drawn as plain white. All textures have v = 0
// at the bottom of the picture, as GL has it.
#include <string>
#include <unordered_map>

#include "platform/math/color.h"
#include "platform/render/gl/texture.h"

namespace platform::gl {

class TextureCache {
public:
    static constexpr int kRoundedBorder = 24;  // pixels of corner in "shape:rounded"

    const Texture& Get(const std::string& name);
    const Texture& Solid(const std::string& name, Color color);
    const Texture& White() { return Get("builtin:white"); }
    void Clear() { textures_.clear(); }

private:
    std::unordered_map<std::string, Texture> textures_;
};

}  // namespace platform::gl
