#pragma once
// Batch2D: textured and text quads of a 2D pass (the canvas, the immediate-mode GUI), collected
// in one vertex buffer and drawn in as few calls as the texture changes allow, in submission
// order. Coordinates are the pass's own (pixels); the pass gives the projection.
#include <array>
#include <optional>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gl_shader.h"
#include "platform/render/gl/texture.h"

namespace platform::gl {

class Batch2D {
public:
    // How a quad's texture is read.
    enum class Mode { Image = 0, Text = 1 };

    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
        float mode, threshold, softness;
    };

    // Starts its shader; CheckShader before the first draw.
    Batch2D();
    ~Batch2D();
    // ShaderProgram::Check of its shader.
    bool CheckShader() { return shader_.Check(); }
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // `projection` maps the pass's coordinates to clip space (column-major 4 x 4).
    void Begin(const float projection[16]);
    void End() { Flush(); }

    // A quad by its four corners (in order around it) and their texture coordinates.
    void Quad(const Texture& texture, const Vec2 corners[4], const Vec2 uvs[4], Color color, Mode mode = Mode::Image,
              float threshold = 0.5f, float softness = 0);
    // An axis-aligned rectangle from (x0, y0) to (x1, y1), uv (u0, v0) at (x0, y0).
    void Rect(const Texture& texture, float x0, float y0, float x1, float y1, Color color, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1);
    // The texture stretched over the rectangle with its edges kept: `left`, `right`, `top`,
    // `bottom` are the texture's border pixels; `scale` sizes them on screen. `yTop` is the
    // edge where the image's top (v = 1) goes, whichever way the pass's y axis points.
    void NineSlice(const Texture& texture, float x0, float yTop, float x1, float yBottom, float left, float right, float top,
                   float bottom, float scale, Color color);

    // Clips everything after it to a rectangle in framebuffer pixels (origin bottom left);
    // nothing clears the clip.
    void SetClip(std::optional<std::array<int, 4>> xywh);
    // `fn(context)` is called before a text quad's texture is drawn (the font atlas may need
    // uploading). A plain function: std::function's machinery costs the web build more code.
    void SetBeforeFlush(void (*fn)(void* context), void* context) {
        beforeFlush_ = fn;
        beforeFlushContext_ = context;
    }

    int drawCalls() const { return drawCalls_; }

private:
    void Flush();

    ShaderProgram shader_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<Vertex> vertices_;
    GLuint texture_ = 0;
    std::optional<std::array<int, 4>> clip_;
    void (*beforeFlush_)(void*) = nullptr;
    void* beforeFlushContext_ = nullptr;
    float projection_[16] = {};
    int drawCalls_ = 0;
};

}  // namespace platform::gl
