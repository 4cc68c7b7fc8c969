#pragma once
// FPSCounter: shows a smoothed frame time and the matching frame rate in a UI text label,
//     "MS: 16.6\nFPS:  60"
// coloured red below 25 frames per second, orange below 35 and green from 35 up. The frame time
// is an exponential moving average of the unscaled frame time (weight 0.1 on the newest frame),
// so the time scale does not change it. A second label shows a level name handed in through
// UpdateLevelText (a UI event with one text argument can be wired to it).
//
// Without fpsText the counter still smooths but shows nothing; one error line says so at start.
#include <boost/describe/class.hpp>
#include <string>

#include "platform/math/color.h"
#include "platform/object/behaviour.h"
#include "platform/object/ref.h"
#include "platform/ui/text.h"

namespace Kestrix {

class FPSCounter : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(FPSCounter)

    FPSCounter() = default;
    // Copies the labels; the smoothing starts over.
    FPSCounter(const FPSCounter& other);

    void Start() override;
    void Update() override;

    // Sets the level label's text, if there is a level label.
    void UpdateLevelText(const std::string& levelName);

    // The colour shown for a frame rate (an infinite or undefined rate counts as fast).
    static platform::Color ColorFor(float frameRate);

private:
    static constexpr platform::Color RedColor{1, 0.2f, 0.2f, 1};
    static constexpr platform::Color OrangeColor{1, 0.63f, 0.18f, 1};
    static constexpr platform::Color GreenColor{0.23f, 1, 0.2f, 1};

    void UpdateVisuals();

    float deltaTime = 0;  // smoothed frame time, seconds
    platform::Ref<platform::Text> fpsText;
    platform::Ref<platform::Text> levelNameText;  // may be absent

    BOOST_DESCRIBE_CLASS(FPSCounter, (platform::Behaviour), (UpdateLevelText), (), (fpsText, levelNameText))
};

}  // namespace Kestrix
