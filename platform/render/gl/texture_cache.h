#pragma once
// TextureCache: the renderer's textures by name, made on first use and kept for the run.
//   "builtin:white" and other solid colours   a 4 x 4 texture of the colour
//   "shape:rounded"                            a white rounded square with crisp edges, for
//                                              nine-sliced panels and buttons (border 24)
//   "shape:disc"                               a soft white disc (particles, dots)
//   "shape:glow"                               a glowing frame with a faint middle: highlights
//   "shape:arrow"                              a white arrow pointing up (+v): hints
//   "shape:soft-spot"                          a white spot fading out to its edge: soft shadows
//   "shape:speaker", "shape:speaker-muted"     a white loudspeaker with waves, or crossed out
//   "shape:notes", "shape:notes-muted"         two white beamed notes (music), or slashed through
//   "pattern:planks"                           floor boards, tiling (grey: the colour tints it)
//   "pattern:rug"                              a rug with a striped border, over a whole face
//   "pattern:tiles"                            square floor tiles with grout, tiling (grey: the colour tints it)
//   any other name                             an image file (PNG, JPG) under the assets folder
//                                              (not in the web build: image_file.h)
// While patterns wait (the web page, for a sooner first picture), a "pattern:" texture asked for
// is drawn plain white (the colour still tints it) until BakeWaitingPattern makes it, one a
// frame after the first. An image that cannot be read is logged once and drawn as plain white. All textures have v = 0
// at the bottom of the picture, as GL has it.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/gl/texture.h"

namespace platform::gl {

class TextureCache {
public:
    static constexpr int kRoundedBorder = 24;  // pixels of corner in "shape:rounded"

    const Texture& Get(const std::string& name);
    const Texture& Solid(const std::string& name, Color color);
    const Texture& White() { return Get("builtin:white"); }
    void Clear() {
        textures_.clear();
        waiting_.clear();
    }

    void SetPatternsWait(bool on) { patternsWait_ = on; }
    // Makes the first pattern asked for while patterns wait; false when none waits.
    bool BakeWaitingPattern();
    bool patternsWaiting() const { return !waiting_.empty(); }

private:
    std::unordered_map<std::string, Texture> textures_;
    bool patternsWait_ = false;
    std::vector<std::string> waiting_;  // patterns asked for and not made yet
};

}  // namespace platform::gl
