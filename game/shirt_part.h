#pragma once
// ShirtPart: a fold part of a shirt item. It adds no fields.
#include "game/foldable_part.h"

class ShirtPart : public FoldablePart {
public:
    ShirtPart() = default;
    ShirtPart(const ShirtPart& other) = default;
};
