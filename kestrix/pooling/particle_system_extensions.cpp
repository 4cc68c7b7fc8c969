/*
 * Guards play and stop calls with a test of the reference, so callers whose effect may be gone
 * need no check of their own.
 */
#include "kestrix/pooling/particle_system_extensions.h"

namespace Kestrix {

void ParticleSystemExtensions::SafePlay(const platform::Ref<platform::ParticleSystem>& ps, bool withChildren) {
    if (ps) ps->Play(withChildren);
}

void ParticleSystemExtensions::SafeStop(const platform::Ref<platform::ParticleSystem>& ps, bool withChildren,
                                        platform::ParticleSystemStopBehavior stopBehavior) {
    if (ps) ps->Stop(withChildren, stopBehavior);
}

}  // namespace Kestrix
