#pragma once
// GLSL ES 3.00 sources of the 3D pass (the "#version" line is added by ShaderProgram).

namespace platform::gl::shaders {

// Lit and unlit meshes share the vertex stage.
inline const char* kMeshVertex = R"(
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

// A soft key light: wrapped diffuse (light reaches a little past the terminator), a sky/ground
// ambient, a faint highlight and a filtered shadow map. Both faces of a surface are lit, the back
// with the normal turned around, since cloth folds show their backs.
inline const char* kLitFragment = R"(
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

inline const char* kUnlitFragment = R"(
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

inline const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * u_model * vec4(a_position, 1.0); }
)";

inline const char* kShadowFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// Camera-facing particles: a soft disc per particle, corners expanded on the CPU.
inline const char* kParticleVertex = R"(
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

inline const char* kParticleFragment = R"(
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

}  // namespace platform::gl::shaders
