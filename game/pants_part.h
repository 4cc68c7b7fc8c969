#pragma once
// PantsPart: a fold part of a pair of pants. It adds no fields; it takes a direction when its
// move table has a row from its cell one step that way.
#include "game/foldable_part.h"

class PantsPart : public FoldablePart {
public:
    TIDYFOLD_CLASS(PantsPart)

    PantsPart() = default;
    PantsPart(const PantsPart& other) = default;

    void Turn(platform::Vec2i direction) override;
};
