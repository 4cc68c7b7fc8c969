#include "kestrix/math/easer.h"

#include <cmath>

#include "platform/object/reflect.h"

namespace Kestrix {

void Easer::Duration(float value) {
    duration = value;
    speed = 1.0f / value;
}

void Easer::Init() {
    isInitialized = true;
    speed = 1.0f / duration;
}

void Easer::Reset() {
    interpolatedValue = 0.0f;
    time = 0.0f;
}

bool Easer::Advance(float deltaTime) {
    if (!isInitialized) Init();
    float step = speed * deltaTime;
    if (std::isnan(step)) step = 0.0f;
    float next = (std::isnan(time) ? 0.0f : time) + step;
    time = next < 0.0f ? 0.0f : (next > 1.0f ? 1.0f : next);
    interpolatedValue = Easing::Interpolate(time, easeType);
    return time < 1.0f;
}

}  // namespace Kestrix

// Its kept state (time, duration, ease type) is private and described in the class.
TIDYFOLD_REFLECT_RECORD(Kestrix::Easer)
