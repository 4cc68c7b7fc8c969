#pragma once
// PantsPart: a fold part of a pair of pants. It adds no fields.
#include "game/foldable_part.h"

class PantsPart : public FoldablePart {
public:
    PantsPart() = default;
    PantsPart(const PantsPart& other) = default;
};
