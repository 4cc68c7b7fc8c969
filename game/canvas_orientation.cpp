/*
 * Compares the screen's size with the last one applied on each update and refits the canvas only
 * when it differs.
 */
#include "game/canvas_orientation.h"

#include <algorithm>

#include "kestrix/engine/canvas_reference_scaler.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/ui/canvas_scaler.h"

// The stored size starts at -1 by -1, so this first call applies the fit.
void CanvasOrientation::Start() { Update(); }

void CanvasOrientation::Update() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    Apply();
}

void CanvasOrientation::Apply() {
    if (auto* reference = GetComponent<Kestrix::CanvasReferenceScaler>()) reference->AdjustReferenceResolution();
    // A square screen, say 800 by 800, also stops here.
    if (width_ <= height_) return;
    if (auto* scaler = GetComponent<platform::CanvasScaler>())
        scaler->matchWidthOrHeight = std::clamp(landscapeMatchWidthOrHeight, 0.0f, 1.0f);
}

BOOST_DESCRIBE_STRUCT(CanvasOrientation, (platform::Behaviour), (landscapeMatchWidthOrHeight))
TIDYFOLD_REFLECT_CLASS(CanvasOrientation)
