#pragma once
// GLSL ES 3.00 sources of the 3D pass (the "#version" line is added by ShaderProgram), minified
// at compile time (glsl_minify.h).

#include "platform/render/gl/glsl_minify.h"

namespace platform::gl::shaders {

// Lit and unlit meshes share the vertex stage.
inline constexpr char kMeshVertexSource[] = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform mat4 u_lightViewProjection;
uniform vec2 u_tiling;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_light;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_tiling;
    v_light = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";
inline constexpr const char* kMeshVertex = MinifiedGlsl<kMeshVertexSource>.data();

// A soft key light: wrapped diffuse (light reaches a little past the terminator), a sky/ground
// ambient, a faint highlight and a filtered shadow map. Both faces of a surface are lit, the back
// with the normal turned around, since cloth folds show their backs.
//
// Compiled again for each kind of cloth material in use (material.h), with FABRIC (1 jersey,
// 2 rib, 3 denim, 4 terry, 5 cotton), PRINT (1 stripes, 2 dots, 3 checks) and STITCHES defined
// as it needs: the fabric's relief as a height field over the uv, turned into a bumped normal
// with screen-space derivatives (no tangents needed) and a little shade in its hollows, then the
// print and the stitches. One variant per kind keeps the work of the others out of every pixel
// (software GL runs both sides of a branch). Every pattern fades to its average where a repeat
// shrinks towards a pixel, so it never shimmers.
inline constexpr char kLitFragmentSource[] = R"(
precision highp sampler2DShadow;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
uniform float u_shadowStrength;
uniform vec3 u_lightDirection;  // the way the light travels
uniform vec3 u_lightColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec3 u_cameraPosition;
uniform float u_smoothness;
in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_light;
out vec4 o_color;

#ifdef FABRIC
uniform vec2 u_detail;        // repeats per uv unit, strength 0..1
#endif
#ifdef PRINT
uniform vec4 u_printColor;
uniform vec3 u_printFrame;    // 1 / repeat in uv units, cos and sin of the turn
#endif
#ifdef STITCHES
uniform int u_stitchCount;
uniform vec4 u_stitches[8];   // from.xy, to.xy in uv
uniform vec4 u_stitchColor;
#endif

#ifdef FABRIC
// The relief at p (in repeats), 0 (hollow) .. 1 (top); soft profiles, so that a few pixels per
// repeat still draw it cleanly.
float Relief(vec2 p) {
#if FABRIC == 1  // jersey: round columns along v, V-shaped loops down each
    float f = fract(p.x) - 0.5;
    return (0.5 + 0.5 * cos(f * 6.2832)) * (0.7 + 0.3 * cos((p.y + abs(f)) * 6.2832));
#elif FABRIC == 2  // rib: soft raised stripes
    return 0.5 + 0.5 * cos(p.x * 6.2832);
#elif FABRIC == 3  // denim: diagonal twill lines, a faint cross grain
    return (0.5 + 0.5 * cos((p.x + p.y) * 6.2832)) * (0.85 + 0.15 * cos(p.y * 12.566));
#elif FABRIC == 4  // terry: little loops, rows staggered by half a loop
    vec2 q = vec2(p.x + 0.5 * mod(floor(p.y), 2.0), p.y);
    float d = (length(fract(q) - 0.5) - 0.25) / 0.2;
    return 0.3 + 0.7 * exp(-d * d);
#else  // cotton: a faint plain weave
    return 0.5 + 0.5 * cos(p.x * 6.2832) * cos(p.y * 6.2832);
#endif
}
#endif

#ifdef PRINT
// Distance from x to the nearest whole number, 0 .. 0.5.
float Cell(float x) { return abs(fract(x + 0.5) - 0.5); }

// 1 inside a band of `width` (in repeats) round each whole number, softened over a pixel.
float Band(float x, float width) {
    float aa = fwidth(x);
    float m = 1.0 - smoothstep(width * 0.5 - aa, width * 0.5 + aa, Cell(x));
    return mix(m, width, clamp(aa * 2.0 - 0.5, 0.0, 1.0));  // far away: the band's share
}

float PrintMask(vec2 uv) {
    vec2 q = vec2(u_printFrame.y * uv.x - u_printFrame.z * uv.y, u_printFrame.z * uv.x + u_printFrame.y * uv.y) * u_printFrame.x;
#if PRINT == 1
    return Band(q.y, 0.45);
#elif PRINT == 3
    return 0.5 * (Band(q.x, 0.5) + Band(q.y, 0.5));
#else  // dots: staggered rows
    vec2 d = vec2(q.x + 0.5 * mod(floor(q.y + 0.5), 2.0), q.y);
    float r = length(vec2(Cell(d.x), Cell(d.y)));
    float aa = length(fwidth(q));
    float m = 1.0 - smoothstep(0.2 - aa, 0.2 + aa, r);
    return mix(m, 0.126, clamp(aa * 2.0 - 0.5, 0.0, 1.0));  // far away: the dots' share of a cell
#endif
}
#endif

#ifdef STITCHES
// Dashed seams: 1 on a dash, softened over a pixel.
float Stitches(vec2 uv) {
    float aa = length(fwidth(uv));
    float m = 0.0;
    for (int i = 0; i < 8; ++i) {
        if (i >= u_stitchCount) break;
        vec2 a = u_stitches[i].xy, ab = u_stitches[i].zw - a;
        float len = max(length(ab), 1e-5);
        float t = clamp(dot(uv - a, ab) / (len * len), 0.0, 1.0);
        float d = length(uv - a - ab * t);
        float dash = step(0.35, fract(t * len / 0.024));
        m = max(m, dash * (1.0 - smoothstep(0.003, 0.003 + aa, d)));
    }
    return m;
}
#endif

// Four filtered taps (each a 2 x 2 comparison) a texel apart: a soft edge for little work.
float Shadow(vec3 n, vec3 l) {
    if (u_shadowStrength <= 0.0) return 1.0;
    vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.003 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
    float d = u_shadowTexel;
    float lit = texture(u_shadowMap, vec3(p.xy + vec2(-d, -d), p.z - bias))
              + texture(u_shadowMap, vec3(p.xy + vec2(d, -d), p.z - bias))
              + texture(u_shadowMap, vec3(p.xy + vec2(-d, d), p.z - bias))
              + texture(u_shadowMap, vec3(p.xy + vec2(d, d), p.z - bias));
    return mix(1.0, lit * 0.25, u_shadowStrength);
}

void main() {
    vec4 base = u_color * texture(u_texture, v_uv);
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#ifdef FABRIC
    {
        vec2 p = v_uv * u_detail.x;
        // Full relief down to 4 pixels a repeat, none at 2: fine weaves never shimmer.
        float fade = clamp(2.0 - length(fwidth(p)) * 4.0, 0.0, 1.0) * u_detail.y;
        float h = Relief(p);
        vec2 slope = vec2(Relief(p + vec2(0.04, 0.0)) - h, Relief(p + vec2(0.0, 0.04)) - h) / 0.04;
        // The surface's directions of increasing u and v, from the screen-space derivatives.
        vec3 dpdx = dFdx(v_world), dpdy = dFdy(v_world);
        vec2 dudx = dFdx(v_uv), dudy = dFdy(v_uv);
        vec3 px = cross(n, dpdx), py = cross(dpdy, n);
        vec3 tu = py * dudx.x + px * dudy.x, tv = py * dudx.y + px * dudy.y;
        float scale = inversesqrt(max(max(dot(tu, tu), dot(tv, tv)), 1e-20));
        // A relief 8 % of a repeat deep.
        n = normalize(n - 0.08 * fade * (slope.x * tu + slope.y * tv) * scale);
        h = mix(0.5, h, fade);
        base.rgb *= 1.0 - 0.14 * (1.0 - h) * u_detail.y;
#if FABRIC == 3
        base.rgb = mix(base.rgb, base.rgb * 1.3 + 0.03, 0.15 * h * fade);  // light weft on the ridges
#endif
    }
#endif
#ifdef PRINT
    base.rgb = mix(base.rgb, u_printColor.rgb, PrintMask(v_uv) * u_printColor.a);
#endif
#ifdef STITCHES
    base.rgb = mix(base.rgb, u_stitchColor.rgb, Stitches(v_uv) * u_stitchColor.a);
#endif
    vec3 l = -normalize(u_lightDirection);
    float wrap = 0.35;
    float diffuse = clamp((dot(n, l) + wrap) / (1.0 + wrap), 0.0, 1.0);
    float shadow = Shadow(n, l);
    vec3 ambient = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5);
    vec3 v = normalize(u_cameraPosition - v_world);
    vec3 h = normalize(l + v);
    float power = mix(8.0, 64.0, u_smoothness);
    float specular = pow(max(dot(n, h), 0.0), power) * (0.04 + 0.25 * u_smoothness) * shadow;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 color = base.rgb * (ambient + u_lightColor * diffuse * shadow) + u_lightColor * specular + rim * u_skyColor;
    o_color = vec4(color, base.a);
}
)";
inline constexpr const char* kLitFragment = MinifiedGlsl<kLitFragmentSource>.data();

inline constexpr char kUnlitFragmentSource[] = R"(
uniform vec4 u_color;
uniform sampler2D u_texture;
in vec3 v_normal;
in vec3 v_world;
in vec2 v_uv;
in vec4 v_light;
out vec4 o_color;
void main() {
    vec4 c = u_color * texture(u_texture, v_uv);
    if (c.a <= 0.003) discard;
    o_color = c;
}
)";
inline constexpr const char* kUnlitFragment = MinifiedGlsl<kUnlitFragmentSource>.data();

inline constexpr char kShadowVertexSource[] = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * u_model * vec4(a_position, 1.0); }
)";
inline constexpr const char* kShadowVertex = MinifiedGlsl<kShadowVertexSource>.data();

inline constexpr char kShadowFragmentSource[] = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";
inline constexpr const char* kShadowFragment = MinifiedGlsl<kShadowFragmentSource>.data();

// Camera-facing particles: a soft disc per particle, corners expanded on the CPU.
inline constexpr char kParticleVertexSource[] = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";
inline constexpr const char* kParticleVertex = MinifiedGlsl<kParticleVertexSource>.data();

inline constexpr char kParticleFragmentSource[] = R"(
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    vec4 c = v_color * texture(u_texture, v_uv);
    if (c.a <= 0.003) discard;
    o_color = c;
}
)";
inline constexpr const char* kParticleFragment = MinifiedGlsl<kParticleFragmentSource>.data();

}  // namespace platform::gl::shaders
