/*
 * Draws text as quads that sample a distance-field atlas, and keeps the GL copy of that atlas in
 * step with the font. Init must succeed first; until then drawing and measuring return empty
 * results. Draw parses and lays out the text, has the font bake the glyphs, and queues quads for
 * shadow, outline and fill in that order. The pixels follow later, through a callback handed to
 * the batch.
 */
#include "platform/render/gl/text_renderer.h"

namespace platform::gl {

bool TextRenderer::Init(const std::string& assetsPath) {
    if (!font_.LoadDefault(assetsPath)) return false;
    // Nothing sent yet: each glyph's rows go up when it is baked, and no quad samples the others.
    atlas_ = Texture::FromRed(Font::kAtlasWidth, Font::kAtlasHeight, nullptr);
    return true;
}

void TextRenderer::UploadAtlas() {
    const Font::Rows rows = font_.TakeChangedRows();
    if (rows.empty()) return;
    // Whole rows are sent, one byte per pixel, so the source starts at first * kAtlasWidth. The
    // end row is exclusive: rows 40 to 56 send 16.
    atlas_.UpdateRedRows(rows.first, rows.end - rows.first,
                         font_.atlasPixels().data() + static_cast<size_t>(rows.first) * Font::kAtlasWidth);
}

Vec2 TextRenderer::Measure(std::string_view text, float size, bool richText, bool bold) {
    if (!ready()) return {};
    // Colour has no bearing on the size, so any would do here.
    return MeasureText(ParseRichText(text, richText, Color::White(), size, bold), font_);
}

TextLayout TextRenderer::Draw(Batch2D& batch, std::string_view text, const TextStyle& style, float x, float yTop,
                              float width, float height, const TextLayoutSettings& placement, bool yDown) {
    if (!ready() || text.empty()) return {};
    // Only alignment, wrapping and spacing are taken from `placement`; its width and height are
    // overwritten by the arguments.
    TextLayoutSettings settings = placement;
    settings.width = width;
    settings.height = height;
    const auto runs = ParseRichText(text, style.richText, style.color, style.size, style.bold);
    TextLayout layout = LayoutText(runs, font_, settings);

    // Bake every glyph first so that the atlas is complete when the batch draws it.
    for (const auto& g : layout.glyphs) font_.GetGlyph(g.codepoint, g.bold);
    // The batch gets a bare pointer to this renderer, which must therefore stay alive and at the
    // same address for as long as the callback can run.
    batch.SetBeforeFlush([](void* self) { static_cast<TextRenderer*>(self)->UploadAtlas(); }, this);

    const float ySign = yDown ? 1.0f : -1.0f;
    const float aw = static_cast<float>(Font::kAtlasWidth), ah = static_cast<float>(Font::kAtlasHeight);
    // Queues every visible glyph once as a layer. dx and dy shift it in box space, where y points
    // down whatever the pass uses.
    auto emit = [&](float dx, float dy, Color tint, bool useTint, float threshold, float softness) {
        for (const auto& g : layout.glyphs) {
            const Font::Glyph& glyph = font_.GetGlyph(g.codepoint, g.bold);
            if (glyph.empty) continue;
            // Glyph boxes are measured at the bake size; text at half that size gets s = 0.5.
            const float s = g.size / Font::kBakeSize;
            // Box-local, y down.
            const float gx0 = g.x + glyph.offsetX * s + dx, gy0 = g.baseline + glyph.offsetY * s + dy;
            const float gx1 = gx0 + static_cast<float>(glyph.width) * s, gy1 = gy0 + static_cast<float>(glyph.height) * s;
            const float slant = g.italic ? 0.2f : 0.0f;
            // Italics are sheared about the baseline: a corner 10 pixels above it moves 2 to the
            // right, one 5 below moves 1 to the left. ySign then turns the box's downward y into
            // the pass's direction.
            auto corner = [&](float lx, float ly) { return Vec2{x + lx + (g.baseline - ly) * slant, yTop + ySign * ly}; };
            const Vec2 corners[4] = {corner(gx0, gy0), corner(gx1, gy0), corner(gx1, gy1), corner(gx0, gy1)};
            const float u0 = static_cast<float>(glyph.atlasX) / aw, v0 = static_cast<float>(glyph.atlasY) / ah;
            const float u1 = static_cast<float>(glyph.atlasX + glyph.width) / aw;
            const float v1 = static_cast<float>(glyph.atlasY + glyph.height) / ah;
            const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            // A layer's tint is scaled by the glyph's own alpha, so shadow and outline fade along
            // with faded text.
            Color c = useTint ? Color{tint.r, tint.g, tint.b, tint.a * g.color.a} : g.color;
            batch.Quad(atlas_, corners, uvs, c, Batch2D::Mode::Text, threshold, softness);
        }
    };
    const float edge = Font::kSdfOnEdge / 255.0f;
    if (style.shadow) {
        // Size 50 shifts the shadow 3 pixels down and 1.5 right; at size 16 the 0.96 is raised to
        // 1.
        const float offset = std::max(1.0f, style.size * 0.06f);
        emit(offset * 0.5f, offset, *style.shadow, true, edge - 0.12f, 0.08f);
    }
    // A threshold below the edge value takes in more of the field around the glyph, and the fill
    // drawn next leaves just the rim showing.
    if (style.outline) emit(0, 0, *style.outline, true, edge - 0.16f, 0);
    emit(0, 0, {}, false, edge, 0);
    return layout;
}

}  // namespace platform::gl
