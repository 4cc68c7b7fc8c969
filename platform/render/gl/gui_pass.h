#pragma once
// GuiPass: draws the immediate-mode GUI's draw commands (GUI pixels, origin top left, y down)
// over everything else.
#include "platform/gui/gui_draw_command.h"
#include "platform/render/gl/batch2d.h"
#include "platform/render/gl/text_renderer.h"
#include "platform/render/gl/texture_cache.h"

namespace platform::gl {

class GuiPass {
public:
    GuiPass(Batch2D& batch, TextRenderer& text, TextureCache& textures) : batch_(batch), text_(text), textures_(textures) {}
    void Draw(const GUIDrawList& commands, int width, int height);

private:
    Batch2D& batch_;
    TextRenderer& text_;
    TextureCache& textures_;
};

}  // namespace platform::gl
