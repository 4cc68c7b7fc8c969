#pragma once
// ParticleSystem: a component that emits particles from its object's position for a duration,
// in a cone around the object's forward axis. Each particle lives for a lifetime, moves at a
// speed (pulled by gravity when asked), and has a size and a colour. The engine steps every
// playing system once per frame in the animate phase, in game time; the living particles are
// plain data (world positions) that a renderer draws.
//
// States: stopped (nothing emitted, no particles), playing (emitting while the cycle runs; a
// non-looping system stays playing after its duration until its last particle has died), and
// stopped with particles still running out (after Stop with StopEmitting).
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vec3.h"
#include "platform/object/component.h"

namespace platform {

// How Stop treats the particles alive at that moment.
enum class ParticleSystemStopBehavior {
    StopEmittingAndClear = 0,  // stop emitting and remove them
    StopEmitting = 1,          // stop emitting and let them live out their lifetime
};

struct Particle {
    Vec3 position;  // world space
    Vec3 velocity;  // world units per second
    float size = 1;
    Color color;
    float age = 0;       // seconds since emission
    float lifetime = 1;  // seconds it lives in all
    float alpha = 1;     // the alpha it was emitted with (fadeOut fades from there)
    float angle = 0;     // degrees, turning the quad in the screen's plane
    float spin = 0;      // degrees per second
};

class ParticleSystem final : public Component {
public:
    TIDYFOLD_CLASS(ParticleSystem)

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);  // the settings only; a copy starts stopped

    // Settings (inspector fields).
    float duration = 5;       // seconds of one emission cycle
    bool looping = true;      // start a new cycle when one ends
    bool playOnAwake = true;  // play when the component comes to exist in an active object
    float startLifetime = 5;  // seconds
    float startSpeed = 5;     // world units per second
    float startSize = 1;
    Color startColor = Color::White();
    bool fadeOut = false;       // alpha falls to 0 over each particle's lifetime
    float rateOverTime = 10;    // particles per second while emitting
    int burstCount = 0;         // particles emitted at once at the start of every cycle
    int maxParticles = 1000;    // emission pauses while this many are alive
    float spreadAngle = 25;     // half angle in degrees of the emission cone around forward
    float gravityModifier = 0;  // multiple of the engine's gravity (0, -9.81, 0)
    // Confetti and the like: each particle takes one of startColors at random (startColor when
    // the list is empty), flies at startSpeed less up to startSpeedVariation of it, spins at up to
    // startSpinSpeed degrees per second either way, loses `drag` of its speed per second (paper
    // in the air), and is drawn startAspect times as high as wide with the image `sprite`.
    std::vector<Color> startColors;
    float startSpeedVariation = 0;
    float startSpinSpeed = 0;
    float drag = 0;
    float startAspect = 1;
    std::string sprite = "shape:disc";

    // Starts a stopped system from the start of its cycle; a playing one goes on unchanged.
    // With children, every particle system below this object (inactive ones too) plays as well.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the living particles; the play state stays.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (looping || cycleTime_ < duration); }
    // Playing, or particles still alive; with children, any system below this object counts.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances this system by `dt` seconds (the frame step calls it with the game delta).
    void Simulate(float dt);

    // The systems of the loaded scene that are active and enabled, in creation order: what the
    // frame step advances and a renderer draws.
    static std::vector<ParticleSystem*> ActiveSystems();
    // Advances the active systems by the game delta (the frame loop calls it after the tweens and
    // animators, so that an emitter moved this frame emits from its new place).
    static void StepAll();

    // A scene file's system keeps at most kMaxParticles alive (maxParticles sizes its storage).
    static constexpr int kMaxParticles = 100000;
    std::string CheckBindings() const override;

    // Hiding the object stops and clears the system; showing it plays it again with playOnAwake.
    void OnCreated() override;
    void OnEnabledChanged() override;

private:
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior stopBehavior);
    void EmitOne();
    template <typename Fn>
    void ForSelfAndChildren(bool withChildren, Fn fn);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fraction of a particle owed by the emission rate
    bool wasActive_ = false;
};

}  // namespace platform
