#pragma once
// KeyLight: the scene's one key light, for a scene that wants its own angle. The renderer lights
// the scene along `direction` of the first enabled KeyLight on an active scene object; with
// none, it keeps its own direction. Only the angle is the scene's: the light's colour, ambient
// and shadows stay the renderer's, so every room is lit by the same soft light.
#include "platform/math/vec3.h"
#include "platform/object/component.h"

namespace platform {

class KeyLight final : public Component {
public:
    TIDYFOLD_CLASS(KeyLight)

    KeyLight() = default;
    KeyLight(const KeyLight& other) = default;

    // The way the light travels, in world space (any length; a zero vector or one pointing up
    // lights nothing and is ignored).
    Vec3 direction{0.45f, -1.0f, 0.55f};

    // The first enabled key light on an active scene object, or null.
    static KeyLight* main();

    // `direction` as a unit vector, or `fallback` when it lights nothing (zero length, not finite
    // or not pointing down).
    Vec3 TravelOr(Vec3 fallback) const;
};

}  // namespace platform
