#pragma once
// Texture: a GL texture owned by the renderer, with its size in pixels.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/gl/gl.h"

namespace platform::gl {

class Texture {
public:
    Texture() = default;
    // RGBA8 pixels, the first row at v = 0 (for images: the bottom row, as GL has it). Linear
    // filtering, mipmaps when asked; edges clamped, or repeated for tiling patterns.
    static Texture FromRgba(int width, int height, const uint8_t* pixels, bool mipmaps = false, bool repeat = false);
    // One channel (R8), for the font atlas; its first row at v = 0. Null pixels: nothing sent yet
    // (the rows are undefined until UpdateRedRows sends them).
    static Texture FromRed(int width, int height, const uint8_t* pixels);
    ~Texture() { Release(); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    Texture(Texture&& o) noexcept : id_(std::exchange(o.id_, 0)), width_(o.width_), height_(o.height_) {}
    Texture& operator=(Texture&& o) noexcept {
        if (this != &o) {
            Release();
            id_ = std::exchange(o.id_, 0);
            width_ = o.width_;
            height_ = o.height_;
        }
        return *this;
    }

    void UpdateRedRows(int firstRow, int rows, const uint8_t* pixels);  // whole rows of a red texture
    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    explicit operator bool() const { return id_ != 0; }

private:
    void Release() {
        if (id_) glDeleteTextures(1, &id_);
        id_ = 0;
    }
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace platform::gl
