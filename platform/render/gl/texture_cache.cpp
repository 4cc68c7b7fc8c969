#include "platform/render/gl/texture_cache.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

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

// White with an alpha of the coverage of a rounded square (radius `radius` in a `size` square)
// or of a disc with a soft rim.
Texture ShapeTexture(int size, float radius, float softness) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Signed distance to the rounded square's edge, negative inside.
            const float px_ = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - radius);
            const float py_ = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - radius);
            const float outside = std::hypot(std::max(px_, 0.0f), std::max(py_, 0.0f));
            const float inside = std::min(std::max(px_, py_), 0.0f);
            const float d = outside + inside - radius;
            const float alpha = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
            px[(static_cast<size_t>(y) * size + x) * 4 + 3] = Byte(alpha);
        }
    }
    return Texture::FromRgba(size, size, px.data(), true);
}

Texture ImageTexture(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path path = name;
    if (path.is_relative()) path = fs::path(Application::assetsPath()) / path;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("texture '" + name + "' cannot be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return SolidTexture(Color::White());
    }
    Texture t = Texture::FromRgba(w, h, pixels, true);
    stbi_image_free(pixels);
    return t;
}

}  // namespace

const Texture& TextureCache::Get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    Texture t;
    if (name == "builtin:white" || name.empty()) t = SolidTexture(Color::White());
    else if (name == "builtin:black") t = SolidTexture(Color::Black());
    else if (name == "shape:rounded") t = ShapeTexture(2 * kRoundedBorder, static_cast<float>(kRoundedBorder), 1.5f);
    else if (name == "shape:disc") t = ShapeTexture(64, 32, 20);
    else t = ImageTexture(name);
    return textures_.emplace(name, std::move(t)).first->second;
}

const Texture& TextureCache::Solid(const std::string& name, Color color) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    return textures_.emplace(name, SolidTexture(color)).first->second;
}

}  // namespace platform::gl
