#pragma once
// ShirtPart: a fold part of a shirt item. It adds no fields; it takes a direction when its move
// table has a row from its cell one step that way.
#include "game/foldable_part.h"

class ShirtPart : public FoldablePart {
public:
    TIDYFOLD_CLASS(ShirtPart)

    ShirtPart() = default;
    ShirtPart(const ShirtPart& other) = default;

    void Turn(platform::Vec2i direction) override;
};
