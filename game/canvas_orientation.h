#pragma once
// CanvasOrientation: keeps the canvas readable when the screen turns or the window is resized.
// The canvas reference scaler fits the reference width to the aspect once, at creation, and
// then scales the UI by the screen's height alone: in a landscape window that makes text a
// third smaller than in a portrait phone of the same height. On every change of the screen's
// size this component runs the reference scaler again and, for a screen wider than high,
// weighs the height in by landscapeMatchWidthOrHeight. A portrait screen keeps the scaler's own
// settings.
#include "platform/object/behaviour.h"

class CanvasOrientation : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(CanvasOrientation)

    CanvasOrientation() = default;
    CanvasOrientation(const CanvasOrientation& other) = default;

    // The canvas scaler's width-or-height weight on a landscape screen (0 width, 1 height).
    float landscapeMatchWidthOrHeight = 0.5f;

    void Start() override;
    void Update() override;

private:
    void Apply();
    int width_ = -1, height_ = -1;
};
