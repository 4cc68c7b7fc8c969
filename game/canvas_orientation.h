#pragma once
// CanvasOrientation: keeps the canvas readable when the screen turns or the window is resized.
// The canvas reference scaler fits the reference width to the aspect once, at creation, and
// then scales the UI by the screen's height alone: in a landscape window that makes text a
// third smaller than in a portrait phone of the same height. On every change of the screen's
// size this component runs the reference scaler again and, for a screen wider than high,
// weighs the height in by landscapeMatchWidthOrHeight, against landscapeReferenceHeight (when
// set): the UI then takes its size from the screen's short side, as on a phone held upright,
// rather than shrinking to a third. On a landscape screen the level HUD moves to the top left
// corner, over the wall beside the room, and its band goes: at the top centre it would stand over
// the wardrobe's trays; the tutorial panel grows to hold its text. A portrait screen keeps the scaler's own settings and the
// HUD as authored.
#include "platform/math/vec2.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/object/scene_object.h"
#include "platform/ui/rect_transform.h"

class CanvasOrientation : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(CanvasOrientation)

    CanvasOrientation() = default;
    CanvasOrientation(const CanvasOrientation& other) = default;

    // The canvas scaler's width-or-height weight on a landscape screen (0 width, 1 height).
    float landscapeMatchWidthOrHeight = 0.5f;
    // The reference height on a landscape screen; 0 keeps the reference scaler's.
    float landscapeReferenceHeight = 0;
    // The level HUD and the band behind it at the top of a portrait screen (both optional).
    platform::Ref<platform::RectTransform> hud;
    platform::Ref<platform::SceneObject> hudBand;
    // Where the HUD's corner sits from the top left corner of a landscape screen, in canvas units.
    platform::Vec2 landscapeHudInset{28, 28};
    // The tutorial panel along the bottom (optional), and the top of its anchors on a landscape
    // screen: its text, sized by the short side, needs a larger share of the height there.
    platform::Ref<platform::RectTransform> tutorialPanel;
    float landscapeTutorialTop = 0.2f;
    // The starting prompt that stands on the tutorial panel (optional): it moves up with its top.
    platform::Ref<platform::RectTransform> tutorialPrompt;

    void Start() override;
    void Update() override;

private:
    void Apply();
    void PlaceHud(bool landscape);
    int width_ = -1, height_ = -1;
    bool recorded_ = false;
    platform::RectTransform portraitHud_;  // the HUD's placement as authored
    float portraitTutorialTop_ = 0, portraitPromptY_ = 0;
};
