/*
 * Lays the canvas out again when the screen's size in pixels changes. Update compares the size
 * with the last one applied; Apply refits the reference scaler, has PlaceHud switch between the
 * authored and the landscape placement, and for landscape then overrides the scaler's weight and
 * height, so those values stand on top of the reference scaler's result.
 */
#include "game/canvas_orientation.h"

#include <algorithm>

#include "kestrix/engine/canvas_reference_scaler.h"
#include "platform/input/input.h"
#include "platform/object/reflect.h"
#include "platform/ui/canvas_scaler.h"

void CanvasOrientation::Start() { Update(); }

void CanvasOrientation::Update() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    // Both fields begin at -1, so the call from Start applies the layout whatever the size.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    Apply();
}

void CanvasOrientation::Apply() {
    if (auto* reference = GetComponent<Kestrix::CanvasReferenceScaler>()) reference->AdjustReferenceResolution();
    const bool landscape = width_ > height_;
    PlaceHud(landscape);
    if (!landscape) return;
    if (auto* scaler = GetComponent<platform::CanvasScaler>()) {
        scaler->matchWidthOrHeight = std::clamp(landscapeMatchWidthOrHeight, 0.0f, 1.0f);
        if (landscapeReferenceHeight > 0) scaler->referenceResolution.y = landscapeReferenceHeight;
    }
}

void CanvasOrientation::PlaceHud(bool landscape) {
    if (hudBand) hudBand->SetActive(!landscape);
    // Must run before the writes below: the first pass may already be a landscape one, and
    // recording later would keep landscape values as the authored ones.
    if (!recorded_) {
        if (hud) {
            portraitHud_.anchorMin = hud->anchorMin;
            portraitHud_.anchorMax = hud->anchorMax;
            portraitHud_.anchoredPosition = hud->anchoredPosition;
            portraitHud_.pivot = hud->pivot;
        }
        if (tutorialPanel) portraitTutorialTop_ = tutorialPanel->anchorMax.y;
        if (tutorialPrompt) portraitPromptY_ = tutorialPrompt->anchorMin.y;
        recorded_ = true;
    }
    if (tutorialPanel) tutorialPanel->anchorMax.y = landscape ? landscapeTutorialTop : portraitTutorialTop_;
    if (tutorialPrompt)
        tutorialPrompt->anchorMin.y = tutorialPrompt->anchorMax.y = landscape ? landscapeTutorialTop : portraitPromptY_;
    if (!hud) return;
    if (landscape) {
        // Pins the HUD's own top left corner to its parent's. y grows upwards, so an inset of {28,
        // 28} becomes {28, -28}.
        hud->anchorMin = hud->anchorMax = hud->pivot = {0, 1};
        hud->anchoredPosition = {landscapeHudInset.x, -landscapeHudInset.y};
    } else {
        hud->anchorMin = portraitHud_.anchorMin;
        hud->anchorMax = portraitHud_.anchorMax;
        hud->anchoredPosition = portraitHud_.anchoredPosition;
        hud->pivot = portraitHud_.pivot;
    }
}

BOOST_DESCRIBE_STRUCT(CanvasOrientation, (platform::Behaviour),
                      (landscapeMatchWidthOrHeight, landscapeReferenceHeight, hud, hudBand, landscapeHudInset, tutorialPanel,
                       landscapeTutorialTop, tutorialPrompt))
TIDYFOLD_REFLECT_CLASS(CanvasOrientation)
