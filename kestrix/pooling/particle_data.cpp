/*
 * Plays a particle effect in place or spawns copies of it that clean up after themselves. Each
 * public call first tests the reference and logs an error when there is nothing to play. Both
 * CreateAndPlay forms differ in how they instantiate the effect, then share PlayAndExpire, which
 * starts the copy and schedules its destruction.
 */
#include "kestrix/pooling/particle_data.h"

#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene.h"

namespace Kestrix {
namespace {
constexpr const char* kNotAssigned = "Particle effect has not been assigned";
}

void ParticleData::Play() const {
    if (!effect) {
        platform::Log::Error(kNotAssigned);
        return;
    }
    effect->Play(true);
}

platform::Ref<platform::ParticleSystem> ParticleData::CreateAndPlay(platform::Vec3 position, platform::Quat rotation,
                                                                    platform::Transform* parent) const {
    if (!effect) {
        platform::Log::Error(kNotAssigned);
        return nullptr;
    }
    return PlayAndExpire(platform::Instantiate(*effect, position, rotation, parent));
}

platform::Ref<platform::ParticleSystem> ParticleData::CreateAndPlay(platform::Transform* parent) const {
    if (!effect) {
        platform::Log::Error(kNotAssigned);
        return nullptr;
    }
    return PlayAndExpire(platform::Instantiate(*effect, parent));
}

platform::Ref<platform::ParticleSystem> ParticleData::PlayAndExpire(platform::ParticleSystem& copy) const {
    copy.Play(true);
    // The delayed destroy is given the scene object, not the particle component, so the whole copy
    // goes. The returned Ref stops being valid after lifeTime seconds, and callers that keep it
    // must test it.
    platform::Destroy(&copy.sceneObject(), lifeTime);
    return platform::Ref<platform::ParticleSystem>(&copy);
}

BOOST_DESCRIBE_STRUCT(ParticleData, (), (effect, lifeTime))

}  // namespace Kestrix

TIDYFOLD_REFLECT_RECORD(Kestrix::ParticleData)
