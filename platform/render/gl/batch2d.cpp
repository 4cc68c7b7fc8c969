/*
 * Turns 2D quads into indexed GL draws that share one vertex array and one shader. Begin stores
 * the projection and empties the state, Rect and NineSlice reduce their shapes to Quad, and Quad
 * appends four vertices to the pending list. That list belongs to one texture and one clip
 * rectangle, so a change of either sends it through Flush before anything new is added. End
 * flushes what remains; quads added after the last flush stay invisible until then. Image and text
 * settings travel in each vertex, so they never force a draw by themselves.
 */
#include "platform/render/gl/batch2d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/render/gl/font.h"
#include "platform/render/gl/glsl_minify.h"

namespace platform::gl {
namespace {

// 16384 quads of 4 vertices make 65536, so the highest index is 65535, the largest a uint16_t
// holds. Raising this needs 32-bit indices.
constexpr size_t kMaxQuads = 16384;

constexpr char kVertexSource[] = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_params;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_params;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_params = a_params;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";
const char* const kVertex = MinifiedGlsl<kVertexSource>.data();

// Mode 0: the image tinted. Mode 1: a distance-field glyph; `threshold` moves the outline (lower
// is fatter), `softness` widens the edge (shadows).
//
// The glyph's edge is anti-aliased over one screen pixel, measured through the atlas texels that
// the pixel spans (not through the derivative of the distance, which is wrong on a stem whose
// peak falls inside the pixel). Text drawn smaller than the atlas's glyphs takes four samples
// per pixel: one sample would land beside a stem thinner than a pixel and drop it ("p_t").
constexpr char kFragmentSource[] = R"(
uniform sampler2D u_texture;
uniform float u_sdfPerTexel;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_params;
out vec4 o_color;
float Coverage(vec2 uv, float halfWidth) {
    return smoothstep(v_params.y - halfWidth, v_params.y + halfWidth, texture(u_texture, uv).r);
}
void main() {
    if (v_params.x < 0.5) {
        o_color = texture(u_texture, v_uv) * v_color;
    } else {
        vec2 size = vec2(textureSize(u_texture, 0));
        vec2 dx = dFdx(v_uv), dy = dFdy(v_uv);
        float texelsPerPixel = max(0.5 * (length(dx * size) + length(dy * size)), 0.001);
        float halfWidth = 0.5 * u_sdfPerTexel * texelsPerPixel + v_params.z;
        float a;
        if (texelsPerPixel > 1.25) {
            a = 0.25 * (Coverage(v_uv + 0.125 * dx - 0.375 * dy, halfWidth) +
                        Coverage(v_uv - 0.375 * dx - 0.125 * dy, halfWidth) +
                        Coverage(v_uv + 0.375 * dx + 0.125 * dy, halfWidth) +
                        Coverage(v_uv - 0.125 * dx + 0.375 * dy, halfWidth));
        } else {
            a = Coverage(v_uv, halfWidth);
        }
        o_color = vec4(v_color.rgb, v_color.a * a);
    }
    if (o_color.a <= 0.0) discard;
}
)";
const char* const kFragment = MinifiedGlsl<kFragmentSource>.data();

// Clamps before the cast, since converting an out-of-range float to an integer is undefined;
// adding 0.5 rounds to nearest. 0.5 gives 127.5 + 0.5 = 128, and 1.7 gives 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Needs a current GL context. The index buffer is filled once for the largest batch and never
// changes; only vertices are uploaded per draw.
Batch2D::Batch2D() : shader_(ShaderProgram::Start("2d", kVertex, kFragment)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // 16-bit indices reach 65536 vertices: draws are split into chunks of that many. Written
    // through a pointer into a buffer made at its size: the web build's -Oz keeps each push_back
    // a call, 98,304 of them before the first frame.
    std::vector<uint16_t> indices(kMaxQuads * 6);
    uint16_t* index = indices.data();
    // Each quad becomes the triangles 0-1-2 and 0-2-3 of its own four vertices, which is why Quad
    // wants its corners in order around the shape. Quad 2 starts at vertex 8 and gets 8, 9, 10, 8,
    // 10, 11.
    for (size_t q = 0; q < kMaxQuads; ++q, index += 6) {
        const auto b = static_cast<uint16_t>(q * 4);
        index[0] = b;
        index[1] = static_cast<uint16_t>(b + 1);
        index[2] = static_cast<uint16_t>(b + 2);
        index[3] = b;
        index[4] = static_cast<uint16_t>(b + 2);
        index[5] = static_cast<uint16_t>(b + 3);
    }
    // The vertex array records this binding, so it must happen while vao_ is bound; Flush then
    // only binds vao_ to get the indices back.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalized: the shader sees bytes 0..255 as 0..1, at a quarter of the size of four floats.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, mode)));
    glBindVertexArray(0);
}

// The GL context must still be current here.
Batch2D::~Batch2D() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

// Drops quads left from an unfinished pass and lifts the clip. Texture 0 is no name glGenTextures
// returns, so the first Quad always takes up its own texture; the Flush it triggers finds nothing
// to draw.
void Batch2D::Begin(const float projection[16]) {
    std::memcpy(projection_, projection, sizeof(projection_));
    vertices_.clear();
    texture_ = 0;
    clip_.reset();
    drawCalls_ = 0;
}

void Batch2D::Quad(const Texture& texture, const Vec2 corners[4], const Vec2 uvs[4], Color color, Mode mode, float threshold,
                   float softness) {
    // Checked before adding, so a batch never exceeds 65536 vertices. Order is kept rather than
    // sorted by texture: quads with textures A, A, B, A make three draws.
    if (texture.id() != texture_ || vertices_.size() >= kMaxQuads * 4) {
        Flush();
        texture_ = texture.id();
    }
    for (int i = 0; i < 4; ++i)
        vertices_.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, Byte(color.r), Byte(color.g), Byte(color.b),
                             Byte(color.a), static_cast<float>(mode), threshold, softness});
}

// The corners may run in either direction on both axes, as Flush turns face culling off.
void Batch2D::Rect(const Texture& texture, float x0, float y0, float x1, float y1, Color color, float u0, float v0, float u1,
                   float v1) {
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    Quad(texture, corners, uvs, color);
}

void Batch2D::NineSlice(const Texture& texture, float x0, float yTop, float x1, float yBottom, float left, float right,
                        float top, float bottom, float scale, Color color) {
    // At least 1, because the border fractions below divide by these.
    const float tw = static_cast<float>(std::max(texture.width(), 1));
    const float th = static_cast<float>(std::max(texture.height(), 1));
    if (left + right <= 0 && top + bottom <= 0) {
        Rect(texture, x0, yTop, x1, yBottom, color);
        return;
    }
    // Absolute sizes, since yBottom lies below or above yTop depending on the pass's y axis.
    const float width = std::fabs(x1 - x0), height = std::fabs(yBottom - yTop);
    float l = left * scale, r = right * scale, t = top * scale, b = bottom * scale;
    // Borders larger than the rectangle shrink together, keeping their proportion.
    if (l + r > width && l + r > 0) {
        // Borders of 24 and 24 on a width of 30 give k = 0.625 and 15 each, leaving no middle
        // column. The texture coordinates below still span the full border, so corners are drawn
        // smaller, not cut off.
        const float k = width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > height && t + b > 0) {
        const float k = height / (t + b);
        t *= k;
        b *= k;
    }
    // The signs make the borders step inwards from each edge; with y pointing up, yTop is the
    // larger value and sy is -1.
    const float sx = x1 >= x0 ? 1.0f : -1.0f, sy = yBottom >= yTop ? 1.0f : -1.0f;
    const float xs[4] = {x0, x0 + sx * l, x1 - sx * r, x1};
    const float ys[4] = {yTop, yTop + sy * t, yBottom - sy * b, yBottom};
    const float us[4] = {0, left / tw, 1 - right / tw, 1};
    // Runs from the image's top to its bottom: borders of 16 on a texture 64 high give 1, 0.75,
    // 0.25, 0.
    const float vs[4] = {1, 1 - top / th, bottom / th, 0};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (xs[col] != xs[col + 1] && ys[row] != ys[row + 1])
                Rect(texture, xs[col], ys[row], xs[col + 1], ys[row + 1], color, us[col], vs[row], us[col + 1], vs[row + 1]);
}

// Quads already collected were submitted under the old clip, so they are drawn before it changes.
// Setting an equal clip again costs no draw call.
void Batch2D::SetClip(std::optional<std::array<int, 4>> xywh) {
    if (xywh == clip_) return;
    Flush();
    clip_ = xywh;
}

void Batch2D::Flush() {
    // Makes flushing harmless when nothing is pending and keeps drawCalls_ to real draws.
    if (vertices_.empty()) return;
    // Runs before the state below is set, so textures the callback binds for uploading are
    // replaced by this batch's own. It runs for image batches as well as text.
    if (beforeFlush_) beforeFlush_(beforeFlushContext_);
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("u_projection"), 1, GL_FALSE, projection_);
    glUniform1i(shader_.Uniform("u_texture"), 0);
    // How much the sampled distance, read as 0..1, changes over one atlas texel: 25.6 / 255, about
    // 0.1. The shader turns it into an edge one screen pixel wide.
    glUniform1f(shader_.Uniform("u_sdfPerTexel"), Font::kSdfPixelScale / 255.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Later quads cover earlier ones whatever the depth buffer holds. These depth, culling and
    // blend settings stay in force after the draw, so a following 3D pass must set its own; the
    // depth mask also governs depth clears.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so that drawing over an opaque target keeps it
    // opaque: alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (clip_) {
        glEnable(GL_SCISSOR_TEST);
        // glScissor rejects negative sizes and would keep the previous box; a size of 0 hides
        // everything instead.
        glScissor((*clip_)[0], (*clip_)[1], std::max((*clip_)[2], 0), std::max((*clip_)[3], 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A fresh store each time, so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Four vertices give six indices, so 8 vertices draw 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
    // The scissor test would also limit later clears and draws outside this batch.
    glDisable(GL_SCISSOR_TEST);
    ++drawCalls_;
    // Keeps the capacity, so later batches rarely allocate. texture_ stays too, and further quads
    // of the same texture simply start a new batch.
    vertices_.clear();
}

}  // namespace platform::gl
