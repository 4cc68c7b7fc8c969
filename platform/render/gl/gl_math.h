#pragma once
// Matrices of the GL passes (glm), built from the engine's left-handed transforms: x right, y up,
// z forward, in view space as in world space, so the projection is a left-handed one.
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/object/transform.h"

namespace platform::gl {

inline glm::vec3 ToGlm(Vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec4 ToGlm(Color c) { return {c.r, c.g, c.b, c.a}; }
inline Vec3 FromGlm(glm::vec3 v) { return {v.x, v.y, v.z}; }

inline glm::mat4 RotationMatrix(Quat q) {
    const Vec3 x = q * Vec3::Right(), y = q * Vec3::Up(), z = q * Vec3::Forward();
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(x.x, x.y, x.z, 0);
    m[1] = glm::vec4(y.x, y.y, y.z, 0);
    m[2] = glm::vec4(z.x, z.y, z.z, 0);
    return m;
}

inline glm::mat4 LocalMatrix(const Transform& t) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(t.localPosition)) * RotationMatrix(t.localRotation);
    return glm::scale(m, ToGlm(t.localScale));
}

// Parent chain composed, root first: shear from non-uniform parent scale is kept, as it shows.
inline glm::mat4 WorldMatrix(const Transform& t) {
    glm::mat4 m = LocalMatrix(t);
    for (const Transform* p = t.parent(); p; p = p->parent()) m = LocalMatrix(*p) * m;
    return m;
}

}  // namespace platform::gl
