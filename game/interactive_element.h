#pragma once
// InteractiveElement: a prop of the room that reacts to taps. Each press on its collider plays
// the next of its animator states (animationName, in order, cyclically) on the animator of its
// own scene object and gives a medium haptic pulse.
//
// An empty list makes a prop that ignores taps. An index outside the list (set so in a scene)
// is wrapped into it first, so the tap still plays one of the states.
#include <string>
#include <vector>

#include "platform/object/behaviour.h"

class InteractiveElement : public platform::Behaviour {
public:
    TIDYFOLD_CLASS(InteractiveElement)

    InteractiveElement() = default;
    InteractiveElement(const InteractiveElement& other) = default;

    // Animator state names, played in this order, cyclically.
    std::vector<std::string> animationName;
    // Position in animationName of the next state to play.
    int index = 0;

    void OnPointerPress() override;
};
