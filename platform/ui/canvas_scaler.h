#pragma once
// CanvasScaler: sets the scale factor of the canvas on its own object (screen pixels per canvas
// unit), so that a UI designed for one resolution fits others.
//   ConstantPixelSize: scaleFactor as set (at least 0.01).
//   ScaleWithScreenSize: the screen against referenceResolution. MatchWidthOrHeight blends the
//     width ratio (weight 0) and the height ratio (weight 1) logarithmically; Expand takes the
//     smaller ratio (the whole reference area stays visible), Shrink the larger.
//   ConstantPhysicalSize: elements keep their size in points (1/72 inch) at the screen's
//     density; this engine does not know the density and uses fallbackScreenDPI.
// A reference resolution without area, or a screen without area, gives the factor 1.
#include <boost/describe/enum.hpp>

#include "platform/math/vec2.h"
#include "platform/object/component.h"

namespace platform {

class CanvasScaler final : public Component {
public:
    TIDYFOLD_CLASS(CanvasScaler)

    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0: match the width, 1: match the height, between: a blend.
    float matchWidthOrHeight = 0;
    float fallbackScreenDPI = 96;
    float referencePixelsPerUnit = 100;

    // The canvas scale factor on a screen of this size in pixels.
    float ComputeScaleFactor(Vec2 screenSize) const;
};

}  // namespace platform
