#pragma once
// TextRenderer: draws laid-out text with the font's distance-field atlas into a 2D batch, and
// measures text for the immediate-mode GUI's layout.
#include <optional>
#include <string_view>

#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/render/gl/batch2d.h"
#include "platform/render/gl/font.h"
#include "platform/render/gl/text_layout.h"
#include "platform/render/gl/texture.h"

namespace platform::gl {

struct TextStyle {
    float size = 16;  // pixels
    Color color = Color::White();
    bool bold = false;
    bool richText = false;
    std::optional<Color> shadow;   // a soft drop shadow under the glyphs
    std::optional<Color> outline;  // a thin outline around the glyphs
};

class TextRenderer {
public:
    // Loads the font; false when none was found (text is then not drawn).
    bool Init(const std::string& assetsPath);
    bool ready() const { return font_.loaded(); }

    // Lays `text` out in the box whose top-left corner is (x, yTop) and draws it. `yDown` tells
    // which way the pass's y axis points; width and height are positive. Returns the layout.
    TextLayout Draw(Batch2D& batch, std::string_view text, const TextStyle& style, float x, float yTop, float width,
                    float height, const TextLayoutSettings& placement, bool yDown);
    Vec2 Measure(std::string_view text, float size, bool richText = false, bool bold = false);

    Font& font() { return font_; }

private:
    void UploadAtlas();

    Font font_;
    Texture atlas_;
};

}  // namespace platform::gl
