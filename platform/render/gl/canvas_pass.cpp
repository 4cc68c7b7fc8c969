#include "platform/render/gl/canvas_pass.h"

namespace platform::gl {

void CanvasPass::Draw(int width, int height) {
    (void)width;
    (void)height;
}

}  // namespace platform::gl
