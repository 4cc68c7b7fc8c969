/*
 * Draws the UI by handing each graphic's screen rectangle to the shared 2D batch, as a sprite, a
 * built-in shape or laid-out text. Draw opens the batch with a projection whose y axis points up,
 * walks the graphics so that later ones cover earlier ones, and closes it to send the last quads.
 * Calls must not fall inside another pass's Begin and End on that batch.
 */
#include "platform/render/gl/canvas_pass.h"

#include <algorithm>

#include "platform/object/scene_object.h"
#include "platform/render/gl/projection.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform::gl {
namespace {

constexpr float kRoundedCorner = 24;  // canvas units

void DrawImage(Batch2D& batch, TextureCache& textures, const Image& image, const Rect& r, float scale) {
    const Color c = image.color;
    if (c.a <= 0) return;
    if (image.sprite.empty()) {
        batch.Rect(textures.White(), r.x, r.y, r.xMax(), r.yMax(), c);
        return;
    }
    if (image.sprite == "shape:rounded" || image.sprite == "shape:pill") {
        const float half = std::min(r.width, r.height) * 0.5f;
        // At scale 2 on a 100 x 60 rectangle, the rounded radius is min(48, 30) = 30.
        const float radius = image.sprite == "shape:pill" ? half : std::min(kRoundedCorner * scale, half);
        const float e = TextureCache::kRoundedBorder;
        // Both shapes share one texture; radius / e scales its border of e pixels to the wanted
        // radius. yMax comes first because the image's top goes there.
        batch.NineSlice(textures.Get("shape:rounded"), r.x, r.yMax(), r.xMax(), r.y, e, e, e, e, radius / e, c);
        return;
    }
    const Texture& t = textures.Get(image.sprite);
    Rect area = r;
    if (image.preserveAspect && t.width() > 0 && t.height() > 0) {
        const float aspect = static_cast<float>(t.width()) / static_cast<float>(t.height());
        // Fits the sprite inside and centres it: a square sprite in 200 x 100 becomes 100 wide,
        // moved right by 50.
        if (area.width / std::max(area.height, 1e-6f) > aspect) {
            const float w = area.height * aspect;
            area = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = area.width / aspect;
            area = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    batch.Rect(t, area.x, area.y, area.xMax(), area.yMax(), c);  // v = 0 at the bottom edge
}

void DrawText(Batch2D& batch, TextRenderer& text, const Text& label, const Rect& r, float scale) {
    if (label.text.empty() || label.color.a <= 0) return;
    TextStyle style;
    style.size = static_cast<float>(label.fontSize) * scale;
    style.color = label.color;
    style.richText = label.richText;
    TextLayoutSettings placement;
    // Alignment values count row by row through a 3 x 3 grid: 5 means column 2, row 1.
    placement.horizontal = static_cast<int>(label.alignment) % 3;
    placement.vertical = static_cast<int>(label.alignment) / 3;
    placement.wordWrap = true;
    text.Draw(batch, label.text, style, r.x, r.yMax(), r.width, r.height, placement, false);
}

}  // namespace

void CanvasPass::Draw(int width, int height) {
    float projection[16];
    Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), projection);
    batch_.Begin(projection);
    for (Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
        const Canvas* canvas = graphic->canvas();
        // Applies to font sizes and corner radii only; the rectangle is already in screen pixels.
        const float scale = (canvas ? canvas->scaleFactor() : 1.0f) * UiScaleOf(graphic->sceneObject());
        const Rect r = graphic->screenRect();
        if (r.width <= 0 || r.height <= 0) continue;
        if (auto* image = ObjectCast<Image>(graphic)) DrawImage(batch_, textures_, *image, r, scale);
        else if (auto* label = ObjectCast<Text>(graphic)) DrawText(batch_, text_, *label, r, scale);
    }
    batch_.End();
}

}  // namespace platform::gl
