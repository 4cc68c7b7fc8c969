#pragma once
// CanvasReferenceScaler: adjusts the canvas scaler on its scene object once, at creation, so that
// the canvas's reference width follows the screen's aspect ratio: the reference resolution
// becomes (mainReferenceResolution.x * (width / height) / 0.4618, mainReferenceResolution.y).
// At the ratio 0.4618 the reference width is mainReferenceResolution.x; a wider screen gets a
// proportionally wider reference, a narrower one a narrower reference. Without a canvas scaler
// it does nothing.
#include <boost/describe/class.hpp>

#include "platform/math/vec2.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/ui/canvas_scaler.h"

namespace Kestrix {

class CanvasReferenceScaler : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(CanvasReferenceScaler)

    // The width-to-height ratio at which the reference width equals mainReferenceResolution.x.
    static constexpr float kReferenceAspect = 0.4618f;

    CanvasReferenceScaler() = default;
    CanvasReferenceScaler(const CanvasReferenceScaler& other) = default;

    void Awake() override;
    // Applies the settings to the scaler (nothing when there is none).
    void AdjustReferenceResolution();

private:
    platform::Ref<platform::CanvasScaler> canvasScaler;
    // Canvas Reference Setup
    platform::Vec2 mainReferenceResolution{1536, 2048};
    float matchWidthOrHeight = 0;  // 0..1
    platform::CanvasScaler::ScaleMode uiScaleMode = platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;

    BOOST_DESCRIBE_CLASS(CanvasReferenceScaler, (platform::Behaviour), (AdjustReferenceResolution), (),
                         (mainReferenceResolution, matchWidthOrHeight, uiScaleMode))
};

}  // namespace Kestrix
