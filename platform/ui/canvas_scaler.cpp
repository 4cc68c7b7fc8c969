/*
 * Computes screen pixels per canvas unit for the selected mode. The two constant modes return from
 * the first switch and ignore the screen size. ScaleWithScreenSize goes on to the ratios, and
 * MatchWidthOrHeight to the final blend.
 */
#include "platform/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "platform/object/reflect.h"

namespace platform {
namespace {
// A canvas scale of 0 or less would make every canvas unit infinitely large.
constexpr float kSmallestScaleFactor = 0.01f;
}  // namespace

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize: return std::max(scaleFactor, kSmallestScaleFactor);
        // The default of 96 gives 96 / 72, about 1.33 pixels per unit.
        case ScaleMode::ConstantPhysicalSize: return fallbackScreenDPI / 72.0f;
        case ScaleMode::ScaleWithScreenSize: break;
    }
    // The negated test also catches NaN, and it keeps zero out of the divisions and log2 below.
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0)) return 1.0f;
    const float widthRatio = screen.x / referenceResolution.x;
    const float heightRatio = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink: return std::max(widthRatio, heightRatio);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With ratios 2 and 0.5 and match 0.5, the logs 1 and -1 blend to 0, giving factor 1; a plain
    // average would give 1.25.
    const float logWeighted = std::lerp(std::log2(widthRatio), std::log2(heightRatio), match);
    return std::exp2(logWeighted);
}

BOOST_DESCRIBE_STRUCT(CanvasScaler, (Component),
                      (uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight, fallbackScreenDPI,
                       referencePixelsPerUnit))

}  // namespace platform

TIDYFOLD_REFLECT_ENUM(platform::CanvasScaler::ScaleMode)
TIDYFOLD_REFLECT_ENUM(platform::CanvasScaler::ScreenMatchMode)
TIDYFOLD_REFLECT_CLASS(platform::CanvasScaler)
