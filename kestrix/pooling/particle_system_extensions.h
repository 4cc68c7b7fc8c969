#pragma once
// Play and stop a particle effect only if it exists (not null, not destroyed); an absent effect
// is left alone without a word.
#include "platform/object/ref.h"
#include "platform/render/particle_system.h"

namespace Kestrix {

class ParticleSystemExtensions {
public:
    ParticleSystemExtensions() = delete;

    static void SafePlay(const platform::Ref<platform::ParticleSystem>& ps, bool withChildren = true);
    // By default: the effect and its children stop and their living particles are cleared.
    static void SafeStop(
        const platform::Ref<platform::ParticleSystem>& ps, bool withChildren = true,
        platform::ParticleSystemStopBehavior stopBehavior = platform::ParticleSystemStopBehavior::StopEmittingAndClear);
};

}  // namespace Kestrix
