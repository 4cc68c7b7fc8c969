#pragma once
// PlaceableSparkle: when an item is completely folded (it turns placeable, pulses and gives its
// heavy pulse), a short sparkle bursts around it, so that the moment shows even where the finger
// covers the item. The sparkles are pooled copies of the `sparkle` effect from the toolkit's
// pooling manager, each given back sparkle.lifeTime seconds after its burst.
#include <vector>

#include "kestrix/pooling/particle_data.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"

class Item;

class PlaceableSparkle : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(PlaceableSparkle)

    PlaceableSparkle() = default;
    PlaceableSparkle(const PlaceableSparkle& other) = default;

    Kestrix::ParticleData sparkle;

    // Makes the pool at the level's start, so that the first sparkle does not copy its effect.
    void Start() override;
    void Update() override;

private:
    std::vector<platform::Ref<Item>> placeable_;  // the items seen placeable already
};
