#pragma once
// StartPrompt: the "Tap to start" line. The starting tap's event trigger calls Hide, beside
// GameManager.StartGame, so the line goes with the tap while the tutorial stays.
#include "platform/object/behaviour.h"

class StartPrompt : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(StartPrompt)

    StartPrompt() = default;
    StartPrompt(const StartPrompt& other) = default;

    // Deactivates the prompt's scene object.
    void Hide();
};
