#include "platform/gui/gui_style.h"

#include <algorithm>

#include "platform/gui/gui_text_metrics.h"

namespace platform {
namespace {

// Where a box of `size` sits inside `area` for an alignment.
Vec2 Place(const Rect& area, Vec2 size, TextAnchor anchor) {
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    return {area.x + (area.width - size.x) * 0.5f * static_cast<float>(column),
            area.y + (area.height - size.y) * 0.5f * static_cast<float>(row)};
}

// An image keeps its own size unless it must shrink (keeping its aspect) to fit.
Vec2 FittedImageSize(const GUITexture& image, Vec2 room) {
    Vec2 size{static_cast<float>(image.width), static_cast<float>(image.height)};
    if (size.x <= 0 || size.y <= 0) return {};
    const float scale = std::min({1.0f, std::max(room.x, 0.0f) / size.x, std::max(room.y, 0.0f) / size.y});
    return size * scale;
}

}  // namespace

const GUIStyle& GUIStyle::none() {
    static const GUIStyle style{.name = "none"};
    return style;
}

Vec2 GUIStyle::CalcSize(const GUIContent& content) const {
    Vec2 size;
    if (content.image) size = {static_cast<float>(content.image->width), static_cast<float>(content.image->height)};
    if (!content.text.empty()) {
        Vec2 text = GUITextMetrics::Size(content.text, EffectiveFontSize());
        size = {size.x + text.x, std::max(size.y, text.y)};
    }
    size += Vec2{static_cast<float>(padding.horizontal()), static_cast<float>(padding.vertical())};
    if (fixedWidth > 0) size.x = fixedWidth;
    if (fixedHeight > 0) size.y = fixedHeight;
    return size;
}

void GUIStyle::Draw(GUIDrawList& out, const Rect& rect, const GUIContent& content, const GUIStyleState& state) const {
    if (state.background) {
        GUIDrawCommand bg;
        bg.kind = GUIDrawCommand::Kind::Texture;
        bg.rect = overflow.Add(rect);
        bg.texture = *state.background;
        bg.border = border;
        out.push_back(std::move(bg));
    }

    const Rect area = padding.Remove(rect);
    Vec2 imageSize;
    Vec2 textSize;
    if (content.image) imageSize = FittedImageSize(*content.image, {area.width, area.height});
    if (!content.text.empty()) textSize = GUITextMetrics::Size(content.text, EffectiveFontSize());
    // Image and text form one block placed by the alignment: the image first, the text after it.
    const Vec2 block{imageSize.x + textSize.x, std::max(imageSize.y, textSize.y)};
    const Vec2 origin = Place(area, block, alignment);

    if (content.image && imageSize.x > 0) {
        GUIDrawCommand image;
        image.kind = GUIDrawCommand::Kind::Texture;
        const Vec2 at = Place({origin.x, area.y, imageSize.x, area.height}, imageSize, alignment);
        image.rect = {origin.x, at.y, imageSize.x, imageSize.y};
        image.texture = *content.image;
        out.push_back(std::move(image));
    }
    if (!content.text.empty()) {
        GUIDrawCommand text;
        text.kind = GUIDrawCommand::Kind::Text;
        // The text gets the whole area right of the image; the renderer places it by alignment.
        text.rect = {area.x + imageSize.x, area.y, area.width - imageSize.x, area.height};
        text.color = state.textColor;
        text.text = content.text;
        text.fontSize = EffectiveFontSize();
        text.alignment = alignment;
        text.wordWrap = wordWrap;
        text.richText = richText;
        text.clip = clipText;
        out.push_back(std::move(text));
    }
}

}  // namespace platform
