#pragma once
// SpriteRenderer: draws an image on a quad in the x/y plane of its scene object, one unit per
// 100 pixels of the image, tinted by `color`.
#include <string>

#include "platform/math/color.h"
#include "platform/render/renderer.h"

namespace platform {

class SpriteRenderer final : public Renderer {
public:
    TIDYFOLD_CLASS(SpriteRenderer)

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    std::string sprite;  // image asset path; empty draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;  // higher draws later, over lower
};

}  // namespace platform
