/*
 * Moves particles on the CPU and hands them out as plain data. StepAll takes the game delta once
 * and runs Simulate on each system that ActiveSystems filters out of a shared registry, which
 * OnCreated fills. Simulate works in a fixed order: move and fade the living, drop the dead, emit
 * by rate, then advance the cycle and burst again when it wraps. Bursts, the rate and outside
 * callers all add particles through Emit, which applies the cap. OnEnabledChanged starts and stops
 * a system as its object is shown or hidden.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/quat.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/scene/generation_budget.h"

namespace platform {
namespace {

constexpr Vec3 kGravity{0, -9.81f, 0};
// A looping cycle shorter than this does not restart (it would restart endlessly in one step).
constexpr float kShortestCycle = 1e-4f;

// Every particle system that has joined a live scene, in creation order. Destroyed ones turn
// into dead handles and are swept out by the next frame step, so that a destroy costs nothing here.
std::vector<Ref<ParticleSystem>>& Registry() {
    static std::vector<Ref<ParticleSystem>> systems;
    return systems;
}

}  // namespace

std::string ParticleSystem::CheckBindings() const { return CheckRange("maxParticles", maxParticles, 0, kMaxParticles); }

// Names each setting by hand, so a new one must be added here too or copies get its default. The
// particles, play state, cycle time and wasActive_ are left at their initial values, so a copy
// shown for the first time counts as newly active.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      fadeOut(o.fadeOut),
      rateOverTime(o.rateOverTime),
      burstCount(o.burstCount),
      maxParticles(o.maxParticles),
      spreadAngle(o.spreadAngle),
      gravityModifier(o.gravityModifier),
      startColors(o.startColors),
      startSpeedVariation(o.startSpeedVariation),
      startSpinSpeed(o.startSpinSpeed),
      drag(o.drag),
      startAspect(o.startAspect),
      sprite(o.sprite) {}

template <typename Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn fn) {
    fn(*this);
    if (!withChildren) return;
    // The search can return this system as well; skipping it keeps fn from running on it twice.
    for (ParticleSystem* ps : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForSelfAndChildren(withChildren, [stopBehavior](ParticleSystem& ps) { ps.StopSelf(stopBehavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : sceneObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps != this && (ps->playing_ || !ps->particles_.empty())) return true;
    return false;
}

void ParticleSystem::PlaySelf() {
    // Without this return, Play on a running system would restart its cycle and fire the burst
    // again.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior stopBehavior) {
    playing_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // The cap is tested before each particle, and what does not fit is dropped, not queued: with
    // 990 alive and a maximum of 1000, Emit(50) adds 10.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& t = transform();
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    // theta tilts away from the local z axis and phi turns around it, which gives a unit vector
    // that speed can scale directly. Because theta is uniform in angle, directions crowd towards
    // the middle of the cone. A spread of 0 sends everything straight ahead.
    const float theta = Random::Range(0.0f, std::clamp(spreadAngle, 0.0f, 180.0f)) * kDegToRad;
    const float phi = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const Vec3 local{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
    Particle p;
    p.position = t.position();
    const float variation = std::clamp(startSpeedVariation, 0.0f, 1.0f);
    // Variation only slows particles: startSpeed 5 with variation 0.2 gives speeds from 4 to 5.
    const float speed = variation > 0 ? startSpeed * (1.0f - Random::Range(0.0f, variation)) : startSpeed;
    p.velocity = t.rotation() * local * speed;
    p.size = startSize;
    p.color = startColors.empty() ? startColor
                                  : startColors[static_cast<size_t>(Random::Range(0, static_cast<int>(startColors.size())))];
    p.alpha = p.color.a;
    if (startSpinSpeed != 0) {
        p.angle = Random::Range(0.0f, 360.0f);
        p.spin = Random::Range(-startSpinSpeed, startSpinSpeed);
    }
    p.lifetime = startLifetime;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that a NaN delta is turned away along with zero and negative ones.
    if (!(dt > 0)) return;

    const Vec3 pull = kGravity * gravityModifier * dt;
    // Clamped at 0 so that a long step stops a particle instead of reversing it: drag 2 over 0.6 s
    // would otherwise give -0.2.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        // Computed from the emitted alpha, not the current one, so the fade does not compound:
        // alpha 0.8 at age 2 of 5 gives 0.48. Age may pass the lifetime here, before the removal
        // below, hence the max.
        if (fadeOut && p.lifetime > 0) p.color.a = p.alpha * std::max(0.0f, 1.0f - p.age / p.lifetime);
    }
    // Removal comes before emission, so the room it frees can be used in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;

    if (isEmitting()) {
        // A non-looping system is paid only for what is left of its duration: at 4.99 s of 5, a
        // step of 0.02 s counts as 0.01 s.
        const float emitting = looping ? dt : std::min(dt, duration - cycleTime_);
        emitDebt_ += std::max(rateOverTime, 0.0f) * emitting;
        // Fractions carry over between steps: rate 10 at 0.016 s adds 0.16 each time, so the
        // seventh step reaches 1.12, emits one and keeps 0.12.
        const float whole = std::floor(emitDebt_);
        emitDebt_ -= whole;
        // Limited while still a float, since converting a value too large for int is undefined.
        Emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles))));
    }

    cycleTime_ += dt;
    if (looping) {
        if (duration >= kShortestCycle && cycleTime_ >= duration) {
            // One burst per new cycle; a frame longer than a cycle still bursts only once.
            cycleTime_ = std::fmod(cycleTime_, duration);
            Emit(burstCount);
        }
    } else if (cycleTime_ >= duration && particles_.empty()) {
        // Only now can Play start a fresh cycle; until the last particle died, isPlaying() stayed
        // true.
        playing_ = false;
        cycleTime_ = 0;
    }
}

std::vector<ParticleSystem*> ParticleSystem::ActiveSystems() {
    auto& systems = Registry();
    // Must run before the loop below, which dereferences every handle left.
    std::erase_if(systems, [](const Ref<ParticleSystem>& r) { return !r; });
    std::vector<ParticleSystem*> active;
    active.reserve(systems.size());
    for (auto& r : systems)
        if (r->isActiveAndEnabled()) active.push_back(r.get());
    return active;
}

void ParticleSystem::StepAll() {
    const float dt = Time::deltaTime();
    for (ParticleSystem* ps : ActiveSystems()) ps->Simulate(dt);
}

void ParticleSystem::OnCreated() { Registry().push_back(Ref<ParticleSystem>(this)); }

void ParticleSystem::OnEnabledChanged() {
    const bool active = isActiveAndEnabled();
    // The callback may come without a change in the effective state; acting on it then would clear
    // or replay a running effect.
    if (active == wasActive_) return;
    wasActive_ = active;
    // Like a fresh effect each time its object is shown: cleared when hidden, replayed when shown.
    if (!active) StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
    else if (playOnAwake) PlaySelf();
}

BOOST_DESCRIBE_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)
BOOST_DESCRIBE_STRUCT(ParticleSystem, (Component),
                      (duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor, fadeOut,
                       rateOverTime, burstCount, maxParticles, spreadAngle, gravityModifier, startColors,
                       startSpeedVariation, startSpinSpeed, drag, startAspect, sprite))

}  // namespace platform

TIDYFOLD_REFLECT_ENUM(platform::ParticleSystemStopBehavior)
TIDYFOLD_REFLECT_CLASS(platform::ParticleSystem)
