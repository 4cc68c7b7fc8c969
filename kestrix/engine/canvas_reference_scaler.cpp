/*
 * Copies the configured scale settings onto the canvas scaler beside it and fits the reference
 * width to the screen's aspect ratio. Awake does this once; a later change of screen size needs
 * another call to AdjustReferenceResolution.
 */
#include "kestrix/engine/canvas_reference_scaler.h"

#include "platform/input/input.h"
#include "platform/object/reflect.h"

namespace Kestrix {

void CanvasReferenceScaler::Awake() {
    canvasScaler = GetComponent<platform::CanvasScaler>();
    AdjustReferenceResolution();
}

void CanvasReferenceScaler::AdjustReferenceResolution() {
    if (!canvasScaler) return;
    canvasScaler->uiScaleMode = uiScaleMode;
    canvasScaler->matchWidthOrHeight = matchWidthOrHeight;
    // Converted to float first, because an integer division would give 0 on every portrait screen.
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    // A screen without height has no aspect ratio; the reference resolution stays as it was.
    if (!(height > 0)) return;
    // A 1080 x 1920 screen has the ratio 0.5625, so 1536 becomes about 1871 while the height stays
    // 2048.
    canvasScaler->referenceResolution = {mainReferenceResolution.x * (width / height) / kReferenceAspect,
                                         mainReferenceResolution.y};
}

}  // namespace Kestrix

TIDYFOLD_REFLECT_CLASS(Kestrix::CanvasReferenceScaler)
