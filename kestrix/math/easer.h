#pragma once
// A timed easing: a normalized time that a step moves from 0 towards 1 at 1 / duration per unit
// of step, and the curve's value at that time. Meant as an inspector-set field of a component:
// time, duration and easeType are its serialized state, the pace is derived from the duration
// on the first step.
#include <boost/describe/class.hpp>

#include "kestrix/math/easing.h"

namespace Kestrix {

class Easer {
public:
    // The eased value of the last step.
    float InterpolatedValue() const { return interpolatedValue; }
    // The normalized time, within 0..1 after every step.
    float Time() const { return time; }

    float Duration() const { return duration; }
    // Takes effect at once: the time keeps its fraction and continues at the new pace.
    void Duration(float value);

    Easing::EaseType EaseType() const { return easeType; }
    void EaseType(Easing::EaseType value) { easeType = value; }

    // Derives the pace from the duration now instead of on the first step.
    void Init();
    // Back to time 0 and value 0; duration, curve and pace stay.
    void Reset();
    // One step of deltaTime (negative steps go back towards 0). True while the time is short of 1.
    // A step that is not a number (a zero duration with a zero step) leaves the time unchanged.
    bool Advance(float deltaTime);

private:
    float interpolatedValue = 0.0f;
    float time = 0.0f;
    float duration = 1.0f;
    Easing::EaseType easeType = Easing::EaseType::Linear;
    float speed = 0.02f;
    bool isInitialized = false;

    // The serialized state.
    BOOST_DESCRIBE_CLASS(Easer, (), (), (), (time, duration, easeType))
};

}  // namespace Kestrix
