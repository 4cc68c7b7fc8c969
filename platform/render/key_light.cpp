/*
 * Finds the key light in use and scales its direction to unit length, handing back the caller's
 * fallback as given when that direction is unusable.
 */
#include "platform/render/key_light.h"

#include <cmath>

#include "platform/object/reflect.h"
#include "platform/scene/scene.h"

namespace platform {

KeyLight* KeyLight::main() {
    for (KeyLight* light : FindObjectsOfType<KeyLight>())
        if (light->enabled()) return light;
    return nullptr;
}

Vec3 KeyLight::TravelOr(Vec3 fallback) const {
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!std::isfinite(length) || length < 1e-6f) return fallback;
    const Vec3 unit{direction.x / length, direction.y / length, direction.z / length};
    // The default (0.45, -1, 0.55) has a length of about 1.23, so its y becomes about -0.82 and
    // passes.
    return unit.y < -0.05f ? unit : fallback;  // from below or level, it would light the floor from under
}

BOOST_DESCRIBE_STRUCT(KeyLight, (Component), (direction))

}  // namespace platform

TIDYFOLD_REFLECT_CLASS(platform::KeyLight)
