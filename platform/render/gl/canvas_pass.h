#pragma once
// CanvasPass: the UI canvases (images, text, buttons, sliders), over the 3D scene.
#include "platform/render/gl/batch2d.h"
#include "platform/render/gl/text_renderer.h"
#include "platform/render/gl/texture_cache.h"

namespace platform::gl {

class CanvasPass {
public:
    CanvasPass(Batch2D& batch, TextRenderer& text, TextureCache& textures) : batch_(batch), text_(text), textures_(textures) {}
    void Draw(int width, int height);

private:
    Batch2D& batch_;
    TextRenderer& text_;
    TextureCache& textures_;
};

}  // namespace platform::gl
