/*
 * Turns a list of GUI commands into quads and text inside a single Begin and End of the shared 2D
 * batch. Commands are submitted in list order and branch on their kind: flat rectangles, textures
 * drawn as nine slices, or text laid out into the same batch. The batch, text renderer and texture
 * cache are held by reference, so they must outlive the pass.
 */
#include "platform/render/gl/gui_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/projection.h"

namespace platform::gl {
namespace {

// Multiplies channel by channel, alpha included: white leaves the other colour unchanged, and two
// half alphas give a quarter.
Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void GuiPass::Draw(const GUIDrawList& commands, int width, int height) {
    if (commands.empty()) return;
    float projection[16];
    // Bottom is the height and top is 0, which flips y: at a height of 600, y = 0 maps to clip y 1
    // and y = 600 to -1.
    Ortho(0, static_cast<float>(width), static_cast<float>(height), 0, projection);
    batch_.Begin(projection);
    for (const auto& cmd : commands) {
        const Rect& r = cmd.rect;
        switch (cmd.kind) {
            case GUIDrawCommand::Kind::Rect: batch_.Rect(textures_.White(), r.x, r.y, r.xMax(), r.yMax(), cmd.color); break;
            case GUIDrawCommand::Kind::Texture: {
                const auto& b = cmd.border;
                if (cmd.texture.solidColor) {
                    // A solid background with a border reads as a panel: its corners are rounded.
                    const Color c = Tint(*cmd.texture.solidColor, cmd.color);
                    // The widest side sets one size for all corners: borders of 4, 4, 8 and 8 give
                    // 8, and k is chosen so that k * e equals it.
                    const int corner = std::max({b.left, b.right, b.top, b.bottom});
                    if (corner > 0) {
                        const float k = static_cast<float>(corner) / TextureCache::kRoundedBorder;
                        const float e = TextureCache::kRoundedBorder;
                        batch_.NineSlice(textures_.Get("shape:rounded"), r.x, r.y, r.xMax(), r.yMax(), e, e, e, e, k, c);
                    } else {
                        batch_.Rect(textures_.White(), r.x, r.y, r.xMax(), r.yMax(), c);
                    }
                } else {
                    const Texture& t = textures_.Get(cmd.texture.name);
                    batch_.NineSlice(t, r.x, r.y, r.xMax(), r.yMax(), static_cast<float>(b.left),
                                     static_cast<float>(b.right), static_cast<float>(b.top), static_cast<float>(b.bottom), 1,
                                     cmd.color);
                }
                break;
            }
            case GUIDrawCommand::Kind::Text: {
                // The clip's y is measured from the bottom: a height of 600 and a yMax of 150 give
                // 450.
                if (cmd.clip)
                    batch_.SetClip(std::array<int, 4>{static_cast<int>(std::floor(r.x)),
                                                      static_cast<int>(std::floor(static_cast<float>(height) - r.yMax())),
                                                      static_cast<int>(std::ceil(r.width)),
                                                      static_cast<int>(std::ceil(r.height))});
                TextStyle style;
                style.size = static_cast<float>(cmd.fontSize > 0 ? cmd.fontSize : 16);
                style.color = cmd.color;
                style.richText = cmd.richText;
                TextLayoutSettings placement;
                // Alignment counts a three by three grid row by row: 5 gives horizontal 2 and
                // vertical 1.
                placement.horizontal = static_cast<int>(cmd.alignment) % 3;
                placement.vertical = static_cast<int>(cmd.alignment) / 3;
                placement.wordWrap = cmd.wordWrap;
                text_.Draw(batch_, cmd.text, style, r.x, r.y, r.width, r.height, placement, true);
                // Without this reset the commands that follow would be clipped too.
                if (cmd.clip) batch_.SetClip(std::nullopt);
                break;
            }
        }
    }
    batch_.End();
}

}  // namespace platform::gl
