#pragma once
// RoomUnlock: a reward of the room, on the object it shows (a poster, a plant, a lamp...). It is
// there once the player has won `levelsWon` levels ("Level" at least that), on every later start,
// and hidden before: nothing of its own is stored. At the start of the level right after the win
// that earned it ("Level" exactly `levelsWon`) it is celebrated where it stands: after `delay`
// seconds it pops in from nothing with an ease out back over `popSeconds`, a sparkle bursts
// there and the "unlock" chime plays.
//
// The object's own scale is the tween's, so a tap-animated prop goes on a child of it. Timings
// outside 0-10 s (or not numbers) are brought into that range when it wakes.
#include "kestrix/pooling/particle_data.h"
#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"
#include "platform/runtime/routine.h"

class RoomUnlock : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(RoomUnlock)

    static constexpr const char* kPopRoutine = "PopRoutine";

    RoomUnlock() = default;
    RoomUnlock(const RoomUnlock& other) = default;

    // Levels won from which the reward is in the room (1 or more).
    int levelsWon = 5;
    float delay = 0.6f;
    float popSeconds = 0.45f;
    Kestrix::ParticleData sparkle;

    // Whether it is in the room after `won` levels won, and whether that start celebrates it.
    bool ShownAfter(int won) const { return won >= levelsWon; }
    bool CelebratedAfter(int won) const { return won == levelsWon; }
    // Its scale, as a share of its own, `seconds` after a celebrating level was built.
    float ScaleAt(float seconds) const;

    void Awake() override;
    void Start() override;

    bool celebrating() const { return celebrating_; }

private:
    platform::Routine PopRoutine();
    void Burst() const;
    platform::Vec3 fullScale_{1, 1, 1};
    bool celebrating_ = false;
};
