#pragma once
// StartPrompt: the "Tap to start" line. The starting tap's event trigger calls Hide, beside
// GameManager.StartGame, so the line goes with the tap while the tutorial stays.
//
// A companion control laid beside the line (the level map's button) goes with it. It lies over
// the input panel, so that its presses reach it, rather than in the line's own hierarchy below
// the panel; it keeps the line's height on the screen as the screen turns.
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/ui/rect_transform.h"

class StartPrompt : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(StartPrompt)

    StartPrompt() = default;
    StartPrompt(const StartPrompt& other) = default;

    platform::Ref<platform::RectTransform> companion;

    void Update() override;
    // Deactivates the prompt's scene object, and the companion's.
    void Hide();
};
