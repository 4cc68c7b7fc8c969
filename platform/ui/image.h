#pragma once
// Image: a UI rectangle filled with a colour, or with a sprite tinted by that colour.
#include <string>

#include "platform/ui/graphic.h"

namespace platform {

class Image final : public Graphic {
public:
    TIDYFOLD_CLASS(Image)

    Image() = default;
    Image(const Image& other) = default;

    // Image asset path of the sprite; empty for a plain coloured rectangle.
    std::string sprite;
    // Keep the sprite's aspect ratio inside the rectangle.
    bool preserveAspect = false;
};

}  // namespace platform
