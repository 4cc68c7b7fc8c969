#pragma once
// RefusedDropShake: a drop that the game refuses (the item goes back to where it lay) shows it:
// the item shakes sideways on the screen, three times in 0.2 s, fading out, as it sets off on
// its way back. Only the item's visible body moves (the child that carries its fold controller),
// so the put-back itself, its timing and the colliders' places stay as the player's input and
// the item make them.
#include <vector>

#include "platform/math/vec3.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

class Item;
class Player;

class RefusedDropShake : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(RefusedDropShake)

    RefusedDropShake() = default;
    RefusedDropShake(const RefusedDropShake& other) = default;

    float seconds = 0.2f;
    int cycles = 3;
    // World units at the start of the shake.
    float amplitude = 0.12f;

    void Start() override;
    void Update() override;

    // The sideways offset (in amplitudes) `t` seconds into a shake: 0 at the start and the end.
    float OffsetAt(float t) const;
    // A drop of `item` was refused when it neither went to a place nor onto the desk.
    static bool WasRefused(const Item& item);

private:
    struct Shake {
        platform::Ref<platform::Transform> body;
        platform::Vec3 rest;      // the body's local position before the shake
        platform::Vec3 sideways;  // the screen's horizontal in the body's parent's space
        float started = 0;
    };
    void Begin(Item& item);

    platform::Ref<Player> player_;
    platform::Ref<Item> held_;
    std::vector<Shake> shakes_;
};
