#include "platform/render/gl/texture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/gl/image_file.h"
#include "platform/runtime/application.h"
#include "platform/runtime/log.h"

namespace platform::gl {
namespace {

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Texture SolidTexture(Color c) {
    std::vector<uint8_t> px(4 * 4 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = Byte(c.r);
        px[i + 1] = Byte(c.g);
        px[i + 2] = Byte(c.b);
        px[i + 3] = Byte(c.a);
    }
    return Texture::FromRgba(4, 4, px.data());
}

// A painter, (u, v) -> Color, called through a plain function pointer: one copy of the pixel
// loop for all painters, and none of std::function's per-type code (3 KB of wasm for the seven).
class PaintRef {
public:
    template <typename Paint>
    PaintRef(const Paint& paint)  // NOLINT: implicit, a view of any painter
        : paint_(&paint), call_([](const void* p, float u, float v) { return (*static_cast<const Paint*>(p))(u, v); }) {}
    Color operator()(float u, float v) const { return call_(paint_, u, v); }

private:
    const void* paint_;
    Color (*call_)(const void*, float, float);
};

// A texture painted per pixel: `paint` gets the pixel centre in 0..1 (v up) and returns RGBA.
Texture Painted(int size, bool repeat, PaintRef paint) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    uint8_t* p = px.data();  // written in order (the web build's -Oz keeps vector indexing as a call)
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x, p += 4) {
            const Color c = paint((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                  (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    }
    return Texture::FromRgba(size, size, px.data(), true, repeat);
}

// Signed distance from a point to a rounded rectangle centred at 0 with half size h.
float RoundedRectDistance(float x, float y, float hx, float hy, float radius) {
    const float qx = std::fabs(x) - (hx - radius), qy = std::fabs(y) - (hy - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// A repeatable hash of an integer cell, 0..1.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Smooth value noise on a grid of cells, 0..1.
float Noise(float x, float y) {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

Texture Planks() {
    constexpr int kPlanks = 4;  // across the texture (u); the boards run along v
    return Painted(256, true, [](float u, float v) {
        const float across = u * kPlanks;
        const int plank = static_cast<int>(across);
        const float inPlank = across - static_cast<float>(plank);
        const float offset = Hash(plank, 7);
        const float along = v + offset;
        const int board = static_cast<int>(std::floor(along));
        const float inBoard = along - std::floor(along);
        float tone = 0.9f + 0.1f * Hash(plank, board);
        // Fine grain: streaks along the board that drift slowly across it.
        const float streak = Noise(inPlank * 14.0f + Noise(inBoard * 3.0f, static_cast<float>(plank)) * 3.0f,
                                   inBoard * 1.5f + static_cast<float>(board) * 5.0f);
        tone *= 0.94f + 0.06f * streak;
        // Dark seams between planks and at the joints.
        const float seam = std::min(Smooth(0.0f, 0.015f, inPlank), Smooth(0.0f, 0.015f, 1 - inPlank));
        const float joint = std::min(Smooth(0.0f, 0.004f, inBoard), Smooth(0.0f, 0.004f, 1 - inBoard));
        tone *= 0.72f + 0.28f * std::min(seam, joint);
        return Color{tone, tone, tone, 1};
    });
}

// Square floor tiles, tiling: four across and four down, each a little lighter or darker than
// the next, with soft grout lines between them.
Texture Tiles() {
    constexpr int kTiles = 4;
    return Painted(256, true, [](float u, float v) {
        const float x = u * kTiles, y = v * kTiles;
        const int tx = static_cast<int>(x), ty = static_cast<int>(y);
        const float inX = x - static_cast<float>(tx), inY = y - static_cast<float>(ty);
        float tone = 0.93f + 0.07f * Hash(tx + 11, ty + 5);
        tone *= 0.97f + 0.03f * Noise(u * 24.0f, v * 24.0f);  // a faint glaze cloud
        const float grout = std::min(std::min(Smooth(0.0f, 0.03f, inX), Smooth(0.0f, 0.03f, 1 - inX)),
                                     std::min(Smooth(0.0f, 0.03f, inY), Smooth(0.0f, 0.03f, 1 - inY)));
        tone *= 0.8f + 0.2f * grout;
        return Color{tone, tone, tone, 1};
    });
}

// A rug over a whole face: a border of stripes and a field of soft diamonds.
Texture Rug() {
    return Painted(256, false, [](float u, float v) {
        const float edge = std::min(std::min(u, 1 - u), std::min(v, 1 - v));
        float tone;
        if (edge < 0.035f) tone = 0.82f;       // the outer band
        else if (edge < 0.05f) tone = 1.0f;    // a light line
        else if (edge < 0.085f) tone = 0.86f;  // the inner band
        else if (edge < 0.095f) tone = 1.0f;
        else {
            const float dx = std::fabs(std::fmod(u * 6.0f, 1.0f) - 0.5f), dy = std::fabs(std::fmod(v * 6.0f, 1.0f) - 0.5f);
            const float diamond = dx + dy;
            tone = 0.95f - 0.06f * Smooth(0.36f, 0.4f, diamond) * (1.0f - Smooth(0.44f, 0.48f, diamond));
        }
        const float weave = 0.97f + 0.03f * std::sin(u * 256.0f * 3.1416f) * std::sin(v * 256.0f * 3.1416f);
        return Color{tone * weave, tone * weave, tone * weave, 1};
    });
}

Texture Glow() {
    return Painted(128, false, [](float u, float v) {
        const float d = RoundedRectDistance(u - 0.5f, v - 0.5f, 0.5f, 0.5f, 0.12f);  // <= 0 inside
        const float inside = -d;                                                     // 0 at the edge
        const float rim = Smooth(0.0f, 0.012f, inside) * (1.0f - Smooth(0.05f, 0.13f, inside));
        const float alpha = std::max(rim, 0.4f * Smooth(0.0f, 0.02f, inside));
        return Color{1, 1, 1, alpha};
    });
}

// A soft round spot, opaque at its centre and fading to nothing at the edge of its square: a
// shadow laid on a surface (stretched to an oval by its quad).
Texture SoftSpot() {
    return Painted(64, false, [](float u, float v) {
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2;  // 1 at the edge
        return Color{1, 1, 1, 1.0f - Smooth(0.3f, 1.0f, r)};
    });
}

Texture Arrow() {
    return Painted(128, false, [](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        // Head: a triangle from y = 0.05 to the tip at y = 0.45; shaft below it.
        const float head = std::max(-(y - 0.05f), std::fabs(x) * 1.1f + (y - 0.05f) * 1.1f - 0.38f);
        const float shaft = std::max(std::fabs(x) - 0.11f, std::fabs(y + 0.18f) - 0.24f);
        const float d = std::min(head, shaft);
        return Color{1, 1, 1, 1.0f - Smooth(-0.01f, 0.01f, d)};
    });
}

// Distance from a point to the segment from a to b.
float SegmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

// A white loudspeaker facing right, with two sound waves before it, or a cross when muted.
Texture Speaker(bool muted) {
    return Painted(128, false, [muted](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float box = std::max(std::max(-0.30f - x, x + 0.13f), std::fabs(y) - 0.11f);
        const float flare = 0.11f + (x + 0.13f) / 0.20f * 0.17f;  // the cone widens to the right
        const float cone = std::max(std::max(-0.14f - x, x - 0.07f), std::fabs(y) - flare);
        float d = std::min(box, cone);
        constexpr float kStroke = 0.024f;  // half the width of a line
        constexpr float kEdge = 0.006f;    // half the width of the soft edge
        if (muted) {
            d = std::min(d, SegmentDistance(x, y, 0.14f, -0.10f, 0.32f, 0.10f) - kStroke);
            d = std::min(d, SegmentDistance(x, y, 0.14f, 0.10f, 0.32f, -0.10f) - kStroke);
        } else {
            const float r = std::hypot(x - 0.04f, y);
            float ahead = 0;  // the angle, asked only near a wave: within about 50 degrees
            bool angled = false;
            for (const float radius : {0.16f, 0.28f}) {
                const float ring = std::fabs(r - radius) - kStroke;
                // A wave at least kEdge away leaves the pixel as it is: the wave's distance is at
                // least `ring`, so it either stays above d or keeps both above the edge (alpha 0).
                if (ring >= kEdge) continue;
                if (!std::exchange(angled, true)) ahead = std::atan2(std::fabs(y), x - 0.04f) - 0.85f;
                d = std::min(d, std::max(ring, ahead * r));
            }
        }
        return Color{1, 1, 1, 1.0f - Smooth(-kEdge, kEdge, d)};
    });
}

// A white five-pointed star, point up, its points and hollows rounded (a toy's star).
Texture Star() {
    return Painted(128, false, [](float u, float v) {
        // The distance to a star of outer radius r and inner ratio rf (folded into one point's wedge).
        constexpr float k1x = 0.809016994f, k1y = -0.587785252f, r = 0.40f, rf = 0.5f, round = 0.035f;
        float x = std::fabs(u - 0.5f), y = v - 0.52f;
        float dot = std::max(k1x * x + k1y * y, 0.0f);
        x -= 2 * dot * k1x;
        y -= 2 * dot * k1y;
        dot = std::max(-k1x * x + k1y * y, 0.0f);
        x -= 2 * dot * -k1x;
        y -= 2 * dot * k1y;
        x = std::fabs(x);
        y -= r;
        const float bax = rf * -k1y, bay = rf * k1x - 1;
        const float h = std::clamp((x * bax + y * bay) / (bax * bax + bay * bay), 0.0f, r);
        const float side = y * bax - x * bay;
        const float d = std::hypot(x - bax * h, y - bay * h) * (side < 0 ? -1.0f : 1.0f) - round;
        return Color{1, 1, 1, 1.0f - Smooth(-0.006f, 0.006f, d)};
    });
}

// Two white eighth notes joined by a beam (music), or crossed out by a slash when muted.
Texture Notes(bool muted) {
    return Painted(128, false, [muted](float u, float v) {
        const float x = u - 0.5f, y = v - 0.5f;
        constexpr float kStroke = 0.024f;  // half the width of a stem
        constexpr float kEdge = 0.006f;    // half the width of the soft edge
        float d = 1;
        struct Head {
            float x, y, stemTop;
        };
        for (const Head head : {Head{-0.15f, -0.22f, 0.24f}, Head{0.17f, -0.16f, 0.30f}}) {
            // A note head: an ellipse tilted up to the right.
            const float dx = x - head.x, dy = y - head.y;
            const float ax = dx * 0.94f + dy * 0.34f, ay = -dx * 0.34f + dy * 0.94f;
            d = std::min(d, (std::hypot(ax / 0.105f, ay / 0.075f) - 1.0f) * 0.075f);
            const float stemX = head.x + 0.085f;
            d = std::min(d, SegmentDistance(x, y, stemX, head.y + 0.03f, stemX, head.stemTop) - kStroke);
        }
        // The beam across the stems' tops, as thick as two stems.
        d = std::min(d, SegmentDistance(x, y, -0.065f, 0.22f, 0.255f, 0.28f) - 2 * kStroke);
        if (muted) {
            // A slash from the bottom left to the top right, with a clear gap either side of it.
            const float slash = SegmentDistance(x, y, -0.36f, -0.36f, 0.36f, 0.36f);
            d = std::max(d, 3 * kStroke - slash);
            d = std::min(d, slash - kStroke);
        }
        return Color{1, 1, 1, 1.0f - Smooth(-kEdge, kEdge, d)};
    });
}

Texture ShapeTexture(int size, float radius, float softness) {
    const float half = static_cast<float>(size) * 0.5f;
    return Painted(size, false, [&](float u, float v) {
        const float d = RoundedRectDistance((u - 0.5f) * static_cast<float>(size), (v - 0.5f) * static_cast<float>(size),
                                            half, half, radius);
        return Color{1, 1, 1, std::clamp(0.5f - d / softness, 0.0f, 1.0f)};
    });
}

Texture ImageTexture(const std::string& name) {
    const std::string path = name.starts_with('/') ? name : Application::assetsPath() + "/" + name;
    std::string error;
    const auto image = ReadImageFile(path, error);
    if (!image) {
        Log::Error("texture '" + name + "' cannot be read: " + error);
        return SolidTexture(Color::White());
    }
    return Texture::FromRgba(image->width, image->height, image->rgba.data(), true);
}

}  // namespace

const Texture& TextureCache::Get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (patternsWait_ && name.starts_with("pattern:")) {
        if (std::find(waiting_.begin(), waiting_.end(), name) == waiting_.end()) waiting_.push_back(name);
        return White();
    }
    Texture t;
    if (name == "builtin:white" || name.empty()) t = SolidTexture(Color::White());
    else if (name == "builtin:black") t = SolidTexture(Color::Black());
    else if (name == "shape:rounded") t = ShapeTexture(2 * kRoundedBorder, static_cast<float>(kRoundedBorder), 1.5f);
    else if (name == "shape:disc") t = ShapeTexture(64, 32, 20);
    else if (name == "shape:glow") t = Glow();
    else if (name == "shape:arrow") t = Arrow();
    else if (name == "shape:soft-spot") t = SoftSpot();
    else if (name == "shape:speaker") t = Speaker(false);
    else if (name == "shape:star") t = Star();
    else if (name == "shape:speaker-muted") t = Speaker(true);
    else if (name == "shape:notes") t = Notes(false);
    else if (name == "shape:notes-muted") t = Notes(true);
    else if (name == "pattern:planks") t = Planks();
    else if (name == "pattern:rug") t = Rug();
    else if (name == "pattern:tiles") t = Tiles();
    else t = ImageTexture(name);
    return textures_.emplace(name, std::move(t)).first->second;
}

bool TextureCache::BakeWaitingPattern() {
    if (waiting_.empty()) return false;
    const std::string name = waiting_.front();
    waiting_.erase(waiting_.begin());
    const bool wait = std::exchange(patternsWait_, false);
    Get(name);
    patternsWait_ = wait;
    return true;
}

const Texture& TextureCache::Solid(const std::string& name, Color color) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    return textures_.emplace(name, SolidTexture(color)).first->second;
}

}  // namespace platform::gl
