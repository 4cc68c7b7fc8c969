#pragma once
// CanvasPass: the UI canvases over the 3D scene, graphic by graphic in the canvases' drawing
// order (images, texts; buttons and sliders are made of those). Positions and sizes come from
// the rect layout in screen pixels; text sizes are canvas units times the canvas scale factor.
//
// Image sprites, besides image assets, may name a built-in shape:
//   "shape:rounded"  a rectangle with corners rounded by 24 canvas units (at most half its
//                    shorter side): panels and buttons
//   "shape:pill"     a rectangle whose short sides are half circles
//   "shape:disc"     a soft disc stretched over the rectangle
#include "platform/render/gl/batch2d.h"
#include "platform/render/gl/text_renderer.h"
#include "platform/render/gl/texture_cache.h"

namespace platform::gl {

class CanvasPass {
public:
    CanvasPass(Batch2D& batch, TextRenderer& text, TextureCache& textures)
        : batch_(batch), text_(text), textures_(textures) {}
    void Draw(int width, int height);

private:
    Batch2D& batch_;
    TextRenderer& text_;
    TextureCache& textures_;
};

}  // namespace platform::gl
