#pragma once
// FoldSituation: one allowed move of a fold part, a row of its move table (the editor shows the
// rows under the header "Block").
#include <string>

#include "platform/math/vec2i.h"

struct FoldSituation {
    // The grid cell the move starts from.
    platform::Vec2i startProgress;
    // The grid cell the move leads to.
    platform::Vec2i endProgress;
    // The animator state that shows the move; it becomes the part's situation when the move ends.
    std::string animationName;
};
