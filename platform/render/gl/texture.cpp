/*
 * Creates GL textures and fills them from tightly packed bytes, either RGBA8 with an optional
 * mipmap chain or single-channel R8 whose rows can be sent later. Make leaves the new texture
 * bound, and the uploads after it rely on that binding. A GL context must be current, and the
 * binding and unpack alignment stay changed afterwards.
 */
#include "platform/render/gl/texture.h"

#include <algorithm>
#include <vector>

namespace platform::gl {
namespace {

GLuint Make(bool mipmaps, bool repeat = false) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // A mipmap filter on a texture with only level 0 would leave it incomplete, and it would
    // sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

}  // namespace

// With mipmaps the pixels are also read here on the CPU, so they must not be null then.
Texture Texture::FromRgba(int width, int height, const uint8_t* pixels, bool mipmaps, bool repeat) {
    Texture t;
    t.id_ = Make(mipmaps, repeat);
    t.width_ = width;
    t.height_ = height;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (!mipmaps) return t;
    // The smaller levels are averaged here rather than by glGenerateMipmap, which software GL
    // first compiles a shader for (a tenth of a second at start-up).
    std::vector<uint8_t> level(pixels, pixels + static_cast<size_t>(width) * height * 4);
    int w = width, h = height;
    // The chain has to reach 1 x 1 to be complete: 5 x 2 gives 2 x 1, then 1 x 1.
    for (int n = 1; w > 1 || h > 1; ++n) {
        const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
        std::vector<uint8_t> next(static_cast<size_t>(nw) * nh * 4);
        // Through plain pointers: the web build's -Oz keeps vector indexing as a call.
        const uint8_t* from = level.data();
        uint8_t* to = next.data();
        for (int y = 0; y < nh; ++y) {
            for (int x = 0; x < nw; ++x) {
                // The clamp matters once a side is down to 1: both samples then fall on the same
                // texel, which counts twice.
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
                for (int c = 0; c < 4; ++c) {
                    const int sum =
                        from[(static_cast<size_t>(y0) * w + x0) * 4 + c] + from[(static_cast<size_t>(y0) * w + x1) * 4 + c] +
                        from[(static_cast<size_t>(y1) * w + x0) * 4 + c] + from[(static_cast<size_t>(y1) * w + x1) * 4 + c];
                    // Adding 2 rounds to the nearest value, where plain division would darken each
                    // level a little: a sum of 7 gives 2, not 1.
                    to[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level = std::move(next);
        w = nw;
        h = nh;
    }
    return t;
}

Texture Texture::FromRed(int width, int height, const uint8_t* pixels) {
    Texture t;
    t.id_ = Make(false);
    t.width_ = width;
    t.height_ = height;
    // With GL's default alignment of 4, a row 5 bytes wide would be read as 8 and the image would
    // shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    return t;
}

// The pixels start at the first row sent, not at the top of the texture, and each row is width_
// bytes. The rows must lie within the height given to FromRed, or GL rejects the update.
void Texture::UpdateRedRows(int firstRow, int rows, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width_, rows, GL_RED, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace platform::gl
