#pragma once
// ParticleData: a value record naming a particle effect, held as a serialized field of a scene
// component. It plays the effect where it is, or makes a copy that plays and is destroyed after
// `lifeTime` seconds of game time. Copies come from Instantiate, never from the object pools.
//
// An unassigned or destroyed effect is reported with the error line
// "Particle effect has not been assigned"; nothing is made then.
#include "platform/math/quat.h"
#include "platform/math/vec3.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/render/particle_system.h"

namespace Kestrix {

struct ParticleData {
    // The effect to play, or the template of the copies. Both fields are serialized with the
    // component that holds the record and are not shown by the default inspector.
    platform::Ref<platform::ParticleSystem> effect;
    // Seconds a copy made by CreateAndPlay lives; Play ignores it. Inspector minimum 0.
    float lifeTime = 0;

    // Plays the effect and the particle effects among its children.
    void Play() const;
    // A copy at a world pose under `parent` (the scene root when null), playing with its
    // children; null when the effect is absent.
    platform::Ref<platform::ParticleSystem> CreateAndPlay(platform::Vec3 position, platform::Quat rotation,
                                                          platform::Transform* parent = nullptr) const;
    // A copy under `parent`, keeping the effect's local position and rotation relative to it.
    platform::Ref<platform::ParticleSystem> CreateAndPlay(platform::Transform* parent = nullptr) const;

private:
    platform::Ref<platform::ParticleSystem> PlayAndExpire(platform::ParticleSystem& copy) const;
};

}  // namespace Kestrix
